// The tray form: a click on the icon hides or shows the board, and the
// icon's menu runs the main window's commands.
#include <string>
#include <vector>

#include "app/about_box.hpp"
#include "games/add_game.hpp"
#include "games/remove_game.hpp"
#include "tray/shell_mode_windows.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::WriteSetting;
using forms::TrayNotice;

// Fixture for the tray icon. activate sends one icon click, choose picks an item from the icon's
// pop-up menu, and fillBoard fills every slot.
class TrayForm : public SystemTest {
protected:
    void activate() { forms::gesture::trayActivate(tray().qorSysTray1); }
    // The user pops the icon's menu up and picks an item.
    void choose(const std::string& item) {
        // The choice is queued before the menu request, because the scripted runtime answers the
        // pop-up when it appears. A request with nothing queued closes the menu without a choice.
        rt.choosePopupItem(item);
        forms::gesture::trayMenuRequest(tray().qorSysTray1);
    }
    // Slots 1 to kSlotCount each get a caption, so the board is full. putGame stores the section
    // name as the path.
    static void fillBoard() {
        for (int n = 1; n <= brindlemoor::kSlotCount; ++n) putGame(n, "Game " + std::to_string(n));
    }
};

// --- the icon's click ----------------------------------------------------------------

enum class Before { Unloaded, Shown, Hidden };

// One click case: the board's state before the clicks, the number of clicks, whether the board is
// shown afterwards, and the tray notices the clicks themselves send, in order.
struct ActivateCase {
    const char* name;
    Before before;
    int clicks;
    bool shownAfter;
    std::vector<TrayNotice> notices;
};

class TrayActivate : public TrayForm, public ::testing::WithParamInterface<ActivateCase> {};

TEST_P(TrayActivate, TogglesTheBoardWithoutUnloadingIt) {
    const ActivateCase& c = GetParam();
    firstRunDone();
    putGame(4, "Maze");
    startProgram();
    // With the icon on, Exit unloads the board while the program stays. The game written
    // afterwards proves that the next load rebuilds the board from the store.
    if (c.before == Before::Unloaded) {
        forms::gesture::clickMenu(board().mnuExit);  // the icon is on: the program stays in the tray
        ASSERT_FALSE(board().isLoaded());
        WriteSetting("Command9", "Caption", "Chess");  // the board is built again from the store
    } else if (c.before == Before::Hidden) {
        forms::dispatch([] { board().hide(); });
    }
    // The monitor section is removed so the "OK" read later must have been written by these
    // clicks, not left over from start-up.
    brindlemoor::DeleteSection("BrindlemoorMonitor");
    // Notices sent during start-up are counted here and skipped, so only the clicks' notices are
    // compared.
    const size_t noticesBefore = rt.trayNotices().size();

    for (int i = 0; i < c.clicks; ++i) activate();

    ASSERT_TRUE(board().isLoaded());
    EXPECT_EQ(board().isShown(), c.shownAfter);
    if (c.shownAfter) {
        EXPECT_EQ(forms::activeForm(), &board());
    }
    EXPECT_FALSE(tray().isShown());
    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Unload"), "OK");
    // The cast turns the size_t count into a signed iterator offset.
    const std::vector<TrayNotice> notices(rt.trayNotices().begin() + static_cast<long>(noticesBefore),
                                          rt.trayNotices().end());
    // The board's load (when it was closed) tells the icon first.
    EXPECT_EQ(notices.back(), c.notices.back());
    // For an unloaded board the load adds one notice. For example, Unloaded with one click records
    // two notices, and minus one gives the one expected.
    EXPECT_EQ(notices.size() - (c.before == Before::Unloaded ? 1 : 0), c.notices.size());
    EXPECT_TRUE(board().Command[4]->visible());
    if (c.before == Before::Unloaded) {
        EXPECT_TRUE(board().Command[9]->visible());
        EXPECT_EQ(board().Command[9]->caption(), "Chess");
    }
    EXPECT_FALSE(rt.ended());
    EXPECT_TRUE(rt.boxes().empty());
}

