#include "games/add_game.hpp"

#include "games/game_commands.hpp"
#include "games/input_location.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "ui/board.hpp"
#include "ui/dialog.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

AddGame::AddGame() : OkCancelDialog("AddGame") {}

void AddGame::layout(forms::Layout& l) {
    DialogFrame(l, "Add Game").bounds(3480, 3330, 5955, 2370);
    l.add(GName)
        .caption("What game would you like to add?")
        .bounds(0, 480, 3615, 375)
        .tabIndex(0)
        .font(look::kDialogFont);
    l.add(GameResponse).bounds(0, 840, 4935, 375).tabIndex(1).font(look::kDialogFont);
    AddOK(l, "Confirm Added Game").bounds(1560, 1560, 1215, 495).tabIndex(2);
    AddCancel(l).bounds(3120, 1560, 1215, 495).tabIndex(3);
}

void AddGame::OK_Click() {
    const std::string name = GameResponse->text();
    if (name.empty()) {
        forms::messageBox("Please enter a game name", 4112, "Add Game");
        GameResponse->setFocus();
        return;
    }
    std::optional<int> slot = FindFreeSlot(name);
    if (!slot) {
        // Buttons can still show games removed since the board was last
        // built; once they match the store, a slot may turn out free.
        RefreshButtonsFrom(1, name);
        slot = FindFreeSlot(name);
    }
    if (!slot) {
        // No slot to take the name: say so and keep the window with its
        // text, rather than asking for a location that would go nowhere.
        option::AddedGameName.write(name);
        ShowBoardFullMessage();
        GameResponse->setFocus();
        return;
    }
    // The name is remembered with the game, in one write: should the store
    // refuse it, no button shows a game that is not stored.
    WriteBatch batch;
    option::AddedGameName.write(batch, name);
    GameSlot(*slot).setCaption(batch, name);
    batch.commit();
    RefreshButtonsFrom(*slot, name);

    form<Input_Location>().load();
    unload();
}

std::optional<int> FindFreeSlot(const std::string& name) {
    if (GameSlot(1).isFree(name)) return 1;
    for (int n = 2; n <= kSlotCount; ++n) {
        if (GameButton(n)->caption() != CaptionPlaceholder(n)) continue;
        if (GameSlot(n).isFree(name)) return n;
    }
    return std::nullopt;
}

void RefreshButtonsFrom(int first, const std::string& name) {
    for (int n = first; n <= kSlotCount; ++n) {
        const forms::Ctl<forms::CommandButton> button = GameButton(n);
        button->setCaption(GameSlot(n).caption(name));
        button->setFontBold(true);
        button->setVisible(button->caption() != CaptionPlaceholder(n));
    }
}

}  // namespace brindlemoor
