// The View menu's Confirmation Windows: each click flips the item's mark,
// stores it as its window's flag and closes the window.
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <chrono>

#include "app/confirmation_menu.hpp"
#include "platform/settings_backend.hpp"
#include "support/recording_observer.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::ReadSetting;

struct ItemCase {
    const char* item;
    const char* section;
    const char* key;
};

const ItemCase kItems[] = {
    {"mnuAddGameConfirmation", "AddGameConfirm", "ShowWindow"},
    {"mnuRemoveGameConfirmation", "RemoveGameConfirm", "ShowWindow"},
    {"mnuChangePathFilenameConfirmation", "ChangePathFilenameConfirm", "ShowWindow"},
    {"mnuApplyConfirmation", "ApplyConfirm", "ShowWindow"},
    {"mnuExecutingGamesConfirmation", "ExecutingGamesConfirm", "ShowWindow"},
    {"mnuBrindlemoorShellConfirmation", "BrindlemoorShellConfirm", "ShowWindow"},
    {"mnuBrindlemoorShellModeExitConfirmation", "BrindlemoorShellModeExit", "ShowWindow"},
    {"mnuBatchFileCreationUtilityConfirmation", "BatchFileCreationUtilityConfirm", "ShowWindow"},
    {"mnuEnableTrayIconConfirmation", "TrayIconSettings", "Enable"},
};

class ConfirmationItem : public SystemTest, public ::testing::WithParamInterface<ItemCase> {
protected:
    // Every flag absent, the tray icon on, and a reboot mode that enables
    // the shell-mode items too.
    void startWithoutFlags() {
        firstRunDone();
        for (const ItemCase& c : kItems) brindlemoor::DeleteSection(c.section);
        brindlemoor::WriteSetting("Settings", "LoadOnStartup", "1");
        brindlemoor::DeleteSection("RebootSystem");
        startProgram();
    }
    bool marked() { return board().control<forms::MenuItem>(GetParam().item).checked(); }
    void click() { forms::gesture::clickMenu(board(), GetParam().item); }
    std::string flag() { return ReadSetting(GetParam().section, GetParam().key, "absent"); }
};

TEST_P(ConfirmationItem, EachClickFlipsTheMarkAndStoresIt) {
    startWithoutFlags();
    ASSERT_TRUE(marked());  // a missing flag counts as on

    for (const auto& [mark, stored] : {std::pair{false, "0"}, std::pair{true, "1"}, std::pair{false, "0"}}) {
        click();
        EXPECT_EQ(marked(), mark);
        EXPECT_EQ(flag(), stored);
    }
    // Only its own flag: the others, the tray option and the icon stay.
    for (const ItemCase& other : kItems) {
        if (std::string(other.item) == GetParam().item) continue;
        EXPECT_EQ(ReadSetting(other.section, other.key, "absent"), "absent") << other.item;
    }
    EXPECT_EQ(ReadSetting("Settings", "LoadOnStartup"), "1");
    EXPECT_TRUE(rt.trayIconVisible());
    EXPECT_TRUE(board().isShown());
    EXPECT_TRUE(rt.boxes().empty());
}

TEST_P(ConfirmationItem, MarkThatDriftedFromItsFlagIsFlippedNotTheFlag) {
    startWithoutFlags();
    brindlemoor::WriteSetting(GetParam().section, GetParam().key, "1");
    // The window's own box cleared the mark, but the flag was never stored.
    board().control<forms::MenuItem>(GetParam().item).setChecked(false);
    click();
    EXPECT_TRUE(marked());
    EXPECT_EQ(flag(), "1");
}

// Another program holds the store while the item is clicked: the mark stays
// as stored, and the box says in plain words what happened and what to do.
TEST_P(ConfirmationItem, AStoreHeldByAnotherProgramLeavesTheMarkAsStored) {
    startWithoutFlags();
    click();  // the flag stored as "0", the mark off
    platform::SettingsBackend::setCurrent(home.settingsFile(), std::chrono::milliseconds(100));
    ASSERT_EQ(flag(), "0");  // opens the store before the other program locks it

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(home.settingsFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    click();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_FALSE(marked());
    EXPECT_EQ(flag(), "0");
    ASSERT_EQ(rt.errorBoxes().size(), 1u);
    const std::string text = rt.errorBoxes()[0].text;
    EXPECT_NE(text.find("Your change could not be saved: another program is using the settings file " +
                        home.settingsFile().string()),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("try again"), std::string::npos) << text;
    EXPECT_EQ(text.find(GetParam().item), std::string::npos) << text;

    // Once the other program has let go, the click goes through.
    click();
    EXPECT_TRUE(marked());
    EXPECT_EQ(flag(), "1");
}

INSTANTIATE_TEST_SUITE_P(Items, ConfirmationItem, ::testing::ValuesIn(kItems),
                         [](const auto& info) { return std::string(info.param.item); });

// The menu is built from the windows the subsystems register, each giving
// its own place: the items stand in the menu's order whatever the order of
// registration.
TEST_F(SystemTest, ConfirmationWindowsMenuHoldsEveryWindowInItsPlace) {
    firstRunDone();
    startProgram();
    std::vector<std::string> captions;
    for (const forms::MenuItem* item : board().menuItems("mnuConfirmationWindows"))
        captions.push_back(item->caption());
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Add Game", "Remove Game", "Change Path/Filename", "Apply Changes",
                                        "Executing Games", "Brindlemoor Shell", "Brindlemoor Shell Mode Exit",
                                        "Batch File Creation", "Enable Tray Icon Confirmation"}));
}

