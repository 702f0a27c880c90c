// New Game's location: which slots the typed command line goes to, and what
// the window hands on.
#include <vector>

#include "games/add_game_confirm.hpp"
#include "games/input_location.hpp"
#include "games/path_filename_browse_box.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::SlotSection;
using Text = std::optional<std::string>;

// DeleteSection clears the slot first, so a nullopt field leaves that key absent rather than as
// the first run wrote it.
struct SlotSetup {
    int slot;
    Text caption;  // nullopt: the key is absent
    Text path;
};

// Example: OwnPlaceholderAsNameIsFree has slot 5 named and pathed Command5, which is not pending.
// Slot 6, named Command5 with path Command6, is pending. So only slot 6 receives the text.
struct PendingCase {
    const char* name;
    std::vector<SlotSetup> slots;  // every other slot as the first run left it
    std::string typed;
    std::vector<int> receivers;
};

// clang-format off
const PendingCase kPendingCases[] = {
    {"NonePending", {{2, "Maze", "c:\\maze.exe"}}, "c:\\new.exe", {}},
    {"TwoPendingGetTheSamePath", {{2, "Maze", "Command2"}, {9, "Chess", "Command9"}}, "c:\\new.exe", {2, 9}},
    {"SectionWithNeitherKeyIsPending", {{4, std::nullopt, std::nullopt}}, "c:\\new.exe", {4}},
    {"AbsentPathCountsAsThePlaceholder", {{4, "Maze", std::nullopt}}, "c:\\new.exe", {4}},
    {"OwnPlaceholderAsNameIsFree", {{5, "Command5", "Command5"}, {6, "Command5", "Command6"}}, "c:\\new.exe", {6}},
    {"PathInOtherCaseIsAPath", {{3, "Maze", "command3"}}, "c:\\new.exe", {}},
    {"EmptyTextIsStored", {{3, "Maze", "Command3"}}, "", {3}},
    {"TextIsStoredVerbatim", {{3, "Maze", "Command3"}}, "  \"c:\\my games\\x.exe\" -y ", {3}},
};
// clang-format on

class PendingPaths : public SystemTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingPaths, OkGivesTheTextToEveryPendingSlot) {
    firstRunDone();
    for (const SlotSetup& s : GetParam().slots) {
        brindlemoor::DeleteSection(SlotSection(s.slot));
        if (s.caption) brindlemoor::WriteSetting(SlotSection(s.slot), "Caption", *s.caption);
        if (s.path) brindlemoor::WriteSetting(SlotSection(s.slot), "Path", *s.path);
    }
    std::vector<std::string> before;
    // Paths are read after setup, with <absent> for a missing key. A slot that receives nothing
    // must keep exactly this value, absence included.
    for (int n = 1; n <= brindlemoor::kSlotCount; ++n)
        before.push_back(ReadSetting(SlotSection(n), "Path", "<absent>"));

    forms::dispatch([] { form<brindlemoor::Input_Location>().load(); });
    auto& dialog = form<brindlemoor::Input_Location>();
    EXPECT_TRUE(dialog.isShown());
    // The text and the click go through the controls' names on the dialog.
    forms::gesture::changeText(dialog, "GameLocation", GetParam().typed);
    forms::gesture::click(dialog, "OK");

    const auto& receivers = GetParam().receivers;
    for (int n = 1; n <= brindlemoor::kSlotCount; ++n) {
        const bool receives = std::find(receivers.begin(), receivers.end(), n) != receivers.end();
        EXPECT_EQ(ReadSetting(SlotSection(n), "Path", "<absent>"),
                  receives ? GetParam().typed : before[static_cast<size_t>(n - 1)])
            << "slot " << n;
    }
    // The path, the empty text included, ends the pending state.
    for (int n : receivers) EXPECT_FALSE(brindlemoor::GameSlot(n).isPending()) << "slot " << n;
    // The typed text is also stored under PathFilenameBrowseBox FileNameBox, in the NonePending
    // case too.
    EXPECT_EQ(ReadSetting("PathFilenameBrowseBox", "FileNameBox", "<absent>"), GetParam().typed);
    EXPECT_FALSE(dialog.isLoaded());
    // OK hands on to the confirmation window.
    EXPECT_TRUE(form<brindlemoor::AddGameConfirm>().isLoaded());
    EXPECT_TRUE(rt.errorBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PendingPaths, ::testing::ValuesIn(kPendingCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LocationWindow : public SystemTest {
protected:
    void SetUp() override {
        firstRunDone();
        putGame(1, "Maze");  // pending
        forms::dispatch([] { form<brindlemoor::Input_Location>().load(); });
    }
    brindlemoor::Input_Location& dialog() { return form<brindlemoor::Input_Location>(); }
    brindlemoor::PathFilenameBrowseBox& browse() { return form<brindlemoor::PathFilenameBrowseBox>(); }
};

// Slot 1 has a name and no real path, so it is pending when Cancel is pressed.
TEST_F(LocationWindow, CancelStoresNothingAndTheSlotStaysPending) {
    forms::gesture::changeText(dialog().GameLocation, "c:\\maze.exe");
    forms::gesture::click(dialog().Cancel);
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_TRUE(brindlemoor::GameSlot(1).isPending());
    // Cancel writes neither the slot's path nor the browse box's FileNameBox key.
    EXPECT_EQ(ReadSetting("PathFilenameBrowseBox", "FileNameBox", "<absent>"), "<absent>");
    EXPECT_FALSE(form<brindlemoor::AddGameConfirm>().isLoaded());
}

TEST_F(LocationWindow, BrowseOpensOneWindowThatOutlivesTheDialog) {
    forms::gesture::changeText(dialog().GameLocation, "typed before");
    forms::gesture::click(dialog().Browse);
    ASSERT_TRUE(browse().isShown());
    forms::gesture::changeText(browse().Filename, "*.exe");
    forms::gesture::click(dialog().Browse);  // a second press changes nothing
    EXPECT_EQ(browse().Filename->text(), "*.exe");
    EXPECT_EQ(dialog().GameLocation->text(), "typed before");

    // OK takes the location box's text, not the browse window's pattern. The browse window is not
    // closed with the dialog.
    forms::gesture::click(dialog().OK);
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_TRUE(browse().isShown());
    EXPECT_EQ(ReadSetting("Command1", "Path", ""), "typed before");
}

}  // namespace
}  // namespace systemtest
