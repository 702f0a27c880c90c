// The tray start-up option switched from the tray menu, and the windows that
// follow: the notice when it goes on, the question when it goes off.
#include <algorithm>
#include <optional>
#include <string>

#include "games/remove_game.hpp"
#include "support/recording_observer.hpp"
#include "tray/tray_option_windows.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::WriteSetting;

class TrayOption : public SystemTest {
protected:
    void chooseTrayItem() {
        rt.choosePopupItem("mnuqorSysTray1LoadTrayIcononStartup");
        forms::gesture::trayMenuRequest(tray().qorSysTray1);
    }
    brindlemoor::EnableTrayIcon& notice() { return form<brindlemoor::EnableTrayIcon>(); }
    brindlemoor::DisableTrayIcon& question() { return form<brindlemoor::DisableTrayIcon>(); }
};

// --- switched on: the notice -------------------------------------------------------------

struct NoticeCase {
    std::optional<std::string> flag;
    bool shown;
    const char* flagAfter;
};

class TrayOptionOn : public TrayOption, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(TrayOptionOn, StoresTheOptionAndShowsTheNoticeByItsFlag) {
    const NoticeCase& c = GetParam();
    firstRunDone();
    WriteSetting("Settings", "LoadOnStartup", "0");
    if (c.flag) WriteSetting("TrayIconSettings", "Enable", *c.flag);
    else brindlemoor::DeleteSection("TrayIconSettings");
    startProgram();
    brindlemoor::DeleteSection("BrindlemoorMonitor");

    chooseTrayItem();
    EXPECT_EQ(ReadSetting("Settings", "LoadOnStartup"), "1");
    EXPECT_TRUE(tray().mnuqorSysTray1LoadTrayIcononStartup->checked());
    EXPECT_TRUE(board().mnuLoadTrayIcononStartup->checked());
    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Unload", "absent"), "absent");
    EXPECT_FALSE(question().isLoaded());
    // Loaded either way; shown only while its flag is on.
    EXPECT_TRUE(notice().isLoaded());
    EXPECT_EQ(notice().isShown(), c.shown);
    EXPECT_EQ(ReadSetting("TrayIconSettings", "Enable", "absent"), c.flagAfter);
    if (c.shown) {
        EXPECT_EQ(notice().activeControl(), &*notice().cmdOK);
        // The box switches the notice off through OK, and moves the menu mark.
        forms::gesture::click(notice(), "Check1");
        EXPECT_FALSE(boardItem("mnuEnableTrayIconConfirmation")->checked());
        forms::gesture::click(notice().cmdOK);
        EXPECT_FALSE(notice().isLoaded());
        EXPECT_EQ(ReadSetting("TrayIconSettings", "Enable"), "0");
    }
    // The icon follows the option at the board's next load, not now.
    EXPECT_FALSE(rt.trayIconVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, TrayOptionOn,
                         ::testing::Values(NoticeCase{std::nullopt, true, "1"}, NoticeCase{"1", true, "1"},
                                           NoticeCase{"1.0", true, "1"}, NoticeCase{"0", false, "0"},
                                           NoticeCase{"yes", true, "1"}),
                         [](const auto& info) { return caseName(info.param.flag); });

// --- switched off: the question ------------------------------------------------------------

enum class BoardState { Shown, Hidden, Closed };

struct QuestionCase {
    const char* name;
    BoardState board;
    bool yes;
};

class TrayOptionOff : public TrayOption, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(TrayOptionOff, TheAnswerKeepsOrUndoesTheSwitch) {
    const QuestionCase& c = GetParam();
    firstRunDone();
    WriteSetting("Settings", "LoadOnStartup", "1");
    startProgram();
    testsupport::RecordingObserver seen;
    if (c.board == BoardState::Hidden) forms::gesture::trayActivate(tray().qorSysTray1);
    if (c.board == BoardState::Closed) forms::gesture::clickMenu(board().mnuExit);
    brindlemoor::DeleteSection("BrindlemoorMonitor");

