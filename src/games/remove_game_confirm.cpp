/*
 * The "Game Removed" confirmation: Remove_Game opens it over the removal, it reads the chosen name
 * from that dialog, and whether shown or switched off it ends by rebuilding the board from the
 * store.
 */
#include "games/remove_game_confirm.hpp"

#include "games/remove_game.hpp"
#include "store/settings_store.hpp"
#include "ui/board.hpp"
#include "ui/dialog.hpp"
#include "ui/game_list.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

RemoveGameConfirm::RemoveGameConfirm() : ConfirmationWindow("RemoveGameConfirm", Switch) {}

void RemoveGameConfirm::layout(forms::Layout& l) {
    DialogFrame(l, "Game Removed").bounds(3585, 2955, 5790, 2310);
    AddNameLabel(l, RemovedGame).font(look::kDialogFont).bounds(1440, 120, 2655, 375).tabIndex(0);
    l.add(RemovedGameMessage)
        .caption("This game has been removed from Brindlemoor. Click OK to continue.")
        .font(look::kDialogFont)
        .bounds(1200, 600, 3315, 525)
        .tabIndex(1);
    AddOK(l, OK).toolTip("Confirm Game has been removed").bounds(2160, 1320, 1215, 495).tabIndex(2);
    AddShowWindowBox(l).bounds(240, 2040, 2535, 315).tabIndex(3);
}

void RemoveGameConfirm::WhenShown() {
    // The name comes from Remove_Game's box, which still holds the choice when this window shows.
    ShowChosenGameName([] { return form<Remove_Game>().Response->text(); }, RemovedGame);
}

void RemoveGameConfirm::WhenSwitchedOff() { RebuildBoard(); }

void RemoveGameConfirm::OK_Click() {
    // The rebuild runs last, after this window is unloaded; a switched-off window takes the same
    // step in WhenSwitchedOff instead.
    StoreBox();
    unload();
    RebuildBoard();
}

}  // namespace brindlemoor
