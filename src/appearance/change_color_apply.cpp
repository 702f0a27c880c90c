// Apply and OK of the colour dialog: the pending action carried out on the
// main window and then in the store, from which every build of the board
// restores it.
#include "appearance/change_color.hpp"
#include "appearance/error_trap.hpp"
#include "appearance/picture_file.hpp"
#include "store/game_slot.hpp"
#include "store/options.hpp"
#include "ui/board.hpp"
#include "ui/game_list.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

void BrindlemoorGameButtonChangeColor::CarryOut(std::optional<PendingColor> pending) {
    // Each step touches the main window first, which builds the board anew
    // if it was closed meanwhile.
    if (pending == PendingColor::RemovePicture) {
        BoardWindow().setPicture({});
        option::BoardPicture.write("");
    } else if (pending == PendingColor::ButtonColor) {
        // The game named now, not when the colour was chosen.
        MatchGameSlots(GameColorResponse, [this](int slot) {
            GameButton(slot)->setBackColor(CommonDialog1->color());
            GameSlot(slot).setColor(CommonDialog1->color());
        });
    } else if (pending == PendingColor::WindowColor) {
        BoardWindow().setBackColor(CommonDialog1->color());
        option::BoardColor.write(CommonDialog1->color());
    } else if (pending == PendingColor::WindowPicture) {
        // Loaded before anything changes: a file that is no picture leaves
        // the window and the store as they were.
        const std::string file = CommonDialog1->fileName();
        forms::Picture picture = LoadPictureFile(file);
        BoardWindow().setPicture(std::move(picture));
        option::BoardPicture.write(file);
    }
}

void BrindlemoorGameButtonChangeColor::Apply_Click() {
    try {
        CarryOut(option::PendingColorAction.read());
    } catch (const PictureLoadFailed& failure) {
        SayPictureDoesNotLoad(*this, failure);
    }
    // Answered either way: a further Apply needs a further choice.
    unapplied_ = false;
    Apply->setEnabled(false);
}

void BrindlemoorGameButtonChangeColor::OK_Click() {
    // Only a choice of this opening is carried out: a value left pending by
    // an opening that ended with Cancel has nothing chosen behind it (no
    // file, the first colour), and doing it would wipe what is stored.
    if (unapplied_) {
        try {
            CarryOut(option::PendingColorAction.read());
        } catch (const PictureLoadFailed& failure) {
            // The window stays open for another file, or Cancel.
            SayPictureDoesNotLoad(*this, failure);
            return;
        }
    }
    unload();
    option::PendingColorAction.write(PendingColor::Nothing);
}

}  // namespace brindlemoor
