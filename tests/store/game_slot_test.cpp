/*
 * These tests check the naming of a game slot (section Command<n>, picture placeholder Picture<n>,
 * for slots 1 to 63), the eight defaults in kSlotKeys order, and a reset that AddSlotDefaults
 * queues in a WriteBatch. They also check how stored caption and path decide whether a slot is
 * free or pending, and how GameSlot's typed reads and writes turn stored text into values and
 * back. Each test that touches the store first creates a testsupport::TempHome and writes through
 * WriteSetting or a WriteBatch before GameSlot reads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "support/temp_home.hpp"

namespace brindlemoor {
namespace {

// For a slot, the caption placeholder, the path placeholder and the section name are the same
// text.
TEST(GameSlot, NamesAndPlaceholders) {
    const struct {
        int slot;
        const char* section;
        const char* picture;
    } rows[] = {
        {1, "Command1", "Picture1"},
        {7, "Command7", "Picture7"},
        {10, "Command10", "Picture10"},
        {63, "Command63", "Picture63"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SlotSection(row.slot), row.section);
        EXPECT_EQ(CaptionPlaceholder(row.slot), row.section);
        EXPECT_EQ(PathPlaceholder(row.slot), row.section);
        EXPECT_EQ(PicturePlaceholder(row.slot), row.picture);
    }
    // 0, -1 and 64 all throw, so the valid slots run from 1 to 63.
    for (const int bad : {0, -1, 64}) {
        EXPECT_THROW(SlotSection(bad), std::out_of_range) << bad;
        EXPECT_THROW(PicturePlaceholder(bad), std::out_of_range) << bad;
    }
}

// The same index must give the listed key, kSlotKeys' key and the listed value, so kSlotKeys fixes
// the order of the defaults. Only the caption, path and picture defaults carry the slot's number.
TEST(GameSlot, DefaultsInKeyOrder) {
    const std::pair<const char*, const char*> expected[] = {
        {"Caption", "Command12"}, {"Path", "Command12"},           {"Picture", "Picture12"},
        {"FontBold", "True"},     {"FontItalic", "False"},         {"FontName", "MS Sans Serif"},
        {"FontSize", "8"},        {"BackgroundColor", "16777215"},
    };
    const auto defaults = SlotDefaults(12);
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        EXPECT_EQ(defaults[i].key, expected[i].first);
        EXPECT_EQ(defaults[i].key, kSlotKeys[i]);
        EXPECT_EQ(defaults[i].value, expected[i].second);
    }
}

// A removed game's slot gets all its defaults back, whatever it held.
TEST(GameSlot, AddSlotDefaultsResetsTheWholeSlot) {
    testsupport::TempHome home;
    const char* game[][2] = {{"Caption", "Maze"},   {"Path", "c:\\maze.exe"},  {"Picture", "c:\\maze.ico"},
                             {"FontBold", "False"}, {"FontItalic", "True"},    {"FontName", "Arial"},
                             {"FontSize", "12"},    {"BackgroundColor", "255"}};
    // Every one of the eight keys is given a value that differs from its default.
    for (const auto& [key, value] : game) WriteSetting("Command9", key, value);
    // A neighbouring slot is written so the test can show that the reset reaches only Command9.
    WriteSetting("Command8", "Caption", "Neighbour");

    WriteBatch batch;
    // AddSlotDefaults only queues the writes; nothing reaches the store before commit.
    AddSlotDefaults(batch, 9);
    batch.commit();

    for (const SlotValue& value : SlotDefaults(9)) {
        // With "absent" as the fallback, a key the reset did not write shows up as "absent" rather
        // than passing as empty text.
        EXPECT_EQ(ReadSetting("Command9", value.key, "absent"), value.value) << value.key;
    }
    EXPECT_EQ(ReadSetting("Command8", "Caption"), "Neighbour");
}

// In these rows a slot is free only when both caption and path hold its own placeholder. It is
// pending when the caption is anything else, the empty text or absence included, and the path is
// absent or still the placeholder.
TEST(GameSlot, FreeAndPendingSlots) {
    const struct {
        const char* caption;  // nullptr: absent
        const char* path;     // nullptr: absent
        bool free;
        bool pending;
    } rows[] = {
        {"Command7", "Command7", true, false},
        {"Maze", "Command7", false, true},
        {"Maze", "c:\\maze.exe", false, false},
        {"command7", "Command7", false, true},   // placeholders are case-sensitive
        {"Command8", "Command7", false, true},   // another slot's placeholder is a name
        {"", "Command7", false, true},           // a stored empty caption is a game
        {"Maze", nullptr, false, true},          // an absent path counts as none yet
        {nullptr, nullptr, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.caption ? row.caption : "(absent)") + " / " +
                     (row.path ? row.path : "(absent)"));
        // A fresh home for each row keeps one row's writes out of the next row's reads.
        testsupport::TempHome home;
        if (row.caption) WriteSetting("Command7", "Caption", row.caption);
        if (row.path) WriteSetting("Command7", "Path", row.path);
        EXPECT_EQ(GameSlot(7).isFree(), row.free);
        EXPECT_EQ(GameSlot(7).isPending(), row.pending);
    }
}

// What a slot's typed reads give: the stored value, the caller's value for
// an absent key, and nothing (the button keeps what it shows) for text that
// does not convert. Writes put back the text the old program wrote.
TEST(GameSlot, TypedReadsAndTheTextTheyWrite) {
    // The same text goes into FontBold, FontSize and BackgroundColor. "0" is false for bold and
    // gives nothing for size, because a size must be positive. "-1" is true for bold but gives
    // nothing for the unsigned color, although ToColor alone takes it.
    const struct {
        const char* stored;  // nullptr: absent
        std::optional<bool> bold;
        std::optional<double> size;
        std::optional<std::uint32_t> color;
    } rows[] = {
        {nullptr, true, 9.75, 0x00FF00u},  // the absent values given below
        {"0", false, std::nullopt, 0u},
        {"12", true, 12.0, 12u},
        {"junk", std::nullopt, std::nullopt, std::nullopt},
        {"-1", true, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "(absent)");
        testsupport::TempHome home;
        if (row.stored)
            for (const char* key : {"FontBold", "FontSize", "BackgroundColor"})
                WriteSetting("Command5", key, row.stored);
        const GameSlot slot(5);
        EXPECT_EQ(slot.fontBold(true), row.bold);
        EXPECT_EQ(slot.fontSize(9.75), row.size);
        EXPECT_EQ(slot.color(0x00FF00u), row.color);
    }
    // A slot number is checked when the GameSlot is built, just as SlotSection checks it.
    EXPECT_THROW(GameSlot(64), std::out_of_range);
}

TEST(GameSlot, WritesKeepTheTextOnDisk) {
    testsupport::TempHome home;
    const GameSlot slot(3);
    // setFont and setPicture take no batch, while setColor and removePicture write through the
    // batch committed below.
    slot.setFont({.name = "Arial", .size = 9.75, .bold = false, .italic = true});
    slot.setPicture("c:\\maze.ico");
    WriteBatch batch;
    slot.setColor(batch, 0x00FFFFFFu);
    // Removing the picture puts back the Picture3 placeholder in place of the path set just
    // before.
    slot.removePicture(batch);
    batch.commit();
    const std::pair<const char*, const char*> expected[] = {
        {"FontName", "Arial"},           {"FontSize", "9.75"},    {"FontBold", "False"}, {"FontItalic", "True"},
        {"BackgroundColor", "16777215"}, {"Picture", "Picture3"},
    };
    // A size of 9.75 is written as "9.75", bold false as "False", and color 0x00FFFFFF as
    // "16777215".
    for (const auto& [key, text] : expected) EXPECT_EQ(ReadSetting("Command3", key), text) << key;
}

}  // namespace
}  // namespace brindlemoor
