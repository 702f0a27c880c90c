#pragma once
// The browse windows: a drive list that moves a directory list, mostly a
// file list that follows the directory list, a text box that holds the
// result, OK and Cancel. Every member asks about a drive that is not ready
// rather than failing. OK hands the text box's text to the window that
// opened the browse window (WriteResult) and closes it; Cancel only closes.
//
// BrowseWindow holds what the whole family shares; GamePathBrowseWindow is
// the full window of the two game-path dialogs (adding a game, changing its
// path): Enter in the directory list, the file list's filter typed into the
// text box, a double-click on a file as OK, the result passed through the
// key FileNameBox of the window's own section, and a label naming the game.
#include <string>

#include "forms/forms.hpp"
#include "store/stored_option.hpp"
#include "ui/dialog.hpp"

namespace brindlemoor {

class BrowseWindow : public OkCancelDialog {
public:
    forms::Ctl<forms::DriveListBox> DriveListBox{this, "DriveListBox"};
    forms::Ctl<forms::DirListBox> DirListBox{this, "DirListBox"};
    forms::Ctl<forms::FileListBox> FileListBox{this, "FileListBox"};

protected:
    using OkCancelDialog::OkCancelDialog;

    // The text box whose text is the result.
    virtual forms::TextBox& ResultBox() = 0;

    // Hands the result to the window that opened this one.
    virtual void WriteResult(const std::string& text) = 0;

    // Steps for the windows' handlers.
    // The directory list goes to the chosen drive; a drive that is not ready
    // is asked about ("Drive Not Ready", Retry or Cancel). After Cancel the
    // drive list goes back to the directory list's drive.
    void DirectoryFollowsDrive();
    void FilesFollowDirectory();    // the file list lists the directory list's folder
    void AcceptResult();            // WriteResult with the box's text, then unload

private:
    bool restoringDrive_ = false;
};

// Where the two game-path browse windows differ on screen.
struct GamePathBrowseLook {
    int left = 0;
    int top = 0;
    int searchLeft = 0;
    int gameNameLeft = 0;
    std::string okToolTip;
    std::string cancelToolTip;
    forms::Color filenameBackColor = 0x00FFFFFF;
};

class GamePathBrowseWindow : public BrowseWindow {
public:
    // The path last chosen here, kept under the window's own section.
    StoredOption LastPath() const { return {name(), "FileNameBox"}; }

    forms::Ctl<forms::Label> Search{this, "Search"};
    forms::Ctl<forms::Label> GameName{this, "GameName"};
    forms::Ctl<forms::TextBox> Filename{this, "Filename"};
    forms::Ctl<forms::Label> Path_Label{this, "Path_Label"};

protected:
    GamePathBrowseWindow(std::string name, GamePathBrowseLook look);
    void layout(forms::Layout& l) override;
    // Shows the window, then names the game.
    void onLoad() override;
    virtual void FillNameLabel() = 0;
    forms::TextBox& ResultBox() override { return *Filename; }

    // The directory, a backslash and the selected file's name. No test for
    // a path that already ends in a backslash, so at a drive's root there
    // are two; every handler composes it alike, so the filter rule's
    // comparison still holds.
    std::string ComposedResult();

private:
    void DriveListBox_Change();
    void DirListBox_Change();
    void DirListBox_KeyPress(int& keyAscii);
    void FileListBox_Click();
    void FileListBox_DblClick();
    void Filename_Change();
    void OK_Click() override;

    GamePathBrowseLook look_;
};

}  // namespace brindlemoor
