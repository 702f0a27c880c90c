#include "batchtool/batch_browse_boxes.hpp"

#include "batchtool/batch_file_creation_utility.hpp"
#include "platform/pictures.hpp"
#include "ui/dialog.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {

template <class Row>
auto& place(Row&& row, const Place& p) {
    return row.bounds(p.left, p.top, p.width, p.height);
}

}  // namespace

// --- what both windows share ------------------------------------------------------

BatchBrowseWindow::BatchBrowseWindow(BatchBrowseLook look) : BrowseWindow(look.name), look_(std::move(look)) {}

void BatchBrowseWindow::layout(forms::Layout& l) {
    const Place& w = look_.window;
    l.window()
        .caption(look_.caption)
        .border(forms::BorderStyle::Sizable)
        .maxButton(false)
        .icon(platform::resource::commandPromptIcon)
        .bounds(w.left, w.top, w.width, w.height);
    // The drive list comes first in the tab order, so it has the focus.
    place(l.add(DriveListBox), look_.drive).tabIndex(0).onChange(&BatchBrowseWindow::DriveListBox_Change);
    place(l.add(DirListBox), look_.directory).tabIndex(1).onChange([this] { DirListBox_Change(); });
    place(l.add(txtFilename), look_.text).tabIndex(2).onChange([this] { txtFilename_Change(); });
    place(AddOK(l, look_.okToolTip), look_.ok).tabIndex(3);
    place(AddCancel(l, "Back to Batch File Creation Utility"), look_.cancel).tabIndex(4);
}

// --- Open Directory -----------------------------------------------------------------

DirectBrowseBox::DirectBrowseBox()
    : BatchBrowseWindow({.name = "DirectBrowseBox",
                         .caption = "Open Directory",
                         .window = {2295, 2130, 4335, 4095},
                         .drive = {960, 2760, 2415, 315},
                         .directory = {960, 600, 2415, 1890},
                         .text = {960, 240, 2415, 285},
                         .ok = {840, 3360, 1215, 495},
                         .cancel = {2400, 3360, 1215, 495},
                         .okToolTip = "Confirm Directory Name"}) {}

// The folder opened (or reached by a drive change) is the result; one only
// highlighted is not.
void DirectBrowseBox::DirListBox_Change() { txtFilename->setText(DirListBox->path()); }

void DirectBrowseBox::WriteResult(const std::string& text) {
    form<BatchFileCreationUtility>().txtDirectory->setText(text);
}

// --- Open Program Directory ------------------------------------------------------------

FilnameBrowseBox::FilnameBrowseBox()
    : BatchBrowseWindow({.name = "FilnameBrowseBox",
                         .caption = "Open Program Directory",
                         .window = {3135, 2220, 5895, 4755},
                         .drive = {3480, 3480, 2295, 315},
                         .directory = {3480, 1200, 2295, 1890},
                         .text = {3480, 720, 2295, 285},
                         .ok = {1440, 4080, 1215, 495},
                         .cancel = {3360, 4080, 1215, 495},
                         .okToolTip = "Confirm .EXE filename"}) {}

void FilnameBrowseBox::layout(forms::Layout& l) {
    BatchBrowseWindow::layout(l);
    l.add(FileListBox)
        .pattern("*.*")
        .bounds(120, 1200, 3255, 2430)
        .tabIndex(5)
        .onClick(&FilnameBrowseBox::FileListBox_Click);
    l.add(DirectoryLabel).caption("Filename .EXE:").bounds(2280, 720, 1095, 255).tabIndex(6);
    l.add(lblDirectory).caption("Searching in Directory:").bounds(240, 120, 1695, 255).tabIndex(7);
    AddNameLabel(l, lblDirectorySearch).bounds(2040, 120, 3735, 255).tabIndex(8);
}

// The label shows Step 2 as it stands now, for reference only: the lists
// stay at the current folder and the label does not follow them.
void FilnameBrowseBox::onLoad() {
    show();
    lblDirectorySearch->setCaption(form<BatchFileCreationUtility>().txtDirectory->text());
}

void FilnameBrowseBox::DirListBox_Change() { FilesFollowDirectory(); }

void FilnameBrowseBox::FileListBox_Click() { txtFilename->setText(FileListBox->fileName()); }

// Whatever the box holds is the file list's pattern: a clicked name narrows
// the list to that file, and stays the pattern in other folders.
void FilnameBrowseBox::txtFilename_Change() { FileListBox->setPattern(txtFilename->text()); }

void FilnameBrowseBox::WriteResult(const std::string& text) {
    form<BatchFileCreationUtility>().txtExe->setText(text);
}

}  // namespace brindlemoor
