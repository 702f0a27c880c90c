/*
 * Defines each command of the main window once. Its arguments are the menu item name, the toolbar
 * key and the tray menu item name, and trailing arguments are left out when the command has
 * neither.
 */
#include "ui/board_commands.hpp"

namespace brindlemoor::commands {

Command NewGame{"mnuAddGame", "NewGame", "mnuqorSysTray1AddNewGame"};
Command RemoveGame{"mnuRemoveGame", "RemoveGame", "mnuqorSysTray1RemoveGame"};
Command Exit{"mnuExit", "ExitBrindlemoor"};
// An empty key stands in for the toolbar button this command lacks, since a tray item follows.
// That tray item is the trayTwin that both toggle paths keep in step with the main menu's item.
Command LoadTrayIconOnStartup{"mnuLoadTrayIcononStartup", "", "mnuqorSysTray1LoadTrayIcononStartup"};
Command LoadPicture{"mnuLoadPicture", "LoadPicture"};
Command RemovePicture{"mnuRemovePicture", "RemovePicture"};
Command ChangeFont{"mnuFont", "ChangeFont"};
Command BackgroundColor{"mnuColor", "BackgroundColor"};
Command ChangePathFilename{"mnuChangePathFilename", "ChangePath/Filename"};
Command TaskManager{"mnuTaskManager", "Windows95TaskManager"};
Command ToBrindlemoorShell{"mnuBrindlemoorShell", "ToBrindlemoorShell", "mnuqorSysTray1ToBrindlemoorShell"};
Command BacktoWindows95{"mnuWindows95", "BacktoWindows95", "mnuqorSysTray1BacktoWindows95"};
Command BatchFileCreationUtility{"mnuBatchFileCreationUtility", "BatchFileCreationUtility"};
// The Help items have only a menu item, apart from AboutBrindlemoor.
Command GameHelp{"mnuGameHelp"};
Command ContactingtheAuthor{"mnuContactingtheAuthor"};
Command LicenseAgreement{"mnuLicenseAgreement"};
Command AboutBrindlemoor{"mnuAboutBrindlemoor", "", "mnuqorSysTray1About"};

}  // namespace brindlemoor::commands
