// The confirmation windows: whether they show by their flag, what they store,
// how their box keeps the menu's mark, and the end of the add road.
#include <functional>
#include <vector>

#include "appearance/apply_message.hpp"
#include "games/add_game.hpp"
#include "games/add_game_confirm.hpp"
#include "games/input_location.hpp"
#include "games/remove_game.hpp"
#include "games/remove_game_confirm.hpp"
#include "paths/change_path_filename_confirm.hpp"
#include "system_fixture.hpp"
#include "ui/confirmation_window.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::WriteSetting;
using Text = std::optional<std::string>;

// One confirmation window under test; its name is also the store section read for its ShowWindow
// flag, and item returns the board menu item whose check mark mirrors the window's ShowWindow box.
struct Window {
    const char* name;
    std::function<brindlemoor::ConfirmationWindow&()> get;
    std::function<forms::MenuItem&()> item;
};

// The five confirmation windows; ApplyConfirm's section belongs to the ApplyMessage form, so the
// section name need not match the form's type.
const Window kWindows[] = {
    {"AddGameConfirm", []() -> brindlemoor::ConfirmationWindow& { return form<brindlemoor::AddGameConfirm>(); },
     []() -> forms::MenuItem& { return *boardItem("mnuAddGameConfirmation"); }},
    {"ExecutingGamesConfirm",
     []() -> brindlemoor::ConfirmationWindow& { return form<brindlemoor::ExecutingGamesConfirm>(); },
     []() -> forms::MenuItem& { return *boardItem("mnuExecutingGamesConfirmation"); }},
    {"RemoveGameConfirm",
     []() -> brindlemoor::ConfirmationWindow& { return form<brindlemoor::RemoveGameConfirm>(); },
     []() -> forms::MenuItem& { return *boardItem("mnuRemoveGameConfirmation"); }},
    {"ChangePathFilenameConfirm",
     []() -> brindlemoor::ConfirmationWindow& { return form<brindlemoor::ChangePathFilenameConfirm>(); },
     []() -> forms::MenuItem& { return *boardItem("mnuChangePathFilenameConfirmation"); }},
    {"ApplyConfirm", []() -> brindlemoor::ConfirmationWindow& { return form<brindlemoor::ApplyMessage>(); },
     []() -> forms::MenuItem& { return *boardItem("mnuApplyConfirmation"); }},
};

// A nullopt flag means no ShowWindow key before the load; storedAfter is the key's text after the
// load, with nullopt meaning absent.
struct FlagCase {
    Text flag;
    bool shown;
    Text storedAfter;
};

class ConfirmationFlag : public SystemTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ConfirmationFlag, ShowsOnlyWhenTheFlagReadsOneAndThenStoresTheBox) {
    firstRunDone();
    startProgram();  // as in the real program, the start-up has run before any window opens
    for (const Window& w : kWindows) {
        const std::string section = w.name;
        // Clearing the whole section first means each window sees only this case's flag, not one
        // left from the previous case.
        brindlemoor::DeleteSection(section);
        if (GetParam().flag) WriteSetting(section, "ShowWindow", *GetParam().flag);
        forms::dispatch([&] { w.get().load(); });
        EXPECT_TRUE(w.get().isLoaded()) << section;
        // Traced from the cases: "01" and " 1 " count as one and show; "0", "2" and "-1" keep the
        // window hidden.
        EXPECT_EQ(w.get().isShown(), GetParam().shown) << section;
        // Only a shown window rewrites the key, and always as "1"; a hidden window leaves "0", "2"
        // or "-1" as they were.
        EXPECT_EQ(ReadSetting(section, "ShowWindow", "<absent>"), GetParam().storedAfter.value_or("<absent>"))
            << section;
    }
    // No load may raise an error box, even for text such as "abc" or an empty value.
    EXPECT_TRUE(rt.errorBoxes().empty());
}

// Text that is no number counts as an absent flag: the window shows and the
// store is mended.
INSTANTIATE_TEST_SUITE_P(Cases, ConfirmationFlag,
                         ::testing::Values(FlagCase{std::nullopt, true, "1"}, FlagCase{"1", true, "1"},
                                           FlagCase{"01", true, "1"}, FlagCase{" 1 ", true, "1"},
                                           FlagCase{"0", false, "0"}, FlagCase{"2", false, "2"},
                                           FlagCase{"-1", false, "-1"}, FlagCase{"abc", true, "1"},
                                           FlagCase{"", true, "1"}),
                         [](const auto& info) { return caseName(info.param.flag); });

// SetUp shows the board without startProgram, so the menu items that item() returns already exist
// when a window loads.
class ConfirmationBox : public SystemTest, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override {
        firstRunDone();
        forms::dispatch([] { brindlemoor::ShowBoard(); });
    }
    forms::Form& window() { return GetParam().get(); }
    std::string section() const { return GetParam().name; }
};

