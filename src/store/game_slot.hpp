#pragma once
// The game slot: slot N (1 to 63) is the main window's button CommandN and
// the settings section of the same name with eight keys. A slot without a
// game holds placeholders: Caption and Path equal to its own section name
// ("Command7"), Picture equal to "Picture7". Placeholders are compared
// exactly and case-sensitively: "command7", or "Command8" in slot 7, is the
// name of a game.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brindlemoor {

class WriteBatch;

inline constexpr int kSlotCount = 63;

// The keys of a slot's section, in the order in which its defaults are written.
namespace SlotKey {
inline constexpr std::string_view Caption = "Caption";
inline constexpr std::string_view Path = "Path";
inline constexpr std::string_view Picture = "Picture";
inline constexpr std::string_view FontBold = "FontBold";
inline constexpr std::string_view FontItalic = "FontItalic";
inline constexpr std::string_view FontName = "FontName";
inline constexpr std::string_view FontSize = "FontSize";
inline constexpr std::string_view BackgroundColor = "BackgroundColor";
}  // namespace SlotKey

inline constexpr std::array<std::string_view, 8> kSlotKeys = {
    SlotKey::Caption,    SlotKey::Path,     SlotKey::Picture,  SlotKey::FontBold,
    SlotKey::FontItalic, SlotKey::FontName, SlotKey::FontSize, SlotKey::BackgroundColor};

// These take a slot number from 1 to kSlotCount and throw std::out_of_range
// for any other.

// "CommandN": the slot's section and its button's name.
std::string SlotSection(int slot);
// Caption and Path of a slot without a game (or without a command line).
std::string CaptionPlaceholder(int slot);
std::string PathPlaceholder(int slot);
// "PictureN": Picture of a slot without a picture.
std::string PicturePlaceholder(int slot);

struct SlotValue {
    std::string_view key;
    std::string value;
};

// The eight values of an empty slot, in key order: CommandN, CommandN,
// PictureN, "True", "False", "MS Sans Serif", "8", "16777215" (white).
std::array<SlotValue, 8> SlotDefaults(int slot);
// Adds the slot's defaults to a batch, so that a slot is never left half reset.
void AddSlotDefaults(WriteBatch& batch, int slot);
// The same for the keys the store does not hold now: the first run's
// defaults, which keep whatever a slot already has.
void AddMissingSlotDefaults(WriteBatch& batch, int slot);

// A game's slot, read and written through one object: its keys, the kind
// each key's text stands for (game_slot.cpp) and an empty slot's values are
// given there only, and the text on disk is what it always was. What an
// absent key reads as is the caller's (the board gives its common dialog's
// values). Each read goes to the store; a ReadScope makes the reads of a
// whole build one snapshot.
class GameSlot {
public:
    // Throws std::out_of_range for a number outside 1 to kSlotCount.
    explicit GameSlot(int slot);
    int number() const { return slot_; }
    const std::string& section() const { return section_; }

    // A free slot holds no game: its stored Caption is its placeholder. An
    // absent Caption reads as `absentCaption`: by default the empty text, the
    // name of a game, so such a slot is not free.
    bool isFree(std::string_view absentCaption = "") const;
    // A pending slot holds a game's name but no command line yet: it is not
    // free while its Path is the placeholder (an absent Path counts as the
    // placeholder).
    bool isPending() const;

    // The game's name (absent, `absent`) and its command line (absent, empty).
    std::string caption(std::string_view absent = "") const;
    std::string path() const;
    // The picture's file name; `absent` when none is stored.
    std::string picture(std::string_view absent) const;
    // The font and the colour, each given the value an absent key stands
    // for; nullopt for stored text that does not convert, where the button
    // keeps what it shows.
    std::optional<bool> fontBold(bool absent) const;
    std::optional<bool> fontItalic(bool absent) const;
    std::string fontName(std::string_view absent) const;
    std::optional<double> fontSize(double absent) const;
    std::optional<std::uint32_t> color(std::uint32_t absent) const;

    void setCaption(WriteBatch& batch, std::string_view name) const;
    void setPath(std::string_view commandLine) const;
    void setPath(WriteBatch& batch, std::string_view commandLine) const;
    void setPicture(std::string_view file) const;
    // Back to the placeholder of a slot without a picture; gathered, as the
    // colour is, so that a change to several slots is stored whole or not.
    void removePicture(WriteBatch& batch) const;
    void setColor(WriteBatch& batch, std::uint32_t color) const;
    struct Font {
        std::string name;
        double size = 8;
        bool bold = false;
        bool italic = false;
    };
    // The four font keys in one transaction: a kill or a refusal part-way
    // leaves the old font whole, never a new style on the old face.
    void setFont(const Font& font) const;

private:
    int slot_;
    std::string section_;
};

}  // namespace brindlemoor
