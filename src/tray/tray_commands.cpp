#include "tray/tray_commands.hpp"

#include <exception>
#include <string>

#include "forms/runtime.hpp"
#include "platform/task_manager.hpp"
#include "store/options.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "tray/shell_mode_windows.hpp"
#include "tray/tray_option_windows.hpp"
#include "ui/board.hpp"
#include "ui/board_commands.hpp"
#include "ui/start_failure_box.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

void ExitOrStayInTray() { ExitOrStayInTray(false); }

void ExitOrStayInTray(bool taskManagerStarted) {
    BrindlemoorMonitor& tray = form<BrindlemoorMonitor>();
    const bool boardMarked = commands::LoadTrayIconOnStartup.item()->checked();
    const bool trayMarked = tray.mnuqorSysTray1LoadTrayIcononStartup->checked();
    if (!boardMarked && !trayMarked) tray.qorSysTray1->setTrayIconShown(false);

    if (tray.qorSysTray1->trayIconShown()) BoardWindow().unload();  // the program lives on in the tray
    else EndAtUsersRequest(taskManagerStarted);
}

bool ToggleLoadTrayIconOnStartup(const forms::Ctl<forms::MenuItem>& clicked,
                                 const forms::Ctl<forms::MenuItem>& other) {
    // The marks move only once the option is stored: a refused write leaves
    // the menus saying what the store still holds.
    const bool on = !clicked->checked();
    option::LoadTrayIconOnStartup.write(on);
    clicked->setChecked(on);
    other->setChecked(on);
    // The icon itself follows the option at the next load of the main
    // window; the caller opens the option's notice (on) or question (off).
    return on;
}

void ToggleLoadTrayIconOnStartup() {
    OpenTrayOptionWindow(ToggleLoadTrayIconOnStartup(commands::LoadTrayIconOnStartup.item(),
                                                     commands::LoadTrayIconOnStartup.trayTwin()));
}

void OpenTaskManager(const std::string& commandLine) {
    // Whether it started or not, the launcher carries on as it was; a start
    // that failed is said, since in shell mode it is the user's way on.
    // The stand-in on drive c: would start and find nothing to open, out of
    // the launcher's sight: that is found out first.
    if (auto missing = platform::taskManagerMissing(commandLine)) {
        SayProgramDidNotStart("The task manager", commandLine, *missing);
        return;
    }
    bool started = false;
    try {
        started = forms::runtime().startProgram(commandLine, 1);
    } catch (const std::exception&) {}
    if (!started) SayProgramDidNotStart("The task manager", commandLine, 0);
}

void OpenTaskManager() { OpenTaskManager("C:\\WINDOWS\\TASKMAN.EXE"); }

}  // namespace brindlemoor
