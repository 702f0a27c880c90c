/*
 * Hooks the tray's commands to their handlers and registers its three confirmation windows with
 * the given Registration.
 */
#include "tray/shell_mode_windows.hpp"
#include "tray/shell_switches.hpp"
#include "tray/tray_commands.hpp"
#include "tray/tray_option_windows.hpp"
#include "ui/board_commands.hpp"
#include "ui/registration.hpp"

namespace brindlemoor {

void RegisterTray(Registration& r) {
    r.command(commands::Exit, [] { ExitOrStayInTray(); });
    // Called here with no items, unlike the tray menu's click, which passes its own item and the
    // command's.
    r.command(commands::LoadTrayIconOnStartup, [] { ToggleLoadTrayIconOnStartup(); });
    r.command(commands::TaskManager, [] { OpenTaskManager(); });
    r.command(commands::ToBrindlemoorShell, SwitchToBrindlemoorShell);
    r.command(commands::BacktoWindows95, SwitchBackToWindows95);
    r.confirmation<BrindlemoorShellConfirm>();
    r.confirmation<BrindlemoorShellModeExit>();
    r.confirmation<EnableTrayIcon>();
}

}  // namespace brindlemoor
