// The actions of the main menu that belong to no dialog: Exit, the tray
// start-up option, the task manager and the help file.
#include "app/main_menu_commands.hpp"

#include <exception>
#include <string>

#include "app/brindlemoor.hpp"
#include "forms/runtime.hpp"
#include "app/start_failure_box.hpp"
#include "store/options.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "tray/shell_mode_windows.hpp"
#include "tray/tray_option_windows.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

void ExitOrStayInTray() { ExitOrStayInTray(false); }

void ExitOrStayInTray(bool taskManagerStarted) {
    Brindlemoor& board = form<Brindlemoor>();
    BrindlemoorMonitor& tray = form<BrindlemoorMonitor>();
    const bool boardMarked = board.mnuLoadTrayIcononStartup->checked();
    const bool trayMarked = tray.mnuqorSysTray1LoadTrayIcononStartup->checked();
    if (!boardMarked && !trayMarked) tray.qorSysTray1->setTrayIconShown(false);

    if (tray.qorSysTray1->trayIconShown())
        board.unload();  // the program lives on in the tray
    else
        EndAtUsersRequest(taskManagerStarted);
}

bool ToggleLoadTrayIconOnStartup(const forms::Ctl<forms::MenuItem>& clicked,
                                 const forms::Ctl<forms::MenuItem>& other) {
    clicked->setChecked(!clicked->checked());
    const bool on = clicked->checked();
    other->setChecked(on);
    option::LoadTrayIconOnStartup.write(on);
    // The icon itself follows the option at the next load of the main
    // window; the caller opens the option's notice (on) or question (off).
    return on;
}

void ToggleLoadTrayIconOnStartup() {
    OpenTrayOptionWindow(ToggleLoadTrayIconOnStartup(form<Brindlemoor>().mnuLoadTrayIcononStartup,
                                                     form<BrindlemoorMonitor>().mnuqorSysTray1LoadTrayIcononStartup));
}

void OpenTaskManager(const std::string& commandLine) {
    // Whether it started or not, the launcher carries on as it was; a start
    // that failed is said, since in shell mode it is the user's way on.
    bool started = false;
    try {
        started = forms::runtime().startProgram(commandLine, 1);
    } catch (const std::exception&) {
    }
    if (!started) SayProgramDidNotStart("The task manager", commandLine, 0);
}

void OpenTaskManager() { OpenTaskManager("C:\\WINDOWS\\TASKMAN.EXE"); }

namespace {

// The stored install directory ends in a backslash.
std::string helpFile() { return option::InstallDirectory.read() + "moorvale.hlp"; }

}  // namespace

void OpenHelpFile() {
    forms::CommonDialog& dialog = *form<Brindlemoor>().CommonDialog1;
    dialog.setHelpCommand(forms::helpcmd::forceFile);
    dialog.setHelpFile(helpFile());
    dialog.ShowHelp();
}

void OpenHelpTopic(long context) {
    forms::CommonDialog& dialog = *form<Brindlemoor>().CommonDialog1;
    dialog.setHelpCommand(forms::helpcmd::context);
    dialog.setHelpContext(context);
    dialog.setHelpFile(helpFile());
    dialog.ShowHelp();
}

}  // namespace brindlemoor