TEST_F(SystemTest, ShellModeItemsCannotBeClickedInNormalMode) {
    firstRunDone();
    brindlemoor::WriteSetting("RebootSystem", "Reboot", "BacktoWindows95");
    startProgram();
    for (const char* item : {"mnuBrindlemoorShellConfirmation", "mnuBrindlemoorShellModeExitConfirmation"})
        forms::gesture::clickMenu(board(), item);
    EXPECT_EQ(ReadSetting("BrindlemoorShellConfirm", "ShowWindow"), "1");
    EXPECT_EQ(ReadSetting("BrindlemoorShellModeExit", "ShowWindow"), "1");
    EXPECT_TRUE(boardItem("mnuBrindlemoorShellConfirmation")->checked());
}

// A stand-in for a confirmation window: it counts its load steps, shows
// itself, and its box gives the board's item its state, as the real ones do.
int loadSteps = 0;
std::vector<int> boxClicks;

class StandInConfirm : public forms::Form {
public:
    StandInConfirm() : forms::Form("RemoveGameConfirm") {}

protected:
    void layout(forms::Layout& l) override {
        l.window().caption("Game Removed");
        l.add<forms::CheckBox>("ShowWindow").caption("Show this window in the future").value(1).onClick([this] {
            const int v = control<forms::CheckBox>("ShowWindow").value();
            boxClicks.push_back(v);
            boardItem("mnuRemoveGameConfirmation")->setChecked(v == 1);
        });
    }
    void onLoad() override {
        ++loadSteps;
        show();
    }
};

struct WindowCase {
    const char* name;
    bool windowLoaded;
    bool setsShowBox;
    bool markBefore;
    std::vector<int> expectedBoxClicks;
};

class ConfirmationWindowRow : public SystemTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    ~ConfirmationWindowRow() override {
        loadSteps = 0;
        boxClicks.clear();
    }
};

TEST_P(ConfirmationWindowRow, ClosesTheWindowAndNeverOpensOne) {
    const WindowCase& c = GetParam();
    firstRunDone();
    putGame(2, "Maze");
    startProgram();
    boardItem("mnuRemoveGameConfirmation")->setChecked(c.markBefore);
    if (c.windowLoaded) forms::dispatch([] { brindlemoor::form<StandInConfirm>().load(); });
    const int stepsBefore = loadSteps;
    testsupport::RecordingObserver seen;

    const brindlemoor::ConfirmationSwitch standIn{.place = 2,
                                                  .menuItem = "mnuRemoveGameConfirmation",
                                                  .caption = "Remove Game",
                                                  .section = "RemoveGameConfirm",
                                                  .itemSetsBox = c.setsShowBox};
    const brindlemoor::ConfirmationEntry entry{&standIn,
                                               []() -> forms::Form& { return brindlemoor::form<StandInConfirm>(); }};
    forms::dispatch([&] { brindlemoor::ToggleConfirmationWindow(entry); });

    EXPECT_EQ(ReadSetting("RemoveGameConfirm", "ShowWindow"), c.markBefore ? "0" : "1");
    EXPECT_EQ(boardItem("mnuRemoveGameConfirmation")->checked(), !c.markBefore);
    // No load step ran: no window opened, nothing it confirms was redone.
    EXPECT_EQ(loadSteps, stepsBefore);
    EXPECT_FALSE(brindlemoor::form<StandInConfirm>().isLoaded());
    EXPECT_EQ(boxClicks, c.expectedBoxClicks);
    for (const std::string& line : seen.log) EXPECT_NE(line, "unloaded Brindlemoor");
    EXPECT_TRUE(board().isShown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfirmationWindowRow,
    ::testing::Values(WindowCase{"ClosedSwitchedOff", false, true, true, {}},
                      WindowCase{"ClosedSwitchedOn", false, true, false, {}},
                      WindowCase{"OpenSwitchedOff", true, true, true, {0}},
                      WindowCase{"OpenSwitchedOn", true, true, false, {}},  // the box is ticked already
                      WindowCase{"OpenBoxNotFollowed", true, false, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace systemtest