// With no flag stored, the load shows the window and writes "1". Three clicks go off, on, off;
// each click moves the menu mark at once, but the store changes only on OK, to "0".
TEST_P(ConfirmationBox, BoxSetsTheMarkAtOnceAndOkStoresIt) {
    forms::dispatch([&] { window().load(); });
    ASSERT_TRUE(window().isShown());
    GetParam().item().setChecked(true);
    forms::gesture::click(window(), "ShowWindow");
    EXPECT_FALSE(GetParam().item().checked());
    EXPECT_EQ(ReadSetting(section(), "ShowWindow", ""), "1");  // only OK writes the box
    forms::gesture::click(window(), "ShowWindow");
    EXPECT_TRUE(GetParam().item().checked());
    forms::gesture::click(window(), "ShowWindow");
    // The OK button's name differs between windows, so the test uses cmdOK where it exists and OK
    // otherwise.
    const std::string ok = window().findControl("cmdOK") ? "cmdOK" : "OK";
    forms::gesture::click(window(), ok);
    EXPECT_FALSE(window().isLoaded());
    EXPECT_EQ(ReadSetting(section(), "ShowWindow", ""), "0");
}

// Unticking the box and then closing leaves the "1" written at load: the close box discards the
// change.
TEST_P(ConfirmationBox, CloseBoxWritesNothing) {
    forms::dispatch([&] { window().load(); });
    forms::gesture::click(window(), "ShowWindow");
    forms::gesture::closeBox(window());
    EXPECT_FALSE(window().isLoaded());
    EXPECT_EQ(ReadSetting(section(), "ShowWindow", ""), "1");
}

// A window loaded while switched off stays loaded but hidden, so a later change to the flag has no
// effect until the window is unloaded and loaded again.
TEST_P(ConfirmationBox, SwitchedOffStaysLoadedAndHiddenUntilUnloaded) {
    WriteSetting(section(), "ShowWindow", "0");
    forms::dispatch([&] { window().load(); });
    ASSERT_TRUE(window().isLoaded());
    WriteSetting(section(), "ShowWindow", "1");
    forms::dispatch([&] { window().load(); });  // a loaded window runs nothing
    EXPECT_FALSE(window().isShown());
    // What the menu item does: the flag, then the unload; the next load reads it.
    forms::dispatch([&] { window().unload(); });
    forms::dispatch([&] { window().load(); });
    EXPECT_TRUE(window().isShown());
}

// The first call, made before any load, must not load the window; the second, on a loaded window,
// clears both the box and the menu mark.
TEST_P(ConfirmationBox, MenuSetsTheBoxOnlyOfALoadedWindow) {
    forms::dispatch([&] { GetParam().get().SetShowWindowBox(false); });
    EXPECT_FALSE(window().isLoaded());
    forms::dispatch([&] { window().load(); });
    GetParam().item().setChecked(true);
    forms::dispatch([&] { GetParam().get().SetShowWindowBox(false); });
    EXPECT_EQ(window().control<forms::CheckBox>("ShowWindow").value(), 0);
    EXPECT_FALSE(GetParam().item().checked());
}

