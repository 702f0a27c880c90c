#include "games/input_location.hpp"

#include "games/add_game_confirm.hpp"
#include "games/path_filename_browse_box.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "ui/dialog.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

Input_Location::Input_Location() : OkCancelDialog("Input_Location") {}

void Input_Location::layout(forms::Layout& l) {
    DialogFrame(l, "Game Path/Filename").bounds(3675, 3045, 5775, 2655);
    l.add(Game_Path)
        .caption("What is the Directory (Folder) and the FileName where the game is located? ")
        .bounds(120, 360, 5535, 615)
        .tabIndex(0)
        .font(look::kDialogFont);
    l.add(GameLocation).bounds(120, 960, 5055, 375).tabIndex(1).font(look::kDialogFont);
    AddOK(l, "Confirm Directory/Filename").bounds(600, 1920, 1215, 495).tabIndex(2);
    l.add(Browse)
        .caption("&Browse...")
        .toolTip("Find Directory/Filename")
        .bounds(3480, 1920, 1215, 495)
        .tabIndex(3)
        .onClick(&Input_Location::Browse_Click);
    AddCancel(l).bounds(2040, 1920, 1215, 495).tabIndex(4);
}

void Input_Location::OK_Click() {
    // Typed or browsed, the path is kept as the browse window's last one.
    // One write with the games' paths: should the store refuse it, no game
    // is left half given its program, this window stays for another try,
    // and no notice says the game was added.
    WriteBatch batch;
    form<PathFilenameBrowseBox>().LastPath().write(batch, GameLocation->text());
    AssignPendingPaths(batch, GameLocation->text());
    batch.commit();
    unload();
    form<AddGameConfirm>().load();
}

void Input_Location::Browse_Click() { form<PathFilenameBrowseBox>().load(); }

void AssignPendingPaths(WriteBatch& batch, const std::string& path) {
    for (int n = 1; n <= kSlotCount; ++n) {
        const GameSlot slot(n);
        if (slot.isPending()) slot.setPath(batch, path);
    }
}

}  // namespace brindlemoor
