// New Game's name: which slot receives it, what the buttons show after it,
// and what happens when no slot is free.
#include <algorithm>
#include <vector>

#include "games/add_game.hpp"
#include "games/input_location.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::SlotSection;

// gameName and gamePath give each slot distinct contents, so a slot's expected caption can be
// rebuilt from its number alone.
std::string gameName(int n) { return "Game " + std::to_string(n); }
std::string gamePath(int n) { return "c:\\games\\g" + std::to_string(n) + ".exe"; }

struct ButtonAfter {
    int slot;
    std::string caption;
    bool visible;
};

// One free-slot scenario. Example: NoSlotFreeUntilTheButtonsMatchTheStore has only slot 63 free in
// the store, while button 63 shows Former and button 20 shows Stale. Slot 63 receives Maze, button
// 20 is rebuilt to Game 20, and updatedFrom 1 expects every button bold.
struct FreeSlotCase {
    const char* name;
    std::vector<int> freeInStore;              // every other slot holds "Game N"
    std::vector<int> captionAbsent;            // slots whose Caption key is missing
    std::vector<std::pair<int, std::string>> staleButtons;  // captions left on buttons since the last build
    std::string typed;
    // Dereferenced whenever updatedFrom is 0. Compared with n below, it matches only when it holds
    // n.
    std::optional<int> receiver;               // the slot whose Caption becomes the name
    std::vector<ButtonAfter> buttons;
    int updatedFrom = 0;                       // the first button updated; 0: the receiver
};

// clang-format off
const FreeSlotCase kFreeSlotCases[] = {
    {"Slot1JudgedByTheStoreAlone", {1, 5}, {}, {{1, "Former"}}, "Maze", 1,
     {{1, "Maze", true}, {5, "Command5", false}}},
    {"LowestFreeSlotAndButtonsBelowItUntouched", {3, 7}, {}, {{2, "Left alone"}}, "Maze", 3,
     {{2, "Left alone", true}, {3, "Maze", true}, {7, "Command7", false}, {8, gameName(8), true}}},
    {"StaleCaptionBelowTheNewSlotIsPassedOverAndKept", {2, 5}, {}, {{2, "Removed"}}, "Maze", 5,
     {{2, "Removed", false}, {5, "Maze", true}}},
    {"StaleCaptionAboveTheNewSlotGetsItsPlaceholderBack", {4, 6}, {}, {{6, "Removed"}}, "Maze", 4,
     {{4, "Maze", true}, {6, "Command6", false}}},
    {"PlaceholderButtonOverAStoredGameIsNotFree", {9}, {}, {{5, "Command5"}}, "Maze", 9,
     {{5, "Command5", true}, {9, "Maze", true}}},
    {"NoSlotFreeUntilTheButtonsMatchTheStore", {63}, {}, {{63, "Former"}, {20, "Stale"}}, "Maze", 63,
     {{20, gameName(20), true}, {63, "Maze", true}}, 1},
    {"NameThatIsItsSlotsPlaceholderStaysHidden", {4}, {}, {}, "Command4", 4,
     {{4, "Command4", false}}},
    {"PlaceholderInOtherCaseIsAName", {4}, {}, {}, "command4", 4,
     {{4, "command4", true}}},
    {"AnotherSlotsPlaceholderIsAName", {4}, {}, {}, "Command5", 4,
     {{4, "Command5", true}}},
    {"BlanksAreKept", {2}, {}, {}, "   ", 2,
     {{2, "   ", true}}},
    {"AbsentCaptionsReadAsTheTypedName", {3}, {1, 8}, {}, "Maze", 3,
     {{3, "Maze", true}, {8, "Maze", true}}},
    {"AbsentSlot1CaptionIsFreeOnlyForItsPlaceholder", {3}, {1}, {}, "Command1", 1,
     {{1, "Command1", false}}},
};
// clang-format on

