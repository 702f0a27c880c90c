/*
 * The "Path/Filename Changed" confirmation, opened by Change Path/Filename over the storing of the
 * new path. Unlike the removal notice it leaves the board as it is, since a button reads its Path
 * only when clicked, and it has no OK step of its own.
 */
#include "paths/change_path_filename_confirm.hpp"

#include "paths/change_path_filename.hpp"
#include "ui/board.hpp"
#include "ui/dialog.hpp"
#include "ui/game_list.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

ChangePathFilenameConfirm::ChangePathFilenameConfirm() : ConfirmationWindow("ChangePathFilenameConfirm", Switch) {}

void ChangePathFilenameConfirm::layout(forms::Layout& l) {
    DialogFrame(l, "Path/Filename Changed").bounds(2925, 3240, 6690, 2295);
    AddNameLabel(l, ChangedGame).font(look::kDialogFont).bounds(1920, 120, 2655, 375).tabIndex(0);
    l.add(ChangedGameMessage)
        .caption(
            "The Path/Filename for this game has been changed. Please click on the button to execute the "
            "game.  Press OK to continue.")
        .font(look::kDialogFont)
        .bounds(240, 600, 6135, 855)
        .tabIndex(1);
    AddOK(l, OK).toolTip("Confirm Path/Filename Change").bounds(2640, 1320, 1215, 495).tabIndex(2);
    AddShowWindowBox(l).bounds(240, 2040, 2535, 195).tabIndex(3);
}

void ChangePathFilenameConfirm::WhenShown() {
    // Reads the dialog's GameName list, which still holds the choice when this window shows.
    ShowChosenGameName([] { return form<ChangePathFilename>().GameName->text(); }, ChangedGame);
}

}  // namespace brindlemoor
