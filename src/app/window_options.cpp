// The second half of the main window's load step: the window's picture and
// colour, the check marks, the tray icon and the shell-mode command states.
#include "app/brindlemoor.hpp"
#include "app/confirmation_menu.hpp"
#include "store/conversions.hpp"
#include "store/options.hpp"
#include "store/settings_store.hpp"
#include "store/shell_mode.hpp"
#include "store/stored_values.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "tray/shell_mode_windows.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {

constexpr forms::Color kLayoutBackColor = 0x00800000;

}  // namespace

void Brindlemoor::ApplyWindowOptions() {
    // Picture and colour: a file that holds no picture, or a colour that does
    // not convert, leaves the window as its layout has it.
    ShowStoredPicture(0, option::BoardPicture.read(CommonDialog1->fileName()));
    setBackColor(option::BoardColor.read(CommonDialog1->color()).value_or(kLayoutBackColor));

    BrindlemoorMonitor& tray = form<BrindlemoorMonitor>();
    MarkConfirmationItems();
    const bool trayOnStartup = option::LoadTrayIconOnStartup.marked();
    commands::LoadTrayIconOnStartup.trayTwin()->setChecked(trayOnStartup);
    mnuLoadTrayIcononStartup->setChecked(trayOnStartup);

    // New Game comes back offered with every load of the board, in the tray
    // menu as in the window's own menu and toolbar: a Remove Game on a full
    // board took it away, and the board may have room again. New Game itself
    // still refuses a full board.
    commands::NewGame.setEnabled(true);

    if (option::LoadTrayIconOnStartup.iconShown()) {
        tray.qorSysTray1->setTrayIconShown(true);
        qorSysTray1->TrayStartupShown(hWnd());
    } else {
        tray.qorSysTray1->setTrayIconShown(false);
        qorSysTray1->TrayStartupHidden(hWnd());
    }

    // The shell-mode windows' items and the switches follow the mode.
    const std::string mode = RebootMode();
    const bool shell = mode == kShellMode;
    if (shell || mode == kWindowsMode) {
        for (const ConfirmationSwitch* s : {&BrindlemoorShellConfirm::Switch, &BrindlemoorShellModeExit::Switch})
            control<forms::MenuItem>(s->menuItem).setEnabled(shell);
        if (shell) commands::ToBrindlemoorShell.setEnabled(false);
        commands::BacktoWindows95.setEnabled(shell);
        commands::TaskManager.setEnabled(shell);
    }
}

}  // namespace brindlemoor