class FreeSlot : public SystemTest, public ::testing::WithParamInterface<FreeSlotCase> {
protected:
    void SetUp() override {
        firstRunDone();
        const FreeSlotCase& c = GetParam();
        // Slots not listed as free get Game N and its path. Every slot, free or not, gets FontBold
        // False.
        for (int n = 1; n <= brindlemoor::kSlotCount; ++n) {
            if (std::find(c.freeInStore.begin(), c.freeInStore.end(), n) == c.freeInStore.end())
                putGame(n, gameName(n), gamePath(n));
            // Every slot's stored font is plain, so that the bold the update
            // forces shows.
            brindlemoor::WriteSetting(SlotSection(n), "FontBold", "False");
        }
        // Deleting the section and writing back only Path and FontBold leaves the slot with its
        // path but no Caption key.
        for (int n : c.captionAbsent) {
            const std::string path = ReadSetting(SlotSection(n), "Path", "");
            brindlemoor::DeleteSection(SlotSection(n));
            brindlemoor::WriteSetting(SlotSection(n), "Path", path);
            brindlemoor::WriteSetting(SlotSection(n), "FontBold", "False");
        }
        // The board is built before staleButtons are applied, so those buttons disagree with the
        // store the way a board left over from earlier edits would.
        forms::dispatch([] { brindlemoor::ShowBoard(); });
        for (const auto& [n, caption] : c.staleButtons) board().Command[n]->setCaption(caption);
        // The snapshot is taken after all setup, with <absent> standing for a missing key. Every
        // slot but the receiver must read back exactly this, absence included.
        for (int n = 1; n <= brindlemoor::kSlotCount; ++n) {
            captions.push_back(ReadSetting(SlotSection(n), "Caption", "<absent>"));
            paths.push_back(ReadSetting(SlotSection(n), "Path", "<absent>"));
        }
    }
    std::vector<std::string> captions, paths;
};

