// The window options every load of the main window applies: picture and
// colour, check marks, the tray icon and the shell-mode command states.
#include <optional>

#include "platform/pictures.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;

// Each row gives the stored LoadOnStartup text (nullopt means no key at all), whether both
// tray-option menu items come up checked, and whether the tray icon is shown once the program has
// started.
struct TrayCase {
    std::optional<std::string> loadOnStartup;
    bool marked;
    bool iconShown;
};

class LoadOnStartup : public SystemTest, public ::testing::WithParamInterface<TrayCase> {};

TEST_P(LoadOnStartup, SetsBothMarksAndTheIcon) {
    firstRunDone();
    // The whole Settings section is cleared first, so the nullopt row really loads with no
    // LoadOnStartup key.
    brindlemoor::DeleteSection("Settings");
    if (GetParam().loadOnStartup) brindlemoor::WriteSetting("Settings", "LoadOnStartup", *GetParam().loadOnStartup);
    startProgram();
    EXPECT_EQ(board().mnuLoadTrayIcononStartup->checked(), GetParam().marked);
    EXPECT_EQ(tray().mnuqorSysTray1LoadTrayIcononStartup->checked(), GetParam().marked);
    EXPECT_EQ(tray().qorSysTray1->trayIconShown(), GetParam().iconShown);
    EXPECT_EQ(rt.trayIconVisible(), GetParam().iconShown);
}

// Only "0" clears the marks, and only the exact text "1" shows the icon. So "True", "2",
// unreadable text and a missing key all leave the items checked but the icon hidden.
INSTANTIATE_TEST_SUITE_P(Cases, LoadOnStartup,
                         ::testing::Values(TrayCase{std::nullopt, true, false}, TrayCase{"True", true, false},
                                           TrayCase{"2", true, false}, TrayCase{"1", true, true},
                                           TrayCase{"0", false, false}, TrayCase{"nonsense", true, false}),
                         [](const auto& info) { return caseName(info.param.loadOnStartup); });

struct FlagCase {
    std::optional<std::string> flag;
    bool marked;
};

class ConfirmationMarks : public SystemTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ConfirmationMarks, EachItemFollowsItsFlag) {
    firstRunDone();
    const std::pair<const char*, const char*> items[] = {
        {"AddGameConfirm", "mnuAddGameConfirmation"},
        {"RemoveGameConfirm", "mnuRemoveGameConfirmation"},
        {"ChangePathFilenameConfirm", "mnuChangePathFilenameConfirmation"},
        {"ApplyConfirm", "mnuApplyConfirmation"},
        {"ExecutingGamesConfirm", "mnuExecutingGamesConfirmation"},
        {"BatchFileCreationUtilityConfirm", "mnuBatchFileCreationUtilityConfirmation"},
        {"BrindlemoorShellConfirm", "mnuBrindlemoorShellConfirmation"},
        {"BrindlemoorShellModeExit", "mnuBrindlemoorShellModeExitConfirmation"},
        {"TrayIconSettings", "mnuEnableTrayIconConfirmation"},
    };
    // TrayIconSettings keeps its flag under Enable and every other section under ShowWindow, so
    // the same value reaches each item through its own key.
    for (const auto& [section, item] : items) {
        brindlemoor::DeleteSection(section);
        if (GetParam().flag)
            brindlemoor::WriteSetting(section, std::string(section) == "TrayIconSettings" ? "Enable" : "ShowWindow",
                                      *GetParam().flag);
    }
    startProgram();
    // The section name is streamed into the failure message so a broken row points at the item
    // that broke.
    for (const auto& [section, item] : items) EXPECT_EQ(boardItem(item)->checked(), GetParam().marked) << section;
}

// Only "0" and "False" clear the marks; a missing key, an empty string, negative, large or
// unreadable values all leave every item checked.
INSTANTIATE_TEST_SUITE_P(Cases, ConfirmationMarks,
                         ::testing::Values(FlagCase{std::nullopt, true}, FlagCase{"1", true}, FlagCase{"0", false},
                                           FlagCase{"-1", true}, FlagCase{"5", true}, FlagCase{"True", true},
                                           FlagCase{"False", false}, FlagCase{"abc", true}, FlagCase{"", true}),
                         [](const auto& info) { return caseName(info.param.flag); });

// Enabled states after a load: the shell-mode items of both menus and the
// toolbar buttons 14, 15 and 52.
struct ModeCase {
    std::optional<std::string> mode;
    // Each flag is the expected enabled state of one command group: shellConfirmations covers both
    // shell-mode confirmation items, and the other flags each pair a menu item with its toolbar
    // button, or name a tray item.
    bool shellConfirmations, toShell, back, taskManager, trayToShell, trayBack;
};