    chooseTrayItem();
    EXPECT_EQ(ReadSetting("Settings", "LoadOnStartup"), "0");
    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Unload"), "OK");
    EXPECT_FALSE(tray().mnuqorSysTray1LoadTrayIcononStartup->checked());
    EXPECT_FALSE(board().mnuLoadTrayIcononStartup->checked());
    ASSERT_TRUE(question().isShown());
    EXPECT_EQ(question().activeControl(), &*question().cmdNo);
    EXPECT_FALSE(notice().isLoaded());

    forms::gesture::click(question(), c.yes ? "cmdYes" : "cmdNo");
    EXPECT_FALSE(question().isLoaded());
    EXPECT_EQ(ReadSetting("Settings", "LoadOnStartup"), c.yes ? "0" : "1");
    const bool iconGoes = c.yes && c.board != BoardState::Shown;
    // Without its icon a board left in the tray could never be reached
    // again: it comes back on screen.
    EXPECT_EQ(board().isShown(), c.board == BoardState::Shown || iconGoes);
    EXPECT_EQ(rt.trayIconVisible(), !iconGoes);
    if (!iconGoes) {
        EXPECT_EQ(tray().mnuqorSysTray1LoadTrayIcononStartup->checked(), !c.yes);
        EXPECT_EQ(board().mnuLoadTrayIcononStartup->checked(), !c.yes);
    }
    EXPECT_FALSE(rt.ended());
    EXPECT_TRUE(rt.boxes().empty());

    // The empty board's focus refresh touches the tray menu (loading the
    // tray form again after Yes took it away); the menus and Exit go on
    // without a second start-up. With neither item marked, Exit ends.
    if (!board().isShown()) forms::gesture::trayActivate(tray().qorSysTray1);
    forms::gesture::activate(board());
    EXPECT_TRUE(tray().isLoaded());
    EXPECT_EQ(rt.trayIconVisible(), !iconGoes);
    forms::gesture::clickMenu(board().mnuRemoveGame);
    forms::dispatch([] { form<brindlemoor::Remove_Game>().unload(); });
    if (c.yes) {
        EXPECT_THROW(forms::gesture::clickMenu(board().mnuExit), testsupport::ProgramEnded);
    } else {
        forms::gesture::clickMenu(board().mnuExit);
        EXPECT_FALSE(board().isLoaded());
        EXPECT_FALSE(rt.ended());
    }
    EXPECT_EQ(std::count(seen.log.begin(), seen.log.end(), "loaded Splash_Form"), 0);
    EXPECT_EQ(std::count(seen.log.begin(), seen.log.end(), "loaded GameSave"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrayOptionOff,
                         ::testing::Values(QuestionCase{"YesBoardShown", BoardState::Shown, true},
                                           QuestionCase{"YesBoardHidden", BoardState::Hidden, true},
                                           QuestionCase{"YesBoardClosed", BoardState::Closed, true},
                                           QuestionCase{"NoBoardShown", BoardState::Shown, false},
                                           QuestionCase{"NoBoardHidden", BoardState::Hidden, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- refused: the marks stay with the store -----------------------------------------------

class TrayOptionRefused : public TrayOption, public ::testing::WithParamInterface<bool> {};

// A switch the store turns away moves neither mark and opens neither
// window: the menus keep saying what the store holds, and the refusal is said.
TEST_P(TrayOptionRefused, LeavesTheMarksAsStored) {
    const bool wasOn = GetParam();
    firstRunDone();
    WriteSetting("Settings", "LoadOnStartup", wasOn ? "1" : "0");
    startProgram();
    {
        testsupport::OtherProgramHoldsTheStore other(home);
        chooseTrayItem();
    }
    EXPECT_EQ(ReadSetting("Settings", "LoadOnStartup"), wasOn ? "1" : "0");
    EXPECT_EQ(tray().mnuqorSysTray1LoadTrayIcononStartup->checked(), wasOn);
    EXPECT_EQ(board().mnuLoadTrayIcononStartup->checked(), wasOn);
    EXPECT_FALSE(notice().isLoaded());
    EXPECT_FALSE(question().isLoaded());
    EXPECT_EQ(rt.errorBoxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrayOptionRefused, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WasOn" : "WasOff"); });

}  // namespace
}  // namespace systemtest