TEST_P(FreeSlot, NameGoesToTheLowestFreeSlotAndTheButtonsFollowTheStore) {
    const FreeSlotCase& c = GetParam();
    forms::dispatch([] { form<brindlemoor::AddGame>().load(); });
    forms::gesture::changeText(form<brindlemoor::AddGame>().GameResponse, c.typed);
    forms::gesture::click(form<brindlemoor::AddGame>().OK);

    EXPECT_TRUE(rt.boxes().empty());
    EXPECT_EQ(ReadSetting("GameName", "Response", ""), c.typed);
    for (int n = 1; n <= brindlemoor::kSlotCount; ++n) {
        // Example: in BlanksAreKept the receiver is 2, so slot 2 must read three blanks and every
        // other slot its snapshot caption.
        const std::string expected = n == c.receiver ? c.typed : captions[static_cast<size_t>(n - 1)];
        EXPECT_EQ(ReadSetting(SlotSection(n), "Caption", "<absent>"), expected) << "slot " << n;
        // Only the Caption is given: no path changes here.
        EXPECT_EQ(ReadSetting(SlotSection(n), "Path", "<absent>"), paths[static_cast<size_t>(n - 1)])
            << "slot " << n;
    }
    for (const ButtonAfter& b : c.buttons) {
        EXPECT_EQ(board().Command[b.slot]->caption(), b.caption) << "button " << b.slot;
        EXPECT_EQ(board().Command[b.slot]->visible(), b.visible) << "button " << b.slot;
    }
    // The update makes every button it reaches bold, whatever the store
    // says, and leaves the ones below as the board build made them.
    const int updatedFrom = c.updatedFrom ? c.updatedFrom : *c.receiver;
    for (int n = 1; n <= brindlemoor::kSlotCount; ++n)
        EXPECT_EQ(board().Command[n]->font().bold, n >= updatedFrom) << "button " << n;
    EXPECT_FALSE(form<brindlemoor::AddGame>().isLoaded());
    // An accepted name hands on to the location window, while New Game itself unloads.
    EXPECT_TRUE(form<brindlemoor::Input_Location>().isShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeSlot, ::testing::ValuesIn(kFreeSlotCases),
                         [](const auto& info) { return std::string(info.param.name); });

class AddGameName : public SystemTest {
protected:
    void SetUp() override {
        firstRunDone();
        forms::dispatch([] { brindlemoor::ShowBoard(); });
        forms::dispatch([] { form<brindlemoor::AddGame>().load(); });
    }
    brindlemoor::AddGame& dialog() { return form<brindlemoor::AddGame>(); }
    void type(const std::string& text) { forms::gesture::changeText(dialog().GameResponse, text); }
    void ok() { forms::gesture::click(dialog().OK); }
};

// OK with the text box untouched brings one box. The dialog stays open with the focus back in the
// name box.
TEST_F(AddGameName, EmptyNameIsRefusedAndNothingIsWritten) {
    ok();
    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_EQ(rt.boxes()[0].text, "Please enter a game name");
    EXPECT_EQ(rt.boxes()[0].title, "Add Game");
    EXPECT_EQ(rt.boxes()[0].style, 4112);
    EXPECT_TRUE(dialog().isShown());
    EXPECT_TRUE(dialog().GameResponse->hasFocus());
    EXPECT_EQ(ReadSetting("GameName", "Response", "<absent>"), "<absent>");
    // Slot 1 still reads its first-run caption Command1, so the empty name reached no slot.
    EXPECT_EQ(ReadSetting("Command1", "Caption", ""), "Command1");
    EXPECT_FALSE(form<brindlemoor::Input_Location>().isLoaded());
}

TEST_F(AddGameName, FullBoardKeepsTheNameAndOpensNothing) {
    // putGame runs after SetUp's ShowBoard, so only the store fills; the buttons still show the
    // first run's board.
    for (int n = 1; n <= brindlemoor::kSlotCount; ++n) putGame(n, gameName(n), gamePath(n));
    // The board shows the slots as they were when it was built: button 63
    // hidden, so New Game let the window open, and button 10 stale.
    board().Command[10]->setCaption("Stale");
    type("Maze");
    ok();
    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_EQ(rt.boxes()[0].text, "The maximum number of games have been added, please remove a game");
    EXPECT_EQ(rt.boxes()[0].title, "Maximum Number of Games");
    EXPECT_EQ(rt.boxes()[0].style, 4160);
    for (int n = 1; n <= brindlemoor::kSlotCount; ++n)
        EXPECT_EQ(ReadSetting(SlotSection(n), "Caption", ""), gameName(n)) << "slot " << n;
    // The typed name is saved under GameName Response even though no slot took it.
    EXPECT_EQ(ReadSetting("GameName", "Response", ""), "Maze");
    // The buttons were brought into line with the store before the second look.
    EXPECT_EQ(board().Command[10]->caption(), gameName(10));
    EXPECT_TRUE(board().Command[63]->visible());
    EXPECT_FALSE(form<brindlemoor::Input_Location>().isLoaded());
    EXPECT_TRUE(dialog().isShown());
    // The dialog keeps the typed text rather than clearing it.
    EXPECT_EQ(dialog().GameResponse->text(), "Maze");
    EXPECT_TRUE(rt.errorBoxes().empty());
}

TEST_F(AddGameName, CancelWritesNothingAndTheNextOpeningIsEmpty) {
    type("Maze");
    forms::gesture::click(dialog().Cancel);
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_EQ(ReadSetting("GameName", "Response", "<absent>"), "<absent>");
    // Reloading after Cancel must show an empty box: nothing from the closed dialog's text carries
    // over.
    forms::dispatch([this] { dialog().load(); });
    EXPECT_EQ(dialog().GameResponse->text(), "");
}

TEST_F(AddGameName, MainWindowClosedMeanwhileIsLoadedHiddenForTheUpdate) {
    // With the main window unloaded before OK, the slot update has to load it again. It stays
    // hidden, but button 1 is set.
    forms::dispatch([] { form<brindlemoor::Brindlemoor>().unload(); });
    type("Maze");
    ok();
    EXPECT_EQ(ReadSetting("Command1", "Caption", ""), "Maze");
    ASSERT_TRUE(board().isLoaded());
    EXPECT_FALSE(board().isShown());
    EXPECT_EQ(board().Command[1]->caption(), "Maze");
    EXPECT_TRUE(board().Command[1]->visible());
}

}  // namespace
}  // namespace systemtest
