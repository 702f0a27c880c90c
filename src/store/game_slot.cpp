/*
 * Gives each game slot's section and keys one place in code. The section name and placeholders
 * come from numbered(), the eight defaults from SlotDefaults, and every read or write goes through
 * an option bound to section and key, typed for the four keys whose text stands for a value. Reads
 * take the caller's value for an absent key. Writes either go straight to the store or join a
 * WriteBatch that the caller commits, except setFont, which commits its own.
 */
#include "store/game_slot.hpp"

#include <stdexcept>

#include "store/settings_store.hpp"
#include "store/stored_option.hpp"

namespace brindlemoor {

namespace {

// The range check sits here, so the constructor and every section or placeholder function reject 0
// or 64 before any name is built.
std::string numbered(std::string_view word, int slot) {
    if (slot < 1 || slot > kSlotCount) {
        throw std::out_of_range("game slot " + std::to_string(slot) + " is not between 1 and " +
                                std::to_string(kSlotCount));
    }
    return std::string(word) + std::to_string(slot);
}

// The four keys whose text stands for a value, each with its kind, given
// once; the other four keys hold plain text.
template <class Kind>
struct TypedKey {
    std::string_view name;
};
// The kind's Value type and text() decide how each key is read and written; fixing the kind here
// keeps a call site from pairing a key with the wrong kind.
constexpr TypedKey<stored::Boolean> kFontBold{SlotKey::FontBold};
constexpr TypedKey<stored::Boolean> kFontItalic{SlotKey::FontItalic};
constexpr TypedKey<stored::PointSize> kFontSize{SlotKey::FontSize};
constexpr TypedKey<stored::Color> kBackgroundColor{SlotKey::BackgroundColor};

// A key of the section, read and written through its kind.
template <class Kind>
TypedOption<Kind> in(std::string_view section, TypedKey<Kind> key) {
    // The kind comes from the key's template argument, so in(section, kFontSize) yields a
    // TypedOption<stored::PointSize> without naming it.
    return {section, key.name};
}
// A key given as plain string_view picks this overload and is read and written as raw text.
StoredOption in(std::string_view section, std::string_view key) { return {section, key}; }
// The text a value of the key is stored as.
template <class Kind>
std::string textOf(TypedKey<Kind>, typename Kind::Value value) {
    return Kind::text(value);
}

// An empty slot's font and colour: bold MS Sans Serif 8 on white.
constexpr bool kDefaultBold = true;
constexpr bool kDefaultItalic = false;
constexpr std::string_view kDefaultFontName = "MS Sans Serif";
constexpr double kDefaultFontSize = 8;
// 0x00FFFFFF is 16777215 in decimal, the text this default is stored as.
constexpr std::uint32_t kDefaultColor = 0x00FFFFFF;

}  // namespace

std::string SlotSection(int slot) { return numbered("Command", slot); }
// A slot without a game has a caption and path equal to its section name, so all three come from
// SlotSection.
std::string CaptionPlaceholder(int slot) { return SlotSection(slot); }
std::string PathPlaceholder(int slot) { return SlotSection(slot); }
std::string PicturePlaceholder(int slot) { return numbered("Picture", slot); }

std::array<SlotValue, 8> SlotDefaults(int slot) {
    return {{
        {SlotKey::Caption, CaptionPlaceholder(slot)},
        {SlotKey::Path, PathPlaceholder(slot)},
        {SlotKey::Picture, PicturePlaceholder(slot)},
        {SlotKey::FontBold, textOf(kFontBold, kDefaultBold)},
        {SlotKey::FontItalic, textOf(kFontItalic, kDefaultItalic)},
        {SlotKey::FontName, std::string(kDefaultFontName)},
        {SlotKey::FontSize, textOf(kFontSize, kDefaultFontSize)},
        {SlotKey::BackgroundColor, textOf(kBackgroundColor, kDefaultColor)},
    }};
}

void AddSlotDefaults(WriteBatch& batch, int slot) {
    const std::string section = SlotSection(slot);
    // The defaults are already text, so every key, the typed ones included, is written through the
    // plain overload.
    for (const SlotValue& value : SlotDefaults(slot)) in(section, value.key).write(batch, value.value);
}

void AddMissingSlotDefaults(WriteBatch& batch, int slot) {
    const std::string section = SlotSection(slot);
    // writeIfAbsent leaves keys that are present alone, so a slot with a game keeps it.
    for (const SlotValue& value : SlotDefaults(slot)) in(section, value.key).writeIfAbsent(batch, value.value);
}

GameSlot::GameSlot(int slot) : slot_(slot), section_(SlotSection(slot)) {}

bool GameSlot::isFree(std::string_view absentCaption) const {
    // Free only when the caption equals "CommandN" byte for byte; with the default empty
    // absentCaption, a slot with no Caption is not free.
    return caption(absentCaption) == CaptionPlaceholder(slot_);
}
bool GameSlot::isPending() const {
    // A missing Path reads as the placeholder, so a named slot with no Path is pending; a free
    // slot never is.
    return !isFree() && in(section_, SlotKey::Path).read(PathPlaceholder(slot_)) == PathPlaceholder(slot_);
}

std::string GameSlot::caption(std::string_view absent) const { return in(section_, SlotKey::Caption).read(absent); }
std::string GameSlot::path() const { return in(section_, SlotKey::Path).read(); }
std::string GameSlot::picture(std::string_view absent) const { return in(section_, SlotKey::Picture).read(absent); }
std::optional<bool> GameSlot::fontBold(bool absent) const { return in(section_, kFontBold).read(absent); }
std::optional<bool> GameSlot::fontItalic(bool absent) const { return in(section_, kFontItalic).read(absent); }
std::string GameSlot::fontName(std::string_view absent) const {
    return in(section_, SlotKey::FontName).read(absent);
}
std::optional<double> GameSlot::fontSize(double absent) const { return in(section_, kFontSize).read(absent); }
std::optional<std::uint32_t> GameSlot::color(std::uint32_t absent) const {
    return in(section_, kBackgroundColor).read(absent);
}

void GameSlot::setCaption(WriteBatch& batch, std::string_view name) const {
    in(section_, SlotKey::Caption).write(batch, name);
}
// Without a batch the write reaches the store by itself, outside any grouped change.
void GameSlot::setPath(std::string_view commandLine) const { in(section_, SlotKey::Path).write(commandLine); }
void GameSlot::setPath(WriteBatch& batch, std::string_view commandLine) const {
    in(section_, SlotKey::Path).write(batch, commandLine);
}
void GameSlot::setPicture(std::string_view file) const { in(section_, SlotKey::Picture).write(file); }
void GameSlot::removePicture(WriteBatch& batch) const {
    in(section_, SlotKey::Picture).write(batch, PicturePlaceholder(slot_));
}
void GameSlot::setColor(WriteBatch& batch, std::uint32_t color) const {
    in(section_, kBackgroundColor).write(batch, color);
}

void GameSlot::setFont(const Font& font) const {
    // All four font keys join one batch, and commit() runs only after every one of them has been
    // added.
    WriteBatch batch;
    in(section_, kFontBold).write(batch, font.bold);
    in(section_, kFontItalic).write(batch, font.italic);
    in(section_, SlotKey::FontName).write(batch, font.name);
    in(section_, kFontSize).write(batch, font.size);
    batch.commit();
}

}  // namespace brindlemoor
