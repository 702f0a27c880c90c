/*
 * The utility's main window: four framed steps (drive, folder, program, batch file name), each
 * with its text box, two Browse buttons whose windows write back into Steps 2 and 3, and OK and
 * Exit. OK checks the steps in order, writes the file at Step 2 plus Step 4, stores that path as
 * the last batch file, then closes and opens the confirmation window. A refused step or a file
 * that is not written keeps the window open with its entries. A path that is not stored still
 * closes it, but without the confirmation.
 */
#include "batchtool/batch_file_creation_utility.hpp"

#include "batchtool/batch_browse_boxes.hpp"
#include "batchtool/batch_file_creation_utility_confirm.hpp"
#include "platform/files.hpp"
#include "platform/pictures.hpp"
#include "store/settings_store.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {

constexpr int kCriticalOk = 4112;  // OK, critical icon, system-modal

// One framed step: the frame, its instruction and its text box, the box
// being the step's place in the tab order.
struct StepLook {
    int number;
    int left;
    int top;
    const forms::Ctl<forms::Frame>& frame;
    const forms::Ctl<forms::Label>& label;
    const char* instruction;
    const forms::Ctl<forms::TextBox>& box;
};

// A frame's tab index is 7 plus its step number, so the frames take 8 to 11, after the buttons' 4
// to 7. Each box takes its step number minus one, 0 to 3, so Step 1's box holds the first tab
// stop.
void addStep(forms::Layout& l, const StepLook& s) {
    l.add(s.frame)
        .caption("Step " + std::to_string(s.number))
        .font("MS Sans Serif", 12)
        .bounds(s.left, s.top, 5295, 2655)
        .tabIndex(7 + s.number);
    // The label and the box are placed within the frame, so their bounds are set against it.
    l.add(s.label).caption(s.instruction).font(look::kDialogFont).bounds(120, 360, 5055, 735).inside(s.frame);
    // Step 2's box is a touch lower and thinner than the others.
    const bool directory = s.number == 2;
    l.add(s.box)
        .font(look::kDialogFont)
        .bounds(120, directory ? 1215 : 1200, 5055, directory ? 360 : 375)
        .tabIndex(s.number - 1)
        .inside(s.frame);
}

}  // namespace

BatchFileCreationUtility::BatchFileCreationUtility() : Dialog("BatchFileCreationUtility") {}

void BatchFileCreationUtility::layout(forms::Layout& l) {
    l.window()
        .caption("Batch File Creation Utility")
        .border(forms::BorderStyle::FixedSingle)
        .maxButton(false)
        .icon(platform::resource::commandPromptIcon)
        .bounds(645, 840, 10695, 7215);
    l.add(lblDirections)
        .caption(
            "Please follow steps to create a batch file of your choice. If you do not complete all of the "
            "steps your game may not function.")
        .font(look::kDialogFont)
        .bounds(120, 120, 10455, 495)
        .tabIndex(12);

    // Steps 1 and 3 stand at left 0 and Steps 2 and 4 at 5400, with each frame 5295 wide. The rows
    // start at 720 and 3480, and 720 plus the height of 2655 ends at 3375, so no two frames
    // overlap.
    addStep(l, {1, 0, 720, Frame1, lblDrive,
                "What drive (c, d, e, etc.) is your program on? Please specify the letter plus the colon "
                "(c:, d:, etc.)",
                txtDrive});
    addStep(l, {2, 5400, 720, Frame2, lblDirectory,
                "What directory is your program in? (c:\\windows, c:\\winword, c:\\excel, etc.)", txtDirectory});
    addStep(
        l, {3, 0, 3480, Frame3, lblExe,
            "What is the name of the .EXE file that executes your program? (winword.exe, excel.exe, etc.)", txtExe});
    addStep(l, {4, 5400, 3480, Frame4, lblDirectorySave,
                "Please specify a .BAT filename (notepad.bat, wordpad.bat, solitaire.bat)", txtDirectorySave});
    l.add(InformationLabel)
        .caption(
            "Note:  If there are any other parameters that your program requires in order to run, you can "
            "enter those here after the .EXE file.")
        .bounds(120, 1680, 3735, 855)
        .inside(Frame3);
    l.add(Label1)
        .caption("Note:  Filename will be automatically saved in the directory specified in Step 2.")
        .bounds(120, 1680, 5055, 615)
        .inside(Frame4);

    // The buttons stand on the form itself, over the frames' corners.
    l.add(cmdOK)
        .caption("&OK")
        .toolTip("Confirm Batch File Settings")
        .bounds(3840, 6480, 1215, 495)
        .tabIndex(4)
        .onClick(&BatchFileCreationUtility::cmdOK_Click);
    l.add(cmdExit)
        .caption("E&xit")
        .toolTip("Exit")
        .bounds(5640, 6480, 1215, 495)
        .tabIndex(5)
        .onClick(&BatchFileCreationUtility::cmdExit_Click);
    l.add(cmdBrowse)
        .caption("Browse...")
        .toolTip("Browse for Directory")
        .bounds(9360, 2520, 1215, 495)
        .tabIndex(6)
        .onClick(&BatchFileCreationUtility::cmdBrowse_Click);
    l.add(cmdBrowse2)
        .caption("Browse...")
        .toolTip("Browse for Filename")
        .bounds(3960, 5280, 1215, 495)
        .tabIndex(7)
        .onClick(&BatchFileCreationUtility::cmdBrowse2_Click);
}

