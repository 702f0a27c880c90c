#include "store/game_slot.hpp"

#include <stdexcept>

#include "store/settings_store.hpp"

namespace brindlemoor {

namespace {

std::string numbered(std::string_view word, int slot) {
    if (slot < 1 || slot > kSlotCount) {
        throw std::out_of_range("game slot " + std::to_string(slot) + " is not between 1 and " +
                                std::to_string(kSlotCount));
    }
    return std::string(word) + std::to_string(slot);
}

}  // namespace

std::string SlotSection(int slot) { return numbered("Command", slot); }
std::string CaptionPlaceholder(int slot) { return SlotSection(slot); }
std::string PathPlaceholder(int slot) { return SlotSection(slot); }
std::string PicturePlaceholder(int slot) { return numbered("Picture", slot); }

std::array<SlotValue, 8> SlotDefaults(int slot) {
    return {{
        {SlotKey::Caption, CaptionPlaceholder(slot)},
        {SlotKey::Path, PathPlaceholder(slot)},
        {SlotKey::Picture, PicturePlaceholder(slot)},
        {SlotKey::FontBold, "True"},
        {SlotKey::FontItalic, "False"},
        {SlotKey::FontName, "MS Sans Serif"},
        {SlotKey::FontSize, "8"},
        {SlotKey::BackgroundColor, "16777215"},
    }};
}

void AddSlotDefaults(WriteBatch& batch, int slot) {
    const std::string section = SlotSection(slot);
    for (const SlotValue& value : SlotDefaults(slot)) batch.add(section, value.key, value.value);
}

bool IsFreeSlot(int slot) { return ReadSetting(SlotSection(slot), SlotKey::Caption) == CaptionPlaceholder(slot); }

bool IsPendingSlot(int slot) {
    const std::string section = SlotSection(slot);
    return ReadSetting(section, SlotKey::Caption) != CaptionPlaceholder(slot) &&
           ReadSetting(section, SlotKey::Path, PathPlaceholder(slot)) == PathPlaceholder(slot);
}

}  // namespace brindlemoor
