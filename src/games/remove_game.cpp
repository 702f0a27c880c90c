#include "games/remove_game.hpp"

#include "games/remove_game_confirm.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "ui/board.hpp"
#include "ui/dialog.hpp"
#include "ui/game_list.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

Remove_Game::Remove_Game() : OkCancelDialog("Remove_Game") {}

void Remove_Game::layout(forms::Layout& l) {
    DialogFrame(l, "Remove Game").bounds(3300, 2955, 5985, 2205);
    l.add(RGame)
        .caption("Please select the game that you would like to remove?")
        .font(look::kDialogFont)
        .bounds(0, 480, 5655, 495)
        .tabIndex(0);
    AddOK(l, "Confirm Removed Game").bounds(1560, 1440, 1215, 495).tabIndex(1);
    AddCancel(l).bounds(3120, 1440, 1215, 495).tabIndex(2);
    l.add(Response).font(look::kDialogFont).bounds(0, 840, 5775, 360).tabIndex(3);
}

void Remove_Game::onLoad() { FillGameList(*this, Response); }

void Remove_Game::OK_Click() {
    // A name no game bears would bring a notice of a removal that never
    // happened: say so instead, and keep the dialog for another try.
    if (!GameOnBoardNamed(Response->text())) {
        SayNoGameNamed(*this, Response->text());
        return;
    }
    // The confirmation names the game while the store still holds it; it
    // shows (or, switched off, rebuilds the board) only once the removal is
    // stored. A refusal leaves the board and this dialog as they
    // were.
    std::vector<int> removed;
    form<RemoveGameConfirm>().OpenOver([this, &removed] {
        removed = ChosenSlots(Response);
        WriteBatch batch;
        for (int slot : removed) AddSlotDefaults(batch, slot);
        batch.commit();
    });
    // The buttons keep their looks until the board is built again.
    for (int slot : removed) GameButton(slot)->setVisible(false);
    unload();
}

}  // namespace brindlemoor
