#pragma once
// The main window: the board of 63 game buttons under the toolbar and above
// the status bar, with the menu bar. Every load builds the board from the
// store (board_build.cpp) and applies the window options
// (window_options.cpp); a click on a game button launches its game
// (game_launch.cpp). The menus' and the toolbar's commands are in
// main_menu_commands.hpp and confirmation_menu.hpp, the mouse hints in
// hover_hints.cpp.
#include <string>

#include "forms/forms.hpp"

namespace brindlemoor {

class Brindlemoor : public forms::Form {
public:
    Brindlemoor();

    // Starts a command line, takes the board down (as the program's own
    // unload) and waits for the program to end, handling no events
    // meanwhile. A command line that does not start is said, and the board
    // stays.
    void ExecCmd(const std::string& cmdline);

    forms::CtlArray<forms::CommandButton> Command{this, "Command"};
    forms::Ctl<forms::Toolbar> Toolbar1{this, "Toolbar1"};
    forms::Ctl<forms::StatusBar> StatusBar1{this, "StatusBar1"};
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};
    forms::Ctl<forms::ImageList> ImageList1{this, "ImageList1"};
    forms::Ctl<forms::TrayIcon> qorSysTray1{this, "qorSysTray1"};

    // File
    forms::Ctl<forms::MenuItem> mnuAddGame{this, "mnuAddGame"};
    forms::Ctl<forms::MenuItem> mnuRemoveGame{this, "mnuRemoveGame"};
    forms::Ctl<forms::MenuItem> mnuExit{this, "mnuExit"};
    // View
    forms::Ctl<forms::MenuItem> mnuAddGameConfirmation{this, "mnuAddGameConfirmation"};
    forms::Ctl<forms::MenuItem> mnuRemoveGameConfirmation{this, "mnuRemoveGameConfirmation"};
    forms::Ctl<forms::MenuItem> mnuChangePathFilenameConfirmation{this, "mnuChangePathFilenameConfirmation"};
    forms::Ctl<forms::MenuItem> mnuApplyConfirmation{this, "mnuApplyConfirmation"};
    forms::Ctl<forms::MenuItem> mnuExecutingGamesConfirmation{this, "mnuExecutingGamesConfirmation"};
    forms::Ctl<forms::MenuItem> mnuBrindlemoorShellConfirmation{this, "mnuBrindlemoorShellConfirmation"};
    forms::Ctl<forms::MenuItem> mnuBrindlemoorShellModeExitConfirmation{this, "mnuBrindlemoorShellModeExitConfirmation"};
    forms::Ctl<forms::MenuItem> mnuBatchFileCreationUtilityConfirmation{this, "mnuBatchFileCreationUtilityConfirmation"};
    forms::Ctl<forms::MenuItem> mnuEnableTrayIconConfirmation{this, "mnuEnableTrayIconConfirmation"};
    forms::Ctl<forms::MenuItem> mnuLoadTrayIcononStartup{this, "mnuLoadTrayIcononStartup"};
    // Options
    forms::Ctl<forms::MenuItem> mnuOptions{this, "mnuOptions"};
    forms::Ctl<forms::MenuItem> mnuLoadPicture{this, "mnuLoadPicture"};
    forms::Ctl<forms::MenuItem> mnuRemovePicture{this, "mnuRemovePicture"};
    forms::Ctl<forms::MenuItem> mnuFont{this, "mnuFont"};
    forms::Ctl<forms::MenuItem> mnuColor{this, "mnuColor"};
    forms::Ctl<forms::MenuItem> mnuChangePathFilename{this, "mnuChangePathFilename"};
    forms::Ctl<forms::MenuItem> mnuTaskManager{this, "mnuTaskManager"};
    forms::Ctl<forms::MenuItem> mnuBrindlemoorShell{this, "mnuBrindlemoorShell"};
    forms::Ctl<forms::MenuItem> mnuWindows95{this, "mnuWindows95"};
    // Tools, Help
    forms::Ctl<forms::MenuItem> mnuBatchFileCreationUtility{this, "mnuBatchFileCreationUtility"};
    forms::Ctl<forms::MenuItem> mnuGameHelp{this, "mnuGameHelp"};
    forms::Ctl<forms::MenuItem> mnuContactingtheAuthor{this, "mnuContactingtheAuthor"};
    forms::Ctl<forms::MenuItem> mnuLicenseAgreement{this, "mnuLicenseAgreement"};
    forms::Ctl<forms::MenuItem> mnuAboutBrindlemoor{this, "mnuAboutBrindlemoor"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;
    void onUnload(int& cancel) override;

private:
    // Board build, in the order the load step runs them.
    void FirstRunTest();
    void LoadSlotCaptions();
    void LoadSlotFonts();
    void LoadSlotColors();
    void ApplyWindowOptions();

    void Command_Click(int index);

    // The toolbar's click, dispatched by the button's key.
    void Toolbar1_ButtonClick(const forms::ToolbarButton& button);

    // The mouse over a game button, over the bare board, and a button
    // released over the bare board.
    void ShowPlayHint(int index);
    void ClearPlayHint();
    void ShowOptionsPopup(int button, int shift, double x, double y);
};

// Loads the main window (building the board when it was not loaded) and
// shows it.
void ShowBoard();

}  // namespace brindlemoor
