#include "store/game_slot.hpp"

#include <charconv>
#include <stdexcept>

#include "store/conversions.hpp"
#include "store/settings_store.hpp"
#include "store/stored_values.hpp"

namespace brindlemoor {

namespace {

std::string numbered(std::string_view word, int slot) {
    if (slot < 1 || slot > kSlotCount) {
        throw std::out_of_range("game slot " + std::to_string(slot) + " is not between 1 and " +
                                std::to_string(kSlotCount));
    }
    return std::string(word) + std::to_string(slot);
}

// A font size as the old runtime stored its single-precision sizes: 9.75
// stays "9.75", a size from a dialog's arithmetic loses the digits a
// single cannot hold.
std::string singleSizeText(double size) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(size), std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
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

GameSlot::GameSlot(int slot) : slot_(slot), section_(SlotSection(slot)) {}

std::string GameSlot::caption(std::string_view absent) const {
    return ReadSetting(section_, SlotKey::Caption, absent);
}
std::string GameSlot::path() const { return ReadSetting(section_, SlotKey::Path, ""); }
std::string GameSlot::picture(std::string_view absent) const {
    return ReadSetting(section_, SlotKey::Picture, absent);
}
std::optional<bool> GameSlot::fontBold(bool absent) const {
    return ToBoolean(ReadSetting(section_, SlotKey::FontBold, BooleanText(absent)));
}
std::optional<bool> GameSlot::fontItalic(bool absent) const {
    return ToBoolean(ReadSetting(section_, SlotKey::FontItalic, BooleanText(absent)));
}
std::string GameSlot::fontName(std::string_view absent) const {
    return ReadSetting(section_, SlotKey::FontName, absent);
}
std::optional<double> GameSlot::fontSize(double absent) const {
    return StoredPointSize(ReadSetting(section_, SlotKey::FontSize, PointSizeText(absent)));
}
std::optional<std::uint32_t> GameSlot::color(std::uint32_t absent) const {
    return StoredColor(
        ReadSetting(section_, SlotKey::BackgroundColor, ColorText(static_cast<std::int32_t>(absent))));
}

void GameSlot::setCaption(WriteBatch& batch, std::string_view name) const {
    batch.add(section_, SlotKey::Caption, name);
}
void GameSlot::setPath(std::string_view commandLine) const { WriteSetting(section_, SlotKey::Path, commandLine); }
void GameSlot::setPath(WriteBatch& batch, std::string_view commandLine) const {
    batch.add(section_, SlotKey::Path, commandLine);
}
void GameSlot::setPicture(std::string_view file) const { WriteSetting(section_, SlotKey::Picture, file); }
void GameSlot::removePicture(WriteBatch& batch) const {
    batch.add(section_, SlotKey::Picture, PicturePlaceholder(slot_));
}
void GameSlot::setColor(WriteBatch& batch, std::uint32_t color) const {
    batch.add(section_, SlotKey::BackgroundColor, ColorText(static_cast<std::int32_t>(color)));
}

void GameSlot::setFont(const Font& font) const {
    WriteBatch batch;
    batch.add(section_, SlotKey::FontBold, BooleanText(font.bold));
    batch.add(section_, SlotKey::FontItalic, BooleanText(font.italic));
    batch.add(section_, SlotKey::FontName, font.name);
    batch.add(section_, SlotKey::FontSize, singleSizeText(font.size));
    batch.commit();
}

}  // namespace brindlemoor
