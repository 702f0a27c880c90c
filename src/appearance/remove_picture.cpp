#include "appearance/remove_picture.hpp"

#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "ui/board.hpp"
#include "ui/game_list.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

Remove_Picture::Remove_Picture() : GameListDialog("Remove_Picture", "RemoveLabel", "RemovePictureResponse") {}

void Remove_Picture::layout(forms::Layout& l) {
    DialogFrame(l, "Remove Picture").bounds(3300, 2865, 6120, 2490);
    AddQuestion(l, "Please select the game of the picture that you would like to remove?")
        .bounds(0, 480, 4095, 615)
        .tabIndex(0);
    AddGameList(l).bounds(0, 1080, 4215, 360).tabIndex(3);
    AddOK(l, "Confirm Removed Picture").bounds(1560, 1680, 1215, 495).tabIndex(1);
    AddCancel(l).bounds(3120, 1680, 1215, 495).tabIndex(2);
}

void Remove_Picture::OK_Click() {
    // Every slot of the name in one write, and the buttons only once it is
    // stored: a store that refuses it is reported like any failure no one
    // traps, with nothing changed and the window kept for another try.
    const std::vector<int> slots = ChosenSlots();
    WriteBatch batch;
    for (int slot : slots) GameSlot(slot).removePicture(batch);
    batch.commit();
    for (int slot : slots) GameButton(slot)->setPicture(forms::Picture{});
    unload();
}

}  // namespace brindlemoor
