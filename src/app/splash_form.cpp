/*
 * Builds the splash window and fills it in at load. The layout makes a centred, borderless dialog
 * with no control box or taskbar entry, and a frame that holds the logo and the labels. onLoad
 * writes the product title and the version number into their labels. A key press or a click on the
 * frame unloads the window.
 */
#include "app/splash_form.hpp"

#include <string>

#include "platform/app_info.hpp"
#include "platform/pictures.hpp"

namespace brindlemoor {

Splash_Form::Splash_Form() : forms::Form("Splash_Form") {}

void Splash_Form::layout(forms::Layout& l) {
    l.window()
        .caption("")
        .dialogBorder(forms::BorderStyle::FixedDialog)
        .controlBox(false)
        .showInTaskbar(false)
        .startUp(forms::StartUpPosition::CenterScreen)
        .size(7380, 4245)
        .keyPreview(true);
    // With key preview on, the form gets every key before its controls, so any key closes the
    // splash.
    l.on(forms::Event::KeyPress, &Splash_Form::Form_KeyPress);

    l.add(Frame1).caption("").bounds(150, 60, 7080, 4050).onClick(&Splash_Form::Frame1_Click);
    l.add(imgLogo).bounds(360, 795, 1815, 2385).picture(platform::resource::splashLogo).stretch(true).inside(Frame1);
    l.add(lblProductName).bounds(2280, 840, 4545, 765).font("Arial", 32.25, true).autoSize(true).inside(Frame1);
    l.add(lblPlatform)
        .caption("Windows 95/98")
        .bounds(4575, 2340, 2280, 360)
        .font("Arial", 15.75, true)
        .alignment(forms::Alignment::Right)
        .autoSize(true)
        .inside(Frame1);
    l.add(lblVersion)
        .bounds(6165, 2700, 690, 285)
        .font("Arial", 12, true)
        .alignment(forms::Alignment::Right)
        .autoSize(true)
        .inside(Frame1);
    l.add(lblNotice)
        .caption("Free to use and to share.")
        .bounds(4560, 3060, 2415, 255)
        .font("Arial", 8.25)
        .inside(Frame1);
    l.add(lblMaker)
        .caption("Made by the Brindlemoor team")
        .bounds(4560, 3270, 2415, 255)
        .font("Arial", 8.25)
        .inside(Frame1);
    l.add(lblWarning).caption("").bounds(150, 3660, 6855, 195).font("Arial", 8.25).inside(Frame1);
}

void Splash_Form::onLoad() {
    // The parts are joined with dots: major 2, minor 1 and revision 7 give "Version 2.1.7".
    lblVersion->setCaption("Version " + std::to_string(platform::AppInfo::major()) + "." +
                           std::to_string(platform::AppInfo::minor()) + "." +
                           std::to_string(platform::AppInfo::revision()));
    lblProductName->setCaption(platform::AppInfo::title());
}

void Splash_Form::Form_KeyPress(int& keyAscii) {
    (void)keyAscii;
    unload();
}

void Splash_Form::Frame1_Click() { unload(); }

}  // namespace brindlemoor
