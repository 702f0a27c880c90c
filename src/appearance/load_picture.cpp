#include "appearance/load_picture.hpp"

#include "appearance/error_trap.hpp"
#include "appearance/picture_file.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "ui/board.hpp"
#include "ui/game_list.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {
constexpr const char* kPictureFilter =
    "Icons (*.ico)|*.ico|Pictures (*.bmp)|*.bmp|Icons and Pictures (*.bmp;*.ico)|*.bmp;*.ico";
}  // namespace

Load_Picture::Load_Picture() : GameListDialog("Load_Picture", "GNameLabel", "GamePictureResponse") {}

void Load_Picture::layout(forms::Layout& l) {
    DialogFrame(l, "Load Picture").bounds(3300, 2865, 6000, 2445);
    AddQuestion(l, "Please select the name of the game that you would like to add a icon or picture to?")
        .bounds(0, 480, 4575, 735)
        .tabIndex(0);
    AddGameList(l).bounds(0, 1080, 4695, 360).tabIndex(3);
    AddOK(l, "Confirm Game Picture").bounds(1560, 1680, 1215, 495).tabIndex(1);
    AddCancel(l).bounds(3120, 1680, 1215, 495).tabIndex(2);
    l.add(CommonDialog1);
}

void Load_Picture::OK_Click() {
    const bool done = TrapDialogErrors(*CommonDialog1, [this] {
        CommonDialog1->setFilter(kPictureFilter);
        ForEachChosenSlot([this](int slot) { PutPictureOnSlot(slot); });
    });
    // Stopped short, the window stays for another try or a Cancel.
    if (done) unload();
}

void Load_Picture::PutPictureOnSlot(int slot) {
    CommonDialog1->ShowOpen();
    // Taking the button loads the main window again if it was closed.
    forms::CommandButton& button = *GameButton(slot);
    forms::Picture picture;
    try {
        picture = LoadPictureFile(CommonDialog1->fileName());
    } catch (const PictureLoadFailed& failure) {
        // Said here, then the trap ends the walk with the window open.
        SayPictureDoesNotLoad(*this, failure);
        throw;
    }
    // The button shows the picture only once the store holds it: a refused
    // write ends the walk with the button as the next board build will show
    // it.
    GameSlot(slot).setPicture(CommonDialog1->fileName());
    button.setPicture(std::move(picture));
}

}  // namespace brindlemoor
