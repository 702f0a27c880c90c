// Apply and OK of the colour dialog: the pending action carried out in the
// store, from which every build of the board restores it, and only then on
// the main window.
#include "appearance/change_color.hpp"
#include "appearance/error_trap.hpp"
#include "appearance/picture_file.hpp"
#include "store/game_slot.hpp"
#include "store/options.hpp"
#include "ui/board.hpp"
#include "ui/game_list.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

std::function<void()> BrindlemoorGameButtonChangeColor::CarryOut(std::optional<PendingColor> pending,
                                                                 WriteBatch& batch) {
    // Only once stored does the main window change; touching it then builds
    // the board anew if it was closed meanwhile.
    const forms::Color color = CommonDialog1->color();
    if (pending == PendingColor::RemovePicture) {
        option::BoardPicture.write(batch, "");
        return [] { BoardWindow().setPicture({}); };
    }
    if (pending == PendingColor::ButtonColor) {
        // The game named now, not when the colour was chosen.
        const std::vector<int> slots = ChosenSlots(GameColorResponse);
        for (int slot : slots) GameSlot(slot).setColor(batch, color);
        return [slots, color] {
            for (int slot : slots) GameButton(slot)->setBackColor(color);
        };
    }
    if (pending == PendingColor::WindowColor) {
        option::BoardColor.write(batch, color);
        return [color] { BoardWindow().setBackColor(color); };
    }
    if (pending == PendingColor::WindowPicture) {
        // Loaded before anything changes: a file that is no picture leaves
        // the window and the store as they were.
        const std::string file = CommonDialog1->fileName();
        forms::Picture picture = LoadPictureFile(file);
        option::BoardPicture.write(batch, file);
        return [picture = std::move(picture)] { BoardWindow().setPicture(picture); };
    }
    return [] {};
}

void BrindlemoorGameButtonChangeColor::Apply_Click() {
    try {
        WriteBatch batch;
        const std::function<void()> show = CarryOut(option::PendingColorAction.read(), batch);
        batch.commit();
        show();
    } catch (const PictureLoadFailed& failure) {
        SayPictureDoesNotLoad(*this, failure);
    }
    // Answered either way: a further Apply needs a further choice. A store
    // that refused the change has ended the click before this, with a
    // message: Apply stays for another try.
    unapplied_ = false;
    Apply->setEnabled(false);
}

void BrindlemoorGameButtonChangeColor::OK_Click() {
    // Only a choice of this opening is carried out: a value left pending by
    // an opening that ended with Cancel has nothing chosen behind it (no
    // file, the first colour), and doing it would wipe what is stored. It is
    // stored with the pending action cleared, in one write: should the store
    // refuse it, the window stays with the choice for another try.
    WriteBatch batch;
    std::function<void()> show = [] {};
    if (unapplied_) {
        try {
            show = CarryOut(option::PendingColorAction.read(), batch);
        } catch (const PictureLoadFailed& failure) {
            // The window stays open for another file, or Cancel.
            SayPictureDoesNotLoad(*this, failure);
            return;
        }
    }
    option::PendingColorAction.write(batch, PendingColor::Nothing);
    batch.commit();
    show();
    unload();
}

}  // namespace brindlemoor
