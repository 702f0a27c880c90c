/*
 * Builds the two windows that follow a switch of Load Tray Icon on Startup, and picks which one
 * opens. EnableTrayIcon is a confirmation window whose only button is OK. DisableTrayIcon asks Yes
 * or No after the option has already been stored as off: Yes keeps it off, and No writes it back
 * on and marks both menu items again, so both answers leave the store and the menus agreeing.
 * OpenTrayOptionWindow loads one of the two, chosen by the option's new state.
 */
#include "tray/tray_option_windows.hpp"

#include "platform/pictures.hpp"
#include "store/options.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "ui/board.hpp"
#include "ui/board_commands.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

// --- Enable Tray Icon -----------------------------------------------------------------

EnableTrayIcon::EnableTrayIcon() : ConfirmationWindow("EnableTrayIcon", Switch) {}

void EnableTrayIcon::layout(forms::Layout& l) {
    l.window()
        .caption("Enable Tray Icon")
        .dialogBorder(forms::BorderStyle::FixedDialog)
        .icon(platform::resource::programIcon)
        .startUp(forms::StartUpPosition::CenterScreen)
        .size(6255, 1635);
    AddShowWindowBox(l).bounds(120, 1440, 2535, 195).tabIndex(0);
    l.add(Label1)
        .caption("The Tray Icon will be visible the next time you start Brindlemoor.")
        .bounds(960, 240, 4815, 255)
        .tabIndex(1);
    AddOK(l, cmdOK).toolTip("Confirm Window").bounds(2520, 840, 1215, 495).tabIndex(2);
    l.add(Image1).bounds(240, 120, 480, 480).picture(platform::resource::infoIcon);
}

// OK is the notice's only button, so it takes the focus once the window is on screen.
void EnableTrayIcon::WhenShown() { cmdOK->setFocus(); }

// --- Disable Tray Icon ----------------------------------------------------------------

DisableTrayIcon::DisableTrayIcon() : forms::Form("DisableTrayIcon") {}

void DisableTrayIcon::layout(forms::Layout& l) {
    l.window()
        .caption("Disable Tray Icon")
        .dialogBorder(forms::BorderStyle::FixedDialog)
        .icon(platform::resource::programIcon)
        .startUp(forms::StartUpPosition::CenterScreen)
        .size(6975, 1935);
    l.add(Label1)
        .caption(
            "Disabling the Tray Icon will limit you to easier access to Brindlemoor. Are you sure you would "
            "like to disable it? If you disable, changes will not take effect until the next time you start "
            "Brindlemoor.")
        .bounds(960, 240, 5655, 615)
        .tabIndex(0);
    l.add(cmdYes).caption("&Yes").bounds(2160, 1200, 1215, 495).tabIndex(1).onClick(&DisableTrayIcon::cmdYes_Click);
    l.add(cmdNo).caption("&No").bounds(3600, 1200, 1215, 495).tabIndex(2).onClick(&DisableTrayIcon::cmdNo_Click);
    l.add(Image1).bounds(240, 120, 480, 480).picture(platform::resource::infoIcon);
}

// The window is shown before the focus moves. Focus starts on No, so a hasty key press keeps the
// tray icon rather than giving it up.
void DisableTrayIcon::onLoad() {
    show();
    cmdNo->setFocus();
}

void DisableTrayIcon::cmdYes_Click() {
    // ToggleLoadTrayIconOnStartup has stored false already. Yes writes it again and leaves both
    // menu marks as the toggle set them.
    option::LoadTrayIconOnStartup.write(false);
    // When the board is on screen, nothing more happens now, and the icon stays until the next
    // start, as Label1 says.
    if (!BoardWindow().visible()) {
        // The board is in the tray: the icon goes at once, with the tray
        // form. The board comes back on screen, or the launcher would run on
        // with no window and no icon to reach it by.
        form<BrindlemoorMonitor>().unload();
        ShowBoard();
    }
    unload();
}

void DisableTrayIcon::cmdNo_Click() {
    // Undoes the switch that opened the question.
    option::LoadTrayIconOnStartup.write(true);
    commands::LoadTrayIconOnStartup.item()->setChecked(true);
    commands::LoadTrayIconOnStartup.trayTwin()->setChecked(true);
    unload();
}

// nowOn is the value that ToggleLoadTrayIconOnStartup returns, so true means the option was just
// turned on.
void OpenTrayOptionWindow(bool nowOn) {
    if (nowOn) form<EnableTrayIcon>().load();
    else form<DisableTrayIcon>().load();
}

}  // namespace brindlemoor
