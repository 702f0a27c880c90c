// The first half of the main window's load step: the first run's defaults
// when the marker is missing, then each game button made to mirror its slot.
// Every value is read when it is applied, from the store as this build found
// it (onLoad reads through one ReadScope); nothing is kept past the build.
#include "app/brindlemoor.hpp"
#include "app/game_save.hpp"
#include "platform/pictures.hpp"
#include "store/game_slot.hpp"
#include "store/options.hpp"
#include "store/stored_values.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

void Brindlemoor::FirstRunTest() {
    if (option::FirstRunMarker.read() != option::kFirstRunDone) {
        form<GameSave>().load();
        form<GameSave>().unload();
    }
}

void Brindlemoor::LoadSlotCaptions() {
    for (int n = 1; n <= kSlotCount; ++n) {
        const GameSlot slot(n);
        forms::CommandButton& button = *Command[n];
        button.setCaption(slot.caption());
        button.setFontBold(true);
        if (button.caption() == CaptionPlaceholder(n)) {
            button.setVisible(false);
            continue;
        }
        button.setVisible(true);
        button.setToolTipText(slot.caption());

        const std::string picture = slot.picture(CommonDialog1->fileName());
        if (picture == PicturePlaceholder(n)) continue;
        // A missing file or one that holds no picture keeps the layout's picture.
        ShowStoredPicture(n, picture);
    }
}

void Brindlemoor::ShowStoredPicture(int slot, std::string_view fileName) {
    const std::optional<ShownPicture> shown = StoredPicture(fileName);
    if (!shown) return;
    forms::Picture replaced = PictureAt(slot);
    SetPictureAt(slot, shown->picture);
    if (!shown->judged) unjudged_.push_back({slot, shown->picture, std::move(replaced)});
}

forms::Picture Brindlemoor::PictureAt(int slot) { return slot == 0 ? picture() : Command[slot]->picture(); }

void Brindlemoor::SetPictureAt(int slot, forms::Picture picture) {
    if (slot == 0) setPicture(std::move(picture));
    else Command[slot]->setPicture(std::move(picture));
}

void Brindlemoor::onPicturesJudged() {
    std::erase_if(unjudged_, [this](const UnjudgedPicture& u) {
        // Put there since by Load Picture or Remove Picture: theirs to say.
        if (PictureAt(u.slot) != u.file) return true;
        const platform::PictureProbe now = platform::glancePicture(u.file);
        if (!now.judged) return false;
        if (!now.source) SetPictureAt(u.slot, u.replaced);
        return true;
    });
}

void Brindlemoor::LoadSlotFonts() {
    const forms::Font layoutFont = forms::Font{"MS Sans Serif", 8.25, false, false};
    for (int n = 1; n <= kSlotCount; ++n) {
        const GameSlot slot(n);
        forms::CommandButton& button = *Command[n];
        button.setFontBold(slot.fontBold(CommonDialog1->fontBold()).value_or(layoutFont.bold));
        button.setFontItalic(slot.fontItalic(CommonDialog1->fontItalic()).value_or(layoutFont.italic));
        // An empty face name leaves the face the button has.
        const std::string name = slot.fontName(CommonDialog1->fontName());
        if (!name.empty()) button.setFontName(name);
        button.setFontSize(slot.fontSize(CommonDialog1->fontSize()).value_or(layoutFont.size));
    }
}

void Brindlemoor::LoadSlotColors() {
    constexpr forms::Color kLayoutColor = 0x00FFFFFF;
    for (int n = 1; n <= kSlotCount; ++n) {
        Command[n]->setBackColor(GameSlot(n).color(CommonDialog1->color()).value_or(kLayoutColor));
    }
}

}  // namespace brindlemoor