INSTANTIATE_TEST_SUITE_P(Windows, ConfirmationBox, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// The end of the add road over both flags.
struct RoadCase {
    // The test runs each case once, under this name.
    const char* name;
    // Stored ShowWindow flag for AddGameConfirm before the game is added.
    const char* addFlag;
    // Stored ShowWindow flag for ExecutingGamesConfirm, the notice that follows the confirmation's
    // OK.
    const char* executingFlag;
    // Whether the confirmation shows once the path is accepted.
    bool confirmShown;
    // Whether the notice shows; in the cases this is true only when both flags are "1".
    bool noticeShown;
};

class AddRoadEnd : public SystemTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(AddRoadEnd, ConfirmationNamesTheGameAndItsOkBringsTheNotice) {
    firstRunDone();
    // Slot 1 is taken, so the new game goes into slot 2, which is why the path is checked under
    // Command2.
    putGame(1, "Chess", "chess");
    WriteSetting("AddGameConfirm", "ShowWindow", GetParam().addFlag);
    WriteSetting("ExecutingGamesConfirm", "ShowWindow", GetParam().executingFlag);
    forms::dispatch([] { brindlemoor::ShowBoard(); });
    forms::dispatch([] { form<brindlemoor::AddGame>().load(); });
    forms::gesture::changeText(form<brindlemoor::AddGame>().GameResponse, "Maze");
    // OK on the name step opens Input_Location; its own OK ends the add and decides whether the
    // confirmation shows.
    forms::gesture::click(form<brindlemoor::AddGame>().OK);
    forms::gesture::changeText(form<brindlemoor::Input_Location>().GameLocation, "c:\\maze.exe");
    forms::gesture::click(form<brindlemoor::Input_Location>().OK);

    auto& confirm = form<brindlemoor::AddGameConfirm>();
    auto& notice = form<brindlemoor::ExecutingGamesConfirm>();
    EXPECT_EQ(ReadSetting("Command2", "Path", ""), "c:\\maze.exe");
    EXPECT_EQ(confirm.isShown(), GetParam().confirmShown);
    if (confirm.isShown()) {
        EXPECT_EQ(confirm.AddedGame->caption(), "Maze");
        // The notice is loaded only by the confirmation's OK, so the notice's own flag decides
        // whether it shows.
        forms::gesture::click(confirm, "OK");
        EXPECT_FALSE(confirm.isLoaded());
        EXPECT_TRUE(notice.isLoaded());
    } else {
        // Switched off, it is never confirmed, so the notice never comes.
        EXPECT_FALSE(notice.isLoaded());
    }
    // With the confirmation off the notice is never loaded, so it also reads as not shown.
    EXPECT_EQ(notice.isShown(), GetParam().noticeShown);
    EXPECT_TRUE(rt.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AddRoadEnd,
                         ::testing::Values(RoadCase{"BothOn", "1", "1", true, true},
                                           RoadCase{"NoticeOff", "1", "0", true, false},
                                           RoadCase{"ConfirmationOff", "0", "1", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only OK passes on to the notice; closing the confirmation with the close box ends the add road
// without loading it.
TEST_F(SystemTest, ClosingTheAddedGameConfirmationBringsNoNotice) {
    firstRunDone();
    forms::dispatch([] { form<brindlemoor::AddGameConfirm>().load(); });
    forms::gesture::closeBox(form<brindlemoor::AddGameConfirm>());
    EXPECT_FALSE(form<brindlemoor::ExecutingGamesConfirm>().isLoaded());
}

// The name label: the buttons' captions decide, the store gives the text.
struct LabelCase {
    // The name is the test's suffix.
    const char* name;
    // Board button captions, set directly on the Command buttons and keyed by slot.
    std::vector<std::pair<int, std::string>> buttons;  // captions on the board
    // Captions written to each slot's store section; these can differ from the button captions.
    std::vector<std::pair<int, std::string>> stored;   // Captions in the store
    // Stored GameName Response; nullopt leaves it unwritten.
    Text response;
    // The expected AddedGame caption; empty means no button matched.
    std::string label;
};

// clang-format off
const LabelCase kLabelCases[] = {
    {"NewGame", {{5, "Maze"}}, {{5, "Maze"}}, "Maze", "Maze"},
    {"LastMatchWinsAndTheStoreGivesTheText", {{3, "Maze"}, {9, "Maze"}}, {{3, "Maze"}, {9, "Maze II"}}, "Maze", "Maze II"},
    {"CaseMatters", {{5, "Maze"}}, {{5, "Maze"}}, "maze", ""},
    {"TrailingBlankMatters", {{5, "Maze"}}, {{5, "Maze"}}, "Maze ", ""},
    {"PlaceholderButtonNeverMatches", {}, {}, "Command7", ""},
    {"StaleHiddenButtonOfARemovedGame", {{3, "Maze"}, {9, "Maze"}}, {{3, "Maze"}, {9, "Command9"}}, "Maze", "Command9"},
    {"AbsentResponseMatchesNoButton", {{5, "Maze"}}, {{5, "Maze"}}, std::nullopt, ""},
};
// clang-format on

class AddedGameLabel : public SystemTest, public ::testing::WithParamInterface<LabelCase> {};

// The response is compared exactly with each button caption, and the label takes the store caption
// of the highest matching slot. Example: buttons 3 and 9 both read "Maze" and the store holds
// "Maze II" for slot 9, so the label is "Maze II". "maze", "Maze " or an absent response match
// nothing and leave the label empty.
TEST_P(AddedGameLabel, NamesTheHighestSlotWhoseButtonCarriesTheName) {
    firstRunDone();
    forms::dispatch([] { brindlemoor::ShowBoard(); });
    // Only the board buttons' captions are changed, with no store write, so a button can keep a
    // name that its slot's store no longer holds, as in the stale-button case.
    for (const auto& [n, caption] : GetParam().buttons) board().Command[n]->setCaption(caption);
    for (const auto& [n, caption] : GetParam().stored) WriteSetting(brindlemoor::SlotSection(n), "Caption", caption);
    if (GetParam().response) WriteSetting("GameName", "Response", *GetParam().response);
    // The label is computed when the window loads, so every caption and the response must be in
    // place before this call.
    forms::dispatch([] { form<brindlemoor::AddGameConfirm>().load(); });
    EXPECT_EQ(form<brindlemoor::AddGameConfirm>().AddedGame->caption(), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddedGameLabel, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace systemtest