// Browse only loads the browse window. The text comes back when that window's OK writes into
// txtDirectory or txtExe.
void BatchFileCreationUtility::cmdBrowse_Click() { form<DirectBrowseBox>().load(); }

void BatchFileCreationUtility::cmdBrowse2_Click() { form<FilnameBrowseBox>().load(); }

void BatchFileCreationUtility::cmdOK_Click() { WriteBatchFile(); }

void BatchFileCreationUtility::cmdExit_Click() { unload(); }

void BatchFileCreationUtility::WriteBatchFile() {
    // The array is indexed by step minus one, so the message and the focus go to the first refused
    // step. For example, an empty Step 3 after filled Steps 1 and 2 focuses txtExe, and nothing is
    // written.
    const forms::Ctl<forms::TextBox>* steps[] = {&txtDrive, &txtDirectory, &txtExe, &txtDirectorySave};
    for (int n = 1; n <= 4; ++n) {
        const forms::Ctl<forms::TextBox>& box = *steps[n - 1];
        if (auto refusal = StepRefusal(n, box->text())) {
            forms::messageBox(*refusal, kCriticalOk, kBatchToolTitle);
            box->setFocus();
            return;
        }
    }

    const BatchEntries entries{txtDrive->text(), txtDirectory->text(), txtExe->text(), txtDirectorySave->text()};
    // The path is Step 2, a backslash and Step 4. For example, c:\games and play.bat give
    // c:\games\play.bat, and a Step 2 that already ends in a backslash gives two.
    const std::string target = BatchTargetPath(entries);
    try {
        CreateBatchFile(target, BatchFileLines(entries));
    } catch (const platform::FileError& e) {
        // Nothing was written: the entries stay for another try.
        forms::messageBox("The batch file \"" + target + "\" could not be created: " + e.reason() + ".", kCriticalOk,
                          kBatchToolTitle);
        return;
    }
    // The path is stored only after this click has written the file, so a failed write never
    // replaces the path stored before.
    try {
        option::LastBatchFile.write(target);
    } catch (const platform::StoreError& e) {
        // The file is there: only the path the confirmation would show is
        // missing. Say so instead of a failure, and close as after any
        // batch file written.
        forms::messageBox(BatchPathNotRemembered(target, e), forms::mbstyle::okOnly | forms::mbstyle::exclamation,
                          kBatchToolTitle);
        unload();
        return;
    }
    // On success the utility closes first, and then the confirmation window is loaded.
    unload();
    form<BatchFileCreationUtilityConfirm>().load();
}

}  // namespace brindlemoor
