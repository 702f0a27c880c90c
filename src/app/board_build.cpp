// The first half of the main window's load step: the first run's defaults
// when the marker is missing, then each game button made to mirror its slot.
// Every value is read when it is applied, from the store as this build found
// it (onLoad reads through one ReadScope); nothing is kept past the build.
#include "app/brindlemoor.hpp"
#include "app/game_save.hpp"
#include "store/conversions.hpp"
#include "store/game_slot.hpp"
#include "store/options.hpp"
#include "store/settings_store.hpp"
#include "store/stored_values.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {
const char* booleanText(bool v) { return v ? "True" : "False"; }
}  // namespace

void Brindlemoor::FirstRunTest() {
    if (option::FirstRunMarker.read() != option::kFirstRunDone) {
        form<GameSave>().load();
        form<GameSave>().unload();
    }
}

void Brindlemoor::LoadSlotCaptions() {
    for (int n = 1; n <= kSlotCount; ++n) {
        const std::string section = SlotSection(n);
        forms::CommandButton& button = *Command[n];
        button.setCaption(ReadSetting(section, SlotKey::Caption, ""));
        button.setFontBold(true);
        if (button.caption() == section) {
            button.setVisible(false);
            continue;
        }
        button.setVisible(true);
        button.setToolTipText(ReadSetting(section, SlotKey::Caption, ""));

        const std::string picture = ReadSetting(section, SlotKey::Picture, CommonDialog1->fileName());
        if (picture == PicturePlaceholder(n)) continue;
        // A missing file or one that holds no picture keeps the layout's picture.
        if (auto shown = StoredPicture(picture)) button.setPicture(*shown);
    }
}

void Brindlemoor::LoadSlotFonts() {
    const forms::Font layoutFont = forms::Font{"MS Sans Serif", 8.25, false, false};
    for (int n = 1; n <= kSlotCount; ++n) {
        const std::string section = SlotSection(n);
        forms::CommandButton& button = *Command[n];

        auto bold = ToBoolean(ReadSetting(section, SlotKey::FontBold, booleanText(CommonDialog1->fontBold())));
        button.setFontBold(bold.value_or(layoutFont.bold));

        auto italic = ToBoolean(ReadSetting(section, SlotKey::FontItalic, booleanText(CommonDialog1->fontItalic())));
        button.setFontItalic(italic.value_or(layoutFont.italic));

        // An empty face name leaves the face the button has.
        const std::string name = ReadSetting(section, SlotKey::FontName, CommonDialog1->fontName());
        if (!name.empty()) button.setFontName(name);

        auto size =
            StoredPointSize(ReadSetting(section, SlotKey::FontSize, PointSizeText(CommonDialog1->fontSize())));
        button.setFontSize(size.value_or(layoutFont.size));
    }
}

void Brindlemoor::LoadSlotColors() {
    constexpr forms::Color kLayoutColor = 0x00FFFFFF;
    for (int n = 1; n <= kSlotCount; ++n) {
        const std::string text = ReadSetting(SlotSection(n), SlotKey::BackgroundColor,
                                             ColorText(static_cast<std::int32_t>(CommonDialog1->color())));
        Command[n]->setBackColor(StoredColor(text).value_or(kLayoutColor));
    }
}

}  // namespace brindlemoor
