#include "appearance/load_picture.hpp"

#include "app/brindlemoor.hpp"
#include "appearance/error_trap.hpp"
#include "appearance/picture_file.hpp"
#include "platform/pictures.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "ui/game_list.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {
constexpr const char* kPictureFilter =
    "Icons (*.ico)|*.ico|Pictures (*.bmp)|*.bmp|Icons and Pictures (*.bmp;*.ico)|*.bmp;*.ico";
}  // namespace

Load_Picture::Load_Picture() : forms::Form("Load_Picture") {}

void Load_Picture::layout(forms::Layout& l) {
    l.window()
        .caption("Load Picture")
        .dialogBorder(forms::BorderStyle::FixedSingle)
        .icon(platform::resource::programIcon)
        .bounds(3300, 2865, 6000, 2445);
    l.add<forms::Label>("GNameLabel")
        .caption("Please select the name of the game that you would like to add a icon or picture to?")
        .font("MS Sans Serif", 9.75).bounds(0, 480, 4575, 735).tabIndex(0);
    l.add<forms::ComboBox>("GamePictureResponse").font("MS Sans Serif", 9.75).bounds(0, 1080, 4695, 360).tabIndex(3);
    l.add<forms::CommandButton>("OK").caption("&OK").toolTip("Confirm Game Picture")
        .bounds(1560, 1680, 1215, 495).tabIndex(1).onClick(&Load_Picture::OK_Click);
    l.add<forms::CommandButton>("Cancel").caption("&Cancel").toolTip("Back to Brindlemoor")
        .bounds(3120, 1680, 1215, 495).tabIndex(2).onClick(&Load_Picture::Cancel_Click);
    l.add<forms::CommonDialog>("CommonDialog1");
}

void Load_Picture::onLoad() { FillGameList(*this, GamePictureResponse); }

void Load_Picture::OK_Click() {
    const bool done = TrapDialogErrors(*CommonDialog1, [this] {
        CommonDialog1->setFilter(kPictureFilter);
        MatchGameSlots(GamePictureResponse, [this](int slot) { PutPictureOnSlot(slot); });
    });
    // Stopped short, the window stays for another try or a Cancel.
    if (done) unload();
}

void Load_Picture::PutPictureOnSlot(int slot) {
    CommonDialog1->ShowOpen();
    // Taking the button loads the main window again if it was closed.
    forms::CommandButton& button = *form<Brindlemoor>().Command[slot];
    button.setPicture(LoadPictureFile(CommonDialog1->fileName()));
    WriteSetting(SlotSection(slot), SlotKey::Picture, CommonDialog1->fileName());
}

void Load_Picture::Cancel_Click() { unload(); }

}  // namespace brindlemoor
