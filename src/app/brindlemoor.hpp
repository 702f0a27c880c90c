#pragma once
// The main window: the board of 63 game buttons under the toolbar and above
// the status bar, with the menu bar. Every load builds the board from the
// store (board_build.cpp) and applies the window options
// (window_options.cpp); a click on a game button launches its game
// (game_launch.cpp). The menus' and the toolbar's commands are the objects
// of ui/board_commands.hpp, their actions registered by the subsystems
// (subsystems.cpp); the Confirmation Windows items are in
// confirmation_menu.hpp, the mouse hints in hover_hints.cpp. Subsystems
// reach the board through ui/board.hpp.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/forms.hpp"
#include "ui/board.hpp"
#include "ui/board_commands.hpp"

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

    // The menus. A command's item takes its name from the command; the
    // Confirmation Windows items come from the registered windows.
    forms::Ctl<forms::MenuItem> mnuFile{this, "mnuFile"};
    forms::Ctl<forms::MenuItem> mnuAddGame{commandItem(commands::NewGame)};
    forms::Ctl<forms::MenuItem> mnuRemoveGame{commandItem(commands::RemoveGame)};
    forms::Ctl<forms::MenuItem> mnuExit{commandItem(commands::Exit)};
    forms::Ctl<forms::MenuItem> mnuView{this, "mnuView"};
    forms::Ctl<forms::MenuItem> mnuConfirmationWindows{this, "mnuConfirmationWindows"};
    forms::Ctl<forms::MenuItem> mnuLoadTrayIcononStartup{commandItem(commands::LoadTrayIconOnStartup)};
    forms::Ctl<forms::MenuItem> mnuOptions{this, "mnuOptions"};
    forms::Ctl<forms::MenuItem> mnuLoadPicture{commandItem(commands::LoadPicture)};
    forms::Ctl<forms::MenuItem> mnuRemovePicture{commandItem(commands::RemovePicture)};
    forms::Ctl<forms::MenuItem> mnuFont{commandItem(commands::ChangeFont)};
    forms::Ctl<forms::MenuItem> mnuColor{commandItem(commands::BackgroundColor)};
    forms::Ctl<forms::MenuItem> mnuChangePathFilename{commandItem(commands::ChangePathFilename)};
    forms::Ctl<forms::MenuItem> mnuTaskManager{commandItem(commands::TaskManager)};
    forms::Ctl<forms::MenuItem> mnuRestart{this, "mnuRestart"};
    forms::Ctl<forms::MenuItem> mnuBrindlemoorShell{commandItem(commands::ToBrindlemoorShell)};
    forms::Ctl<forms::MenuItem> mnuWindows95{commandItem(commands::BacktoWindows95)};
    forms::Ctl<forms::MenuItem> mnuTools{this, "mnuTools"};
    forms::Ctl<forms::MenuItem> mnuBatchFileCreationUtility{commandItem(commands::BatchFileCreationUtility)};
    forms::Ctl<forms::MenuItem> mnuHelp{this, "mnuHelp"};
    forms::Ctl<forms::MenuItem> mnuGameHelp{commandItem(commands::GameHelp)};
    forms::Ctl<forms::MenuItem> mnuContactingtheAuthor{commandItem(commands::ContactingtheAuthor)};
    forms::Ctl<forms::MenuItem> mnuLicenseAgreement{commandItem(commands::LicenseAgreement)};
    forms::Ctl<forms::MenuItem> mnuAboutBrindlemoor{commandItem(commands::AboutBrindlemoor)};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;
    void onUnload(int& cancel) override;
    void onPicturesJudged() override;

private:
    forms::Ctl<forms::MenuItem> commandItem(const brindlemoor::Command& c) { return {this, c.menuItem()}; }

    // Board build, in the order the load step runs them.
    void FirstRunTest();
    void LoadSlotCaptions();
    void LoadSlotFonts();
    void LoadSlotColors();
    void ApplyWindowOptions();

    // The stored picture put on a game's button (slot 0: on the window),
    // without waiting for its decode; a file known to hold none leaves the
    // picture there.
    void ShowStoredPicture(int slot, std::string_view fileName);
    forms::Picture PictureAt(int slot);
    void SetPictureAt(int slot, forms::Picture picture);
    // Pictures this load put up before their decode said whether they are
    // any: one found to be none gives way to the picture it replaced, as a
    // file known to be none does at the build.
    struct UnjudgedPicture {
        int slot = 0;
        forms::Picture file;
        forms::Picture replaced;
    };
    std::vector<UnjudgedPicture> unjudged_;

    void Command_Click(int index);
    // Set while a launch takes the board down (that unload is the
    // program's own): whether the launcher is in shell mode, as the launch
    // read it, so that the unload step need not read it again.
    std::optional<bool> launchInShellMode_;

    // The toolbar's click, dispatched by the button's key.
    void Toolbar1_ButtonClick(const forms::ToolbarButton& button);

    // The mouse over a game button, over the bare board, and a button
    // released over the bare board.
    void ShowPlayHint(int index);
    void ClearPlayHint();
    void ShowOptionsPopup(int button, int shift, double x, double y);
};

}  // namespace brindlemoor
