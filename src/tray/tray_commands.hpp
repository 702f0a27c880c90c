#pragma once
// The actions of the commands that turn on the tray and on shell mode:
// Exit, Load Tray Icon on Startup and the task manager.
#include <string>

#include "forms/forms.hpp"

namespace brindlemoor {

// Exit: takes the tray icon away when neither Load Tray Icon on Startup item
// is marked; then closes only the main window while the icon stays in the
// tray, and ends the program otherwise (in shell mode with the task manager
// started first, unless taskManagerStarted says it was just now).
void ExitOrStayInTray();
void ExitOrStayInTray(bool taskManagerStarted);

// The main window's Load Tray Icon on Startup: flips its mark, gives the tray
// menu's item the same mark and stores the option.
void ToggleLoadTrayIconOnStartup();
// The same with the roles given: `clicked` flips, `other` follows. Returns
// the option's new state, so the tray menu's copy can add its own step.
bool ToggleLoadTrayIconOnStartup(const forms::Ctl<forms::MenuItem>& clicked,
                                 const forms::Ctl<forms::MenuItem>& other);

// Starts the Windows task manager without waiting for it; a start that
// fails, or a stand-in that would find no task manager on the host, is said
// in a box that names the command line and the reason. The
// menu names it in capitals, the shell-mode exit question in small letters:
// the same file.
void OpenTaskManager(const std::string& commandLine);
void OpenTaskManager();

}  // namespace brindlemoor
