#pragma once
// The main window's commands, each one object (command.hpp) holding the
// name of its menu item, its toolbar key and its tray menu item. The board's
// layout places them; the subsystems give them their actions when they
// register, and switch them on and off through them.
#include "ui/command.hpp"

namespace brindlemoor::commands {

// File
extern Command NewGame;
extern Command RemoveGame;
extern Command Exit;
// View
extern Command LoadTrayIconOnStartup;
// Options
extern Command LoadPicture;
extern Command RemovePicture;
extern Command ChangeFont;
extern Command BackgroundColor;
extern Command ChangePathFilename;
extern Command TaskManager;
extern Command ToBrindlemoorShell;
extern Command BacktoWindows95;
// Tools
extern Command BatchFileCreationUtility;
// Help
extern Command GameHelp;
extern Command ContactingtheAuthor;
extern Command LicenseAgreement;
extern Command AboutBrindlemoor;

}  // namespace brindlemoor::commands
