// Exit, which leaves the program in the tray or ends it, and the tray
// start-up option, whose two items always carry the same mark.
#include <string>

#include "tray/tray_commands.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;

// boardMarked and trayMarked are the two items' marks, iconShown is the stored LoadOnStartup at
// start, and staysInTray is the expected outcome of Exit.
struct ExitCase {
    bool boardMarked;
    bool trayMarked;
    bool iconShown;
    bool staysInTray;
};

// Builds names such as BoardNoTrayIconShown from three fields; staysInTray is left out because the
// table derives it from the others.
std::string exitName(const ExitCase& c) {
    return std::string(c.boardMarked ? "Board" : "NoBoard") + (c.trayMarked ? "Tray" : "NoTray") +
           (c.iconShown ? "IconShown" : "IconHidden");
}

class ExitOrStayInTray : public SystemTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitOrStayInTray, ClosesTheWindowOnlyWhileTheIconStays) {
    const ExitCase& c = GetParam();
    firstRunDone();
    putGame(4, "Maze");
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", c.iconShown ? "1" : "0");
    startProgram();
    // The marks as the user may have left them within the run.
    board().mnuLoadTrayIcononStartup->setChecked(c.boardMarked);
    tray().mnuqorSysTray1LoadTrayIcononStartup->setChecked(c.trayMarked);

    // When the program ends, clickMenu throws ProgramEnded, so that branch has to expect the
    // throw.
    if (c.staysInTray) {
        forms::gesture::clickMenu(board().mnuExit);
        EXPECT_FALSE(rt.ended());
        EXPECT_FALSE(board().isLoaded());
        EXPECT_TRUE(tray().isLoaded());
    } else {
        EXPECT_THROW(forms::gesture::clickMenu(board().mnuExit), testsupport::ProgramEnded);
        EXPECT_TRUE(rt.ended());
    }
    EXPECT_EQ(tray().qorSysTray1->trayIconShown(), c.staysInTray);
    EXPECT_EQ(rt.trayIconVisible(), c.staysInTray);
    EXPECT_EQ(ReadSetting("Settings", "LoadOnStartup"), c.iconShown ? "1" : "0");
    EXPECT_TRUE(rt.boxes().empty());
}

// The program stays in the tray only when the icon was shown at load and at least one mark is set:
// {false, true, true} stays, while {false, false, true} and any row with the icon hidden end it.
INSTANTIATE_TEST_SUITE_P(Cases, ExitOrStayInTray,
                         ::testing::Values(ExitCase{true, true, true, true}, ExitCase{true, false, true, true},
                                           ExitCase{false, true, true, true}, ExitCase{false, false, true, false},
                                           ExitCase{true, true, false, false}, ExitCase{true, false, false, false},
                                           ExitCase{false, true, false, false},
                                           ExitCase{false, false, false, false}),
                         [](const auto& info) { return exitName(info.param); });

TEST_F(SystemTest, ExitAfterSwitchingTheOptionOnInTheSameRunEndsTheProgram) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    startProgram();
    forms::gesture::clickMenu(board().mnuLoadTrayIcononStartup);
    ASSERT_TRUE(board().mnuLoadTrayIcononStartup->checked());
    // The icon follows the option only at the next load of the board.
    EXPECT_FALSE(rt.trayIconVisible());
    EXPECT_THROW(forms::gesture::clickMenu(board().mnuExit), testsupport::ProgramEnded);
}

// The option switched twice, from the main window's item or (with the roles
// exchanged) from the tray menu's.
struct ToggleCase {
    const char* name;
    const char* stored;
    bool fromTray;
};

class ToggleLoadTrayIconOnStartup : public SystemTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleLoadTrayIconOnStartup, TwiceStoresBothStatesAndKeepsTheMarksEqual) {
    const ToggleCase& c = GetParam();
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", c.stored);
    startProgram();
    // Taken once after start, so each round can check that toggling never shows or hides the icon.
    const bool iconAtLoad = rt.trayIconVisible();
    bool expected = std::string(c.stored) == "1";
    for (int round = 1; round <= 2; ++round) {
        if (c.fromTray) {
            forms::dispatch([] {
                // The tray item goes first as the one clicked and the board's item second as the
                // one made to follow it.
                brindlemoor::ToggleLoadTrayIconOnStartup(tray().mnuqorSysTray1LoadTrayIcononStartup,
                                                         board().mnuLoadTrayIcononStartup);
            });
        } else {
            forms::gesture::clickMenu(board().mnuLoadTrayIcononStartup);
        }
        // Flips once per round: stored "1" gives "0" after round 1 and "1" after round 2, and both
        // marks must match each time.
        expected = !expected;
        EXPECT_EQ(ReadSetting("Settings", "LoadOnStartup"), expected ? "1" : "0") << round;
        EXPECT_EQ(board().mnuLoadTrayIcononStartup->checked(), expected) << round;
        EXPECT_EQ(tray().mnuqorSysTray1LoadTrayIcononStartup->checked(), expected) << round;
        EXPECT_EQ(rt.trayIconVisible(), iconAtLoad) << round;
    }
    EXPECT_TRUE(board().isShown());
    EXPECT_TRUE(rt.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ToggleLoadTrayIconOnStartup,
                         ::testing::Values(ToggleCase{"On", "1", false}, ToggleCase{"Off", "0", false},
                                           ToggleCase{"OnFromTray", "1", true},
                                           ToggleCase{"OffFromTray", "0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace systemtest
