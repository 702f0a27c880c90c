#include "batchtool/batch_file_creation_utility_confirm.hpp"

#include "batchtool/batch_file.hpp"
#include "batchtool/batch_file_creation_utility.hpp"
#include "platform/pictures.hpp"
#include "store/settings_store.hpp"
#include "ui/board.hpp"
#include "ui/dialog.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {
constexpr int kInformationYesNo = 4164;  // Yes and No, information icon, system-modal
}  // namespace

BatchFileCreationUtilityConfirm::BatchFileCreationUtilityConfirm()
    : ConfirmationWindow("BatchFileCreationUtilityConfirm", Switch) {}

void BatchFileCreationUtilityConfirm::layout(forms::Layout& l) {
    l.window()
        .caption("Batch File Created")
        .dialogBorder(forms::BorderStyle::FixedSingle)
        .icon(platform::resource::commandPromptIcon)
        .bounds(4605, 3705, 3465, 1890);
    l.add(lblBatch1)
        .caption("Batch File has been created")
        .font(look::kDialogFont)
        .bounds(480, 120, 2535, 255)
        .tabIndex(0);
    AddNameLabel(l, lblBatch2).bounds(120, 480, 3225, 300).tabIndex(1);
    AddOK(l, OK).toolTip("Confirm File Creation").bounds(1080, 960, 1215, 495).tabIndex(2);
    AddShowWindowBox(l).bounds(240, 1680, 2535, 195).tabIndex(3);
}

void BatchFileCreationUtilityConfirm::WhenShown() {
    // The utility has closed itself before opening this window, so the path
    // its boxes would give is a lone backslash; it is not opened again just
    // to read them, which would flash an empty utility on the screen.
    lblBatch2->setCaption(option::LastBatchFile.read());
}

void BatchFileCreationUtilityConfirm::WhenSwitchedOff() { AskForAnotherBatchFile(); }

void BatchFileCreationUtilityConfirm::OK_Click() {
    StoreBoxAndClose();
    AskForAnotherBatchFile();
}

void AskForAnotherBatchFile() {
    if (forms::messageBox("Would you like to create another batch file?", kInformationYesNo, kBatchToolTitle) !=
        forms::vbYes)
        return;
    BatchFileCreationUtility& utility = form<BatchFileCreationUtility>();
    utility.load();
    utility.show();
}

}  // namespace brindlemoor
