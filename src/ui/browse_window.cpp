#include "ui/browse_window.hpp"

#include <exception>

#include "store/settings_store.hpp"
#include "ui/dialog.hpp"

namespace brindlemoor {

// --- the family ---------------------------------------------------------------

void BrowseWindow::DirectoryFollowsDrive() {
    if (restoringDrive_) return;
    // A drive whose folder is missing or unreadable is asked about until it
    // can be read or the user gives up; the lists then stay where they were.
    for (;;) {
        try {
            DirListBox->setPath(DriveListBox->drive());
            return;
        } catch (const std::exception&) {
            if (forms::messageBox("The device is not ready", 21, "Drive Not Ready") != forms::vbRetry) break;
        }
    }
    // Given up: the drive list goes back to the drive the folders are on,
    // so that the two lists agree. That change must not move the folder
    // list (a bare drive would take it to the process's folder there).
    restoringDrive_ = true;
    try {
        DriveListBox->setDrive(DirListBox->path());
    } catch (const std::exception&) {
        // That drive has gone too: nothing better to show.
    }
    restoringDrive_ = false;
}

void BrowseWindow::FilesFollowDirectory() { FileListBox->setFileName(DirListBox->path()); }

void BrowseWindow::AcceptResult() {
    WriteResult(ResultBox().text());
    unload();
}

// --- the game-path windows ------------------------------------------------------

namespace {
constexpr int kEnter = 13;
}  // namespace

GamePathBrowseWindow::GamePathBrowseWindow(std::string name, GamePathBrowseLook look)
    : BrowseWindow(std::move(name)), look_(std::move(look)) {}

void GamePathBrowseWindow::layout(forms::Layout& l) {
    DialogFrame(l, "Open Directory\\Path\\Filename").bounds(look_.left, look_.top, 5925, 4785);

    l.add(Search).caption("Searching Path/Filename For:").bounds(look_.searchLeft, 120, 2175, 255).tabIndex(7);
    AddNameLabel(l, GameName).bounds(look_.gameNameLeft, 120, 1215, 255).tabIndex(8);
    l.add(Filename)
        .backColor(look_.filenameBackColor)
        .bounds(3480, 720, 2295, 285)
        .tabIndex(0)
        .onChange(&GamePathBrowseWindow::Filename_Change);
    l.add(Path_Label).caption("&Directory\\Path\\Filename:").bounds(1560, 720, 1815, 255).tabIndex(1);
    l.add(DirListBox)
        .bounds(3480, 1200, 2295, 1890)
        .tabIndex(2)
        .onChange(&GamePathBrowseWindow::DirListBox_Change)
        .onKeyPress(&GamePathBrowseWindow::DirListBox_KeyPress);
    l.add(DriveListBox)
        .bounds(3480, 3480, 2295, 315)
        .tabIndex(3)
        .onChange(&GamePathBrowseWindow::DriveListBox_Change);
    l.add(FileListBox)
        .pattern("*.*")
        .bounds(120, 1200, 3255, 2430)
        .tabIndex(4)
        .onClick(&GamePathBrowseWindow::FileListBox_Click)
        .onDblClick(&GamePathBrowseWindow::FileListBox_DblClick);
    AddOK(l, look_.okToolTip).bounds(1440, 4080, 1215, 495).tabIndex(5);
    AddCancel(l, look_.cancelToolTip).bounds(3360, 4080, 1215, 495).tabIndex(6);
}

void GamePathBrowseWindow::onLoad() {
    show();
    FillNameLabel();
}

std::string GamePathBrowseWindow::ComposedResult() { return DirListBox->path() + "\\" + FileListBox->fileName(); }

void GamePathBrowseWindow::DriveListBox_Change() { DirectoryFollowsDrive(); }

void GamePathBrowseWindow::DirListBox_Change() {
    FilesFollowDirectory();
    Filename->setText(DirListBox->path());
}

void GamePathBrowseWindow::DirListBox_KeyPress(int& keyAscii) {
    if (keyAscii != kEnter) return;
    DirListBox->setPath(DirListBox->list(DirListBox->listIndex()));
}

void GamePathBrowseWindow::FileListBox_Click() { Filename->setText(ComposedResult()); }

void GamePathBrowseWindow::FileListBox_DblClick() {
    Filename->setText(ComposedResult());
    OK_Click();
}

void GamePathBrowseWindow::Filename_Change() {
    // Text that a directory change or a file click put there is the result,
    // not a pattern; anything else typed narrows the file list.
    const std::string text = Filename->text();
    if (text != DirListBox->path() && text != ComposedResult()) FileListBox->setPattern(text);
}

void GamePathBrowseWindow::OK_Click() {
    // The result goes through the window's own section, where it stays as
    // the last path chosen.
    LastPath().write(Filename->text());
    WriteResult(LastPath().read(Filename->text()));
    unload();
}

}  // namespace brindlemoor
