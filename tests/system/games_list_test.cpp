// The game list of the game-choosing dialogs: filled from the buttons that
// are visible, with the names from the store; a choice matched against the
// store alone.
#include <vector>

#include "games/remove_game.hpp"
#include "system_fixture.hpp"
#include "ui/game_list.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::SlotSection;
using brindlemoor::WriteSetting;

// One row of the game-list table: slots put on the board before it is built, store edits and
// hidden buttons made after it, and what the dialog's Response box must then hold.
struct ListCase {
    const char* name;
    std::vector<std::pair<int, std::string>> games;         // on the board when it was built
    std::vector<std::pair<int, std::string>> storedLater;   // Captions written since, the board not rebuilt
    std::vector<int> hiddenLater;                           // buttons hidden since (a removal)
    // The expected list entries in order; in these rows they follow slot order, keep duplicates,
    // and include only buttons still visible.
    std::vector<std::string> items;
    // The expected edit text: in these rows it is slot 1's stored name when button 1 is visible,
    // and empty otherwise.
    std::string text;
};

// clang-format off
const ListCase kListCases[] = {
    {"Button1HiddenLeavesTheTextEmpty", {{2, "Chess"}, {5, "Maze"}}, {}, {}, {"Chess", "Maze"}, ""},
    {"Slot1GivesTheText", {{1, "Maze"}, {4, "Chess"}}, {}, {}, {"Maze", "Chess"}, "Maze"},
    {"DuplicatesKeptUnsorted", {{3, "Maze"}, {4, "Chess"}, {9, "Maze"}}, {}, {}, {"Maze", "Chess", "Maze"}, ""},
    {"EmptyBoard", {}, {}, {}, {}, ""},
    {"NamesComeFromTheStore", {{1, "Maze"}, {2, "Chess"}}, {{1, "Maze II"}, {2, "Command2"}}, {}, {"Maze II", "Command2"}, "Maze II"},
    {"HiddenButtonsAreLeftOut", {{1, "Maze"}, {2, "Chess"}}, {{7, "Added meanwhile"}}, {1}, {"Chess"}, ""},
};
// clang-format on

class GameList : public SystemTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(GameList, ListsTheVisibleButtonsByTheirStoredNames) {
    firstRunDone();
    for (const auto& [n, name] : GetParam().games) putGame(n, name, "game");
    forms::dispatch([] { brindlemoor::ShowBoard(); });
    // Only the store changes here, so the board's captions keep their old names; a list showing
    // the new names proves they were read from the store.
    for (const auto& [n, name] : GetParam().storedLater) WriteSetting(SlotSection(n), "Caption", name);
    // Hiding a button without rebuilding stands in for a removal; in HiddenButtonsAreLeftOut the
    // caption written for slot 7 stays out because its button was never made visible.
    for (int n : GetParam().hiddenLater) board().Command[n]->setVisible(false);

    forms::dispatch([] { form<brindlemoor::Remove_Game>().load(); });
    auto& dialog = form<brindlemoor::Remove_Game>();
    EXPECT_TRUE(dialog.isShown());
    EXPECT_EQ(dialog.Response->items(), GetParam().items);
    EXPECT_EQ(dialog.Response->text(), GetParam().text);
    // No entry is selected, even when the text equals one of the items.
    EXPECT_EQ(dialog.Response->listIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameList, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of the match table: slots to fill, slots whose section is then deleted, buttons hidden
// on the built board, the text typed into Response, and the slots expected, in callback order.
struct MatchCase {
    const char* name;
    std::vector<std::pair<int, std::string>> games;
    std::vector<int> captionAbsent;
    std::vector<int> hidden;          // buttons hidden before the match
    std::string text;
    std::vector<int> matched;
};

// clang-format off
const MatchCase kMatchCases[] = {
    {"ExactNameEverySlotLowestFirst", {{9, "Maze"}, {3, "Maze"}, {4, "Chess"}}, {}, {}, "Maze", {3, 9}},
    {"CaseDiffers", {{3, "Maze"}}, {}, {}, "maze", {}},
    {"TrailingBlank", {{3, "Maze"}}, {}, {}, "Maze ", {}},
    {"VisibilityIgnored", {{3, "Maze"}}, {}, {3}, "Maze", {3}},
    {"FreeSlotsPlaceholder", {}, {}, {}, "Command5", {5}},
    {"EmptyTextMatchesNothingWhileEveryCaptionIsStored", {{3, "Maze"}}, {}, {}, "", {}},
    {"EmptyTextMatchesAnAbsentCaption", {{3, "Maze"}}, {8}, {}, "", {8}},
};
// clang-format on

class SlotMatch : public SystemTest, public ::testing::WithParamInterface<MatchCase> {};

// The rows show the match rules: the name must equal the text exactly (case and trailing blanks
// count), slots come lowest first whatever order they were put in, hidden buttons still match, and
// an empty text matches only a slot with no stored caption.
TEST_P(SlotMatch, ActsOnEverySlotWhoseStoredNameEqualsTheText) {
    firstRunDone();
    for (const auto& [n, name] : GetParam().games) putGame(n, name, "game");
    // Deleting the whole section leaves the slot with no Caption at all, which
    // EmptyTextMatchesAnAbsentCaption relies on.
    for (int n : GetParam().captionAbsent) brindlemoor::DeleteSection(SlotSection(n));
    forms::dispatch([] { brindlemoor::ShowBoard(); });
    for (int n : GetParam().hidden) board().Command[n]->setVisible(false);
    auto& dialog = form<brindlemoor::Remove_Game>();
    forms::dispatch([&] { dialog.load(); });
    forms::gesture::changeText(dialog, "Response", GetParam().text);

    std::vector<int> seen;
    // The callback is given each matching slot number, one call per slot.
    brindlemoor::MatchGameSlots(dialog.Response, [&](int n) { seen.push_back(n); });
    EXPECT_EQ(seen, GetParam().matched);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlotMatch, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemTest, MatchSkipsSlotsThatFailTheDialogsOwnCondition) {
    firstRunDone();
    putGame(3, "Maze", "game");
    putGame(6, "Maze", "game");
    auto& dialog = form<brindlemoor::Remove_Game>();
    forms::dispatch([&] { dialog.load(); });
    forms::gesture::changeText(dialog, "Response", "Maze");
    std::vector<int> seen;
    // The third argument is a filter on slot numbers: slots 3 and 6 both hold Maze, but the filter
    // turns 3 away, so only 6 is given.
    brindlemoor::MatchGameSlots(dialog.Response, [&](int n) { seen.push_back(n); }, [](int n) { return n != 3; });
    EXPECT_EQ(seen, std::vector<int>{6});
}

}  // namespace
}  // namespace systemtest