class RebootModeStates : public SystemTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RebootModeStates, EnableTheMatchingCommands) {
    firstRunDone();
    brindlemoor::DeleteSection("RebootSystem");
    if (GetParam().mode) brindlemoor::WriteSetting("RebootSystem", "Reboot", *GetParam().mode);
    startProgram();
    const ModeCase& c = GetParam();
    auto& b = board();
    EXPECT_EQ(boardItem("mnuBrindlemoorShellConfirmation")->enabled(), c.shellConfirmations);
    EXPECT_EQ(boardItem("mnuBrindlemoorShellModeExitConfirmation")->enabled(), c.shellConfirmations);
    EXPECT_EQ(b.mnuBrindlemoorShell->enabled(), c.toShell);
    EXPECT_EQ(b.Toolbar1->button(14).enabled(), c.toShell);
    EXPECT_EQ(b.mnuWindows95->enabled(), c.back);
    EXPECT_EQ(b.Toolbar1->button(15).enabled(), c.back);
    EXPECT_EQ(b.mnuTaskManager->enabled(), c.taskManager);
    EXPECT_EQ(b.Toolbar1->button(52).enabled(), c.taskManager);
    EXPECT_EQ(tray().mnuqorSysTray1ToBrindlemoorShell->enabled(), c.trayToShell);
    EXPECT_EQ(tray().mnuqorSysTray1BacktoWindows95->enabled(), c.trayBack);
}

// Only the exact spellings narrow the commands. In shell mode the ways into shell mode go dark,
// and in the other mode the way back and the task manager do. The lowercase spelling, an empty
// value and a missing key are treated as neither mode, so everything stays enabled.
INSTANTIATE_TEST_SUITE_P(Cases, RebootModeStates,
                         ::testing::Values(ModeCase{"BrindlemoorShell", true, false, true, true, false, true},
                                           ModeCase{"BacktoWindows95", false, true, false, false, true, false},
                                           ModeCase{"brindlemoorshell", true, true, true, true, true, true},
                                           ModeCase{"", true, true, true, true, true, true},
                                           ModeCase{std::nullopt, true, true, true, true, true, true}),
                         [](const auto& info) { return caseName(info.param.mode); });

// After a shell-mode start, the mode is changed in the store and only the board is reloaded. The
// board's own menu item and toolbar button follow the new mode, but the tray item keeps the state
// it got at the shell-mode start.
TEST_F(SystemTest, NormalModeAfterShellModeKeepsTraySwitchDisabled) {
    firstRunDone();
    brindlemoor::WriteSetting("RebootSystem", "Reboot", "BrindlemoorShell");
    startProgram();
    brindlemoor::WriteSetting("RebootSystem", "Reboot", "BacktoWindows95");
    // Unload and ShowBoard run together in one dispatch, which forces a fresh board load that
    // reads the options from the store again.
    forms::dispatch([] {
        board().unload();
        brindlemoor::ShowBoard();
    });
    EXPECT_FALSE(tray().mnuqorSysTray1ToBrindlemoorShell->enabled());
    EXPECT_TRUE(board().mnuBrindlemoorShell->enabled());
    EXPECT_TRUE(board().Toolbar1->buttonByKey("ToBrindlemoorShell")->enabled());
}

struct BackCase {
    std::optional<std::string> color;
    forms::Color shown;
};

class WindowColor : public SystemTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(WindowColor, ComesFromTheStore) {
    firstRunDone();
    // With no colour written, the first-run store decides the colour, which the nullopt row
    // expects to be 0x000000.
    if (GetParam().color) brindlemoor::WriteSetting("Brindlemoor", "BackgroundColor", *GetParam().color);
    startProgram();
    EXPECT_EQ(board().backColor(), GetParam().shown);
}

// The stored number is used as the colour unchanged (255 gives 0x0000FF). Unreadable text and a
// number too large for a colour both fall back to the same value, 0x800000.
INSTANTIATE_TEST_SUITE_P(Cases, WindowColor,
                         ::testing::Values(BackCase{std::nullopt, 0x000000}, BackCase{"255", 0x0000FF},
                                           BackCase{"16777215", 0xFFFFFF}, BackCase{"navy", 0x800000},
                                           BackCase{"99999999999", 0x800000}),
                         [](const auto& info) { return caseName(info.param.color); });

TEST_F(SystemTest, WindowPictureFromStoreOrNone) {
    firstRunDone();
    startProgram();
    EXPECT_EQ(board().picture(), "");  // the first run stores no picture: none at all

    // The file is created under a lowercase path while the store names it in capitals. The board
    // must still find it, and it reports the stored text exactly as written.
    std::filesystem::create_directories(home.driveC() / "pics");
    std::filesystem::copy_file(std::string(BM_SOURCE_DIR) + "/resources/joystick.png",
                               home.driveC() / "pics" / "back.png");
    brindlemoor::WriteSetting("Brindlemoor", "Picture", "C:\\PICS\\BACK.PNG");
    forms::dispatch([] {
        board().unload();
        brindlemoor::ShowBoard();
    });
    EXPECT_EQ(board().picture(), "C:\\PICS\\BACK.PNG");

    brindlemoor::WriteSetting("Brindlemoor", "Picture", "c:\\pics\\gone.png");
    forms::dispatch([] {
        board().unload();
        brindlemoor::ShowBoard();
    });
    // A stored picture whose file does not exist falls back to the program's icon, not to an empty
    // picture.
    EXPECT_EQ(board().picture(), platform::resource::programIcon);
}

}  // namespace
}  // namespace systemtest
