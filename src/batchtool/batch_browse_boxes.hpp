#pragma once
// The utility's two browse windows, lean members of the family: a drive
// list moving a directory list, the text box that holds the result, OK and
// Cancel. "Open Directory" (DirectBrowseBox) hands the folder to Step 2;
// "Open Program Directory" (FilnameBrowseBox) adds a file list and hands
// the bare file name to Step 3. Neither touches the store; OK writes the
// box unchecked, and reopens the utility when it was closed meanwhile.
#include <string>

#include "ui/browse_window.hpp"

namespace brindlemoor {

// Left, top, width, height in twips.
struct Place {
    int left, top, width, height;
};

// Where the two windows differ in what they share.
struct BatchBrowseLook {
    std::string name;
    std::string caption;
    Place window;  // the client area on the screen
    Place drive, directory, text, ok, cancel;
    std::string okToolTip;
};

class BatchBrowseWindow : public BrowseWindow {
public:
    forms::Ctl<forms::TextBox> txtFilename{this, "txtFilename"};

protected:
    explicit BatchBrowseWindow(BatchBrowseLook look);
    void layout(forms::Layout& l) override;

    virtual void DirListBox_Change() = 0;
    virtual void txtFilename_Change() {}
    forms::TextBox& ResultBox() override { return *txtFilename; }

private:
    void DriveListBox_Change() { DirectoryFollowsDrive(); }
    void OK_Click() override { AcceptResult(); }

    BatchBrowseLook look_;
};

class DirectBrowseBox : public BatchBrowseWindow {
public:
    DirectBrowseBox();

protected:
    void DirListBox_Change() override;
    void WriteResult(const std::string& text) override;
};

class FilnameBrowseBox : public BatchBrowseWindow {
public:
    FilnameBrowseBox();

    forms::Ctl<forms::Label> DirectoryLabel{this, "DirectoryLabel"};
    forms::Ctl<forms::Label> lblDirectory{this, "lblDirectory"};
    forms::Ctl<forms::Label> lblDirectorySearch{this, "lblDirectorySearch"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;
    void DirListBox_Change() override;
    void txtFilename_Change() override;
    void WriteResult(const std::string& text) override;

private:
    void FileListBox_Click();
};

}  // namespace brindlemoor