// Each click toggles the board, so two clicks return it to where it began, with a hiding and a
// showing notice in click order.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrayActivate,
    ::testing::Values(
        ActivateCase{"Unloaded", Before::Unloaded, 1, true, {TrayNotice::WindowShowing}},
        ActivateCase{"Shown", Before::Shown, 1, false, {TrayNotice::WindowHiding}},
        ActivateCase{"Hidden", Before::Hidden, 1, true, {TrayNotice::WindowShowing}},
        ActivateCase{"ShownTwice", Before::Shown, 2, true, {TrayNotice::WindowHiding, TrayNotice::WindowShowing}},
        ActivateCase{
            "HiddenTwice", Before::Hidden, 2, false, {TrayNotice::WindowShowing, TrayNotice::WindowHiding}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the icon's menu -------------------------------------------------------------------

TEST_F(TrayForm, MenuRequestPopsUpTheTrayMenuAndRunsTheChoice) {
    firstRunDone();
    startProgram();
    // This request pops the menu up with no choice queued, so two pop-ups are recorded in all,
    // both from the tray form's own menu.
    forms::gesture::trayMenuRequest(tray().qorSysTray1);  // closed without a choice
    choose("mnuqorSysTray1About");
    ASSERT_EQ(rt.popups().size(), 2u);
    for (const auto& p : rt.popups()) {
        EXPECT_EQ(p.form, "BrindlemoorMonitor");
        EXPECT_EQ(p.menu, "mnuqorSysTray1");
    }
    EXPECT_TRUE(form<brindlemoor::About_Box>().isShown());
    // Running the About item opens the About box while the tray form itself stays hidden.
    EXPECT_FALSE(tray().isShown());
}

enum class Board { Empty, OneGame, Full };
enum class Outcome { FullMessage, AddGameOpens, RemoveGameOpens, ItemDisabled };

struct GameItemCase {
    const char* name;
    const char* item;
    Board board;
    Outcome outcome;
};

class TrayGameItem : public TrayForm, public ::testing::WithParamInterface<GameItemCase> {};

// The board is hidden before each choice, so showing it is part of what a game item does; only a
// disabled item leaves it hidden.
TEST_P(TrayGameItem, ShowsTheBoardThenRunsTheCommand) {
    const GameItemCase& c = GetParam();
    firstRunDone();
    if (c.board == Board::Full) fillBoard();
    if (c.board == Board::OneGame) putGame(1, "Maze");
    startProgram();
    forms::dispatch([] { board().hide(); });  // the board waits in the tray

    choose(c.item);
    EXPECT_EQ(board().isShown(), c.outcome != Outcome::ItemDisabled);
    EXPECT_EQ(form<brindlemoor::AddGame>().isLoaded(), c.outcome == Outcome::AddGameOpens);
    EXPECT_EQ(form<brindlemoor::Remove_Game>().isLoaded(), c.outcome == Outcome::RemoveGameOpens);
    // Only Add on a full board raises a message box; every other case opens a form or nothing.
    EXPECT_EQ(rt.boxes().size(), c.outcome == Outcome::FullMessage ? 1u : 0u);
    switch (c.outcome) {
    case Outcome::FullMessage:
        ASSERT_EQ(rt.boxes().size(), 1u);
        EXPECT_EQ(rt.boxes()[0].text, "The maximum number of games have been added, please remove a game");
        EXPECT_EQ(rt.boxes()[0].title, "Maximum Number of Games");
        EXPECT_EQ(rt.boxes()[0].style, 4160);
        break;
    case Outcome::AddGameOpens:
        // The commands that need a game come on before the name is asked.
        EXPECT_TRUE(board().mnuRemoveGame->enabled());
        EXPECT_TRUE(board().Toolbar1->buttonByKey("RemoveGame")->enabled());
        EXPECT_TRUE(board().mnuChangePathFilename->enabled());
        EXPECT_TRUE(tray().mnuqorSysTray1RemoveGame->enabled());
        EXPECT_TRUE(form<brindlemoor::AddGame>().isShown());
        break;
    case Outcome::RemoveGameOpens: {
        // A full board offers no New Game while Remove Game is open.
        const bool full = c.board == Board::Full;
        EXPECT_EQ(board().mnuAddGame->enabled(), !full);
        EXPECT_EQ(board().Toolbar1->buttonByKey("NewGame")->enabled(), !full);
        EXPECT_EQ(tray().mnuqorSysTray1AddNewGame->enabled(), !full);
        EXPECT_TRUE(form<brindlemoor::Remove_Game>().isShown());
        break;
    }
    case Outcome::ItemDisabled:
        // An empty board has nothing to remove: the item is not offered.
        EXPECT_FALSE(tray().control<forms::MenuItem>(c.item).enabled());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrayGameItem,
    ::testing::Values(
        GameItemCase{"AddOnFullBoard", "mnuqorSysTray1AddNewGame", Board::Full, Outcome::FullMessage},
        GameItemCase{"AddOnEmptyBoard", "mnuqorSysTray1AddNewGame", Board::Empty, Outcome::AddGameOpens},
        GameItemCase{"RemoveOnFullBoard", "mnuqorSysTray1RemoveGame", Board::Full, Outcome::RemoveGameOpens},
        GameItemCase{"RemoveWithRoomLeft", "mnuqorSysTray1RemoveGame", Board::OneGame, Outcome::RemoveGameOpens},
        GameItemCase{"RemoveOnEmptyBoard", "mnuqorSysTray1RemoveGame", Board::Empty, Outcome::ItemDisabled}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case stores one Reboot value before start: normal mode or shell mode.
class TrayClose : public TrayForm, public ::testing::WithParamInterface<const char*> {};

// Close ends the program straight away, asking no exit question even in shell mode, where it
// starts the task manager instead.
TEST_P(TrayClose, EndsTheProgramAtOnceAskingNothing) {
    firstRunDone();
    WriteSetting("RebootSystem", "Reboot", GetParam());
    startProgram();
    EXPECT_THROW(choose("mnuqorSysTray1Close"), testsupport::ProgramEnded);
    EXPECT_FALSE(form<brindlemoor::BrindlemoorShellModeExit>().isLoaded());
    // Leaving shell mode leaves the task manager.
    const bool shell = std::string(GetParam()) == "BrindlemoorShell";
    ASSERT_EQ(rt.starts().size(), shell ? 1u : 0u);
    if (shell) {
        EXPECT_EQ(rt.starts()[0].commandLine, "c:\\windows\\taskman.exe");
    }
    // The "absent" default shows that closing from the menu stores no Unload mark, unlike the icon
    // click.
    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Unload", "absent"), "absent");
    EXPECT_TRUE(board().isLoaded());
}

// No name generator is given, so the two cases are named by their index.
INSTANTIATE_TEST_SUITE_P(Cases, TrayClose, ::testing::Values("BacktoWindows95", "BrindlemoorShell"));

}  // namespace
}  // namespace systemtest
