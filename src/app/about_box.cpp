/*
 * Builds the about box from one layout: the constructor names the dialog "About_Box", layout sets
 * the window and places its seven controls through the forms builder, and OK's click handler
 * unloads the dialog.
 */
#include "app/about_box.hpp"

#include "platform/pictures.hpp"
#include "ui/look.hpp"

namespace brindlemoor {

About_Box::About_Box() : Dialog("About_Box") {}

void About_Box::layout(forms::Layout& l) {
    l.window()
        .caption("About Tressick")
        .dialogBorder(forms::BorderStyle::FixedSingle)
        .bounds(3420, 2010, 6030, 4485)
        .icon(platform::resource::programIcon)
        .font("MS Sans Serif", 8.25);

    // The title's version is part of the text: the box does not read the
    // program's version numbers.
    l.add(About_Box_Title)
        .caption("Brindlemoor V2.0.4")
        .bounds(960, 240, 2220, 240)
        .font(look::kDialogBoldFont)
        .autoSize(true);
    l.add(lblNotice).caption("Free to use and to share.").bounds(960, 720, 1290, 195).autoSize(true);
    l.add(lblCredit).caption("Made by the Brindlemoor team").bounds(960, 960, 2535, 255);
    l.add(Application_Description)
        .caption("Brindlemoor / Allows the user to select which game he/she would want to play")
        .bounds(960, 1320, 3255, 615)
        .wordWrap(true);
    // stretch(false) keeps the logo from being stretched to the 480 by 480 bounds.
    l.add(Image1).bounds(120, 120, 480, 480).picture(platform::resource::splashLogo).stretch(false);
    l.add(Line1).ends(240, 3240, 5760, 3240).foreColor(0x00FFFFFF);
    // Tab index 0 puts OK first in the tab order; the button shows the same logo as Image1.
    l.add(OK)
        .caption("&OK")
        .bounds(4080, 3360, 1215, 855)
        .style(forms::ButtonStyle::Graphical)
        .picture(platform::resource::splashLogo)
        .toolTip("Back to Brindlemoor")
        .tabIndex(0)
        .onClick(&About_Box::OK_Click);
}

// Unloading is the only action the box takes.
void About_Box::OK_Click() { unload(); }

}  // namespace brindlemoor
