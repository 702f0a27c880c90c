#include "appearance/remove_picture.hpp"

#include "app/brindlemoor.hpp"
#include "platform/pictures.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "ui/game_list.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

Remove_Picture::Remove_Picture() : forms::Form("Remove_Picture") {}

void Remove_Picture::layout(forms::Layout& l) {
    l.window()
        .caption("Remove Picture")
        .dialogBorder(forms::BorderStyle::FixedSingle)
        .icon(platform::resource::programIcon)
        .bounds(3300, 2865, 6120, 2490);
    l.add<forms::Label>("RemoveLabel")
        .caption("Please select the game of the picture that you would like to remove?")
        .font("MS Sans Serif", 9.75).bounds(0, 480, 4095, 615).tabIndex(0);
    l.add<forms::ComboBox>("RemovePictureResponse").font("MS Sans Serif", 9.75).bounds(0, 1080, 4215, 360).tabIndex(3);
    l.add<forms::CommandButton>("OK").caption("&OK").toolTip("Confirm Removed Picture")
        .bounds(1560, 1680, 1215, 495).tabIndex(1).onClick(&Remove_Picture::OK_Click);
    l.add<forms::CommandButton>("Cancel").caption("&Cancel").toolTip("Back to Brindlemoor")
        .bounds(3120, 1680, 1215, 495).tabIndex(2).onClick(&Remove_Picture::Cancel_Click);
}

void Remove_Picture::onLoad() { FillGameList(*this, RemovePictureResponse); }

void Remove_Picture::OK_Click() {
    // Each slot is finished, button then store, before the next is tested. A
    // store that refuses a write stops the walk and is reported like any
    // failure no one traps; the slots before it stay done.
    MatchGameSlots(RemovePictureResponse, [](int slot) {
        form<Brindlemoor>().Command[slot]->setPicture(forms::Picture{});
        WriteSetting(SlotSection(slot), SlotKey::Picture, PicturePlaceholder(slot));
    });
    unload();
}

void Remove_Picture::Cancel_Click() { unload(); }

}  // namespace brindlemoor
