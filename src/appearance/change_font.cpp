#include "appearance/change_font.hpp"

#include "appearance/error_trap.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "ui/board.hpp"
#include "ui/game_list.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

Change_Font::Change_Font() : GameListDialog("Change_Font", "FontLabel", "GameFontResponse") {}

void Change_Font::layout(forms::Layout& l) {
    DialogFrame(l, "Change Font").bounds(3210, 3150, 5835, 2685);
    AddOK(l, "Confirm Change Font").bounds(1440, 1920, 1215, 495).tabIndex(0);
    AddCancel(l).bounds(3000, 1920, 1215, 495).tabIndex(1);
    AddQuestion(l, "Please select the name of the game that you would like to change the font of?  ")
        .bounds(0, 480, 4335, 615)
        .tabIndex(2);
    AddGameList(l).bounds(0, 1080, 4455, 360).tabIndex(3);
    l.add(CommonDialog1);
}

void Change_Font::OK_Click() {
    TrapDialogErrors(*CommonDialog1, [this] { ForEachChosenSlot([this](int slot) { ChangeSlotFont(slot); }); });
    // Done or cancelled, the window closes. A store that refused the font
    // has ended the handler before this, with a message: the window stays
    // for another try.
    unload();
}

void Change_Font::ChangeSlotFont(int slot) {
    forms::CommonDialog& dialog = *CommonDialog1;
    // Taking the button loads the main window again if it was closed.
    forms::CommandButton& button = *GameButton(slot);
    // Fresh from the window's load the dialog holds no face yet: it opens on
    // the button's font. Later showings keep the last choice.
    if (dialog.fontName().empty()) {
        const forms::Font& current = button.font();
        dialog.setFontBold(current.bold);
        dialog.setFontItalic(current.italic);
        dialog.setFontName(current.name);
        dialog.setFontSize(current.size);
    }
    dialog.ShowFont();

    // The button shows the font only once it is stored, whole.
    GameSlot(slot).setFont({.name = dialog.fontName(),
                            .size = dialog.fontSize(),
                            .bold = dialog.fontBold(),
                            .italic = dialog.fontItalic()});

    // The button takes the size as the store holds it.
    button.setFontBold(dialog.fontBold());
    button.setFontItalic(dialog.fontItalic());
    button.setFontName(dialog.fontName());
    button.setFontSize(static_cast<float>(dialog.fontSize()));
}

}  // namespace brindlemoor
