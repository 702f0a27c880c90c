// New Game and Remove Game before their dialogs, the commands the board
// offers when the main window itself gets the focus, and New Game coming
// back in the tray menu with every load of the board.
#include <functional>
#include <string>
#include <vector>

#include "app/about_box.hpp"
#include "games/add_game.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;

const std::string kFullBoardText = "The maximum number of games have been added, please remove a game";

// A control that offers one of the board's commands.
struct Offered {
    std::string name;
    std::function<bool()> enabled;
    std::function<void(bool)> set;
};

forms::Form& boardForm() { return form<brindlemoor::Brindlemoor>(); }
forms::Form& trayForm() { return form<brindlemoor::BrindlemoorMonitor>(); }

Offered item(const char* name, forms::Form& (*owner)()) {
    return {name, [=] { return owner().control<forms::MenuItem>(name).enabled(); },
            [=](bool v) { owner().control<forms::MenuItem>(name).setEnabled(v); }};
}
Offered tool(int index) {
    auto button = [index]() -> forms::ToolbarButton& {
        return form<brindlemoor::Brindlemoor>().Toolbar1->button(index);
    };
    return {"Toolbar1(" + std::to_string(index) + ")", [=] { return button().enabled(); },
            [=](bool v) { button().setEnabled(v); }};
}

// The commands that need a game, colour aside.
std::vector<Offered> gameCommands() {
    return {item("mnuRemoveGame", boardForm),
            tool(2),
            item("mnuLoadPicture", boardForm),
            tool(4),
            item("mnuRemovePicture", boardForm),
            tool(5),
            item("mnuFont", boardForm),
            tool(7),
            item("mnuChangePathFilename", boardForm),
            tool(10),
            item("mnuqorSysTray1RemoveGame", trayForm)};
}
std::vector<Offered> colorCommand() { return {item("mnuColor", boardForm), tool(8)}; }
std::vector<Offered> newGameCommands() {
    return {item("mnuAddGame", boardForm), tool(1), item("mnuqorSysTray1AddNewGame", trayForm)};
}

void setAll(const std::vector<Offered>& controls, bool v) {
    for (const auto& c : controls) c.set(v);
}
void expectAll(const std::vector<Offered>& controls, bool v, const std::string& when) {
    for (const auto& c : controls) EXPECT_EQ(c.enabled(), v) << c.name << " " << when;
}

class GameStates : public SystemTest {
protected:
    void SetUp() override {
        firstRunDone();
        brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    }
    static void fillBoard() {
        for (int n = 1; n <= brindlemoor::kSlotCount; ++n) putGame(n, "Game " + std::to_string(n));
    }
    static void rebuildBoard() {
        forms::dispatch([] {
            board().unload();
            brindlemoor::ShowBoard();
        });
    }
    size_t fullBoardMessages() const {
        size_t n = 0;
        for (const auto& b : rt.boxes())
            if (b.text == kFullBoardText && b.title == "Maximum Number of Games" && b.style == 4160) ++n;
        return n;
    }
};

// The board is full only when no slot is free, wherever the free one is:
// New Game refuses it and Remove Game takes New Game away only then.
struct FullnessCase {
    const char* name;
    bool slot63Free;
    bool otherSlotFree;  // slot 5, freed by a removal
};

class Fullness : public GameStates, public ::testing::WithParamInterface<FullnessCase> {};

TEST_P(Fullness, OnlyABoardWithNoFreeSlotIsFull) {
    const FullnessCase& c = GetParam();
    const bool full = !c.slot63Free && !c.otherSlotFree;
    fillBoard();
    if (c.slot63Free) putGame(63, "Command63");
    if (c.otherSlotFree) putGame(5, "Command5");
    startProgram();

    forms::gesture::clickMenu(board().mnuAddGame);
    EXPECT_EQ(fullBoardMessages(), full ? 1u : 0u);
    EXPECT_EQ(rt.boxes().size(), fullBoardMessages());
    EXPECT_EQ(form<brindlemoor::AddGame>().isLoaded(), !full);
    forms::dispatch([] { form<brindlemoor::AddGame>().unload(); });

    forms::gesture::clickMenu(board().mnuRemoveGame);
    expectAll(newGameCommands(), !full, "after Remove Game");
    expectAll(gameCommands(), true, "after Remove Game");
}

INSTANTIATE_TEST_SUITE_P(Cases, Fullness,
                         ::testing::Values(FullnessCase{"NoSlotFree", false, false},
                                           FullnessCase{"Slot63Free", true, false},
                                           FullnessCase{"AnotherSlotFree", false, true},
                                           FullnessCase{"BothFree", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// New Game on a board whose slot 1 is free offers the game commands at once,
// whatever the other slots hold: only slot 1 is consulted.
class BeginAddGame : public GameStates, public ::testing::WithParamInterface<bool> {};

TEST_P(BeginAddGame, Slot1FreeOffersTheGameCommands) {
    const bool slot1Free = GetParam();
    putGame(5, "Maze");  // a visible button takes the focus: no refresh meddles
    if (!slot1Free) putGame(1, "Chess");
    startProgram();
    setAll(gameCommands(), false);
    setAll(colorCommand(), false);

    forms::gesture::clickMenu(board().mnuAddGame);

    EXPECT_TRUE(rt.boxes().empty());
    expectAll(gameCommands(), slot1Free, "after New Game");
    expectAll(colorCommand(), slot1Free, "after New Game");
    expectAll(newGameCommands(), true, "after New Game");
}

INSTANTIATE_TEST_SUITE_P(Cases, BeginAddGame, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Slot1Free" : "Slot1Taken"); });

// The main window itself getting the focus: an empty board offers only the
// colour; a full one offers everything.
struct FocusCase {
    const char* name;
    bool full;
};

class RefreshGameCommands : public GameStates, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(RefreshGameCommands, FollowFullness) {
    if (GetParam().full) fillBoard();
    startProgram();
    const bool full = GetParam().full;
    setAll(gameCommands(), !full);
    setAll(colorCommand(), false);
    setAll(newGameCommands(), false);

    forms::dispatch([] { board().raise(forms::Event::GotFocus); });

    expectAll(gameCommands(), full, "after the focus");
    expectAll(colorCommand(), true, "after the focus");
    // An empty board leaves New Game as it was.
    expectAll(newGameCommands(), full, "after the focus");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefreshGameCommands,
                         ::testing::Values(FocusCase{"EmptyBoard", false}, FocusCase{"FullBoard", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStates, EmptyBoardWithdrawsGameCommandsAtEveryActivation) {
    startProgram();
    expectAll(gameCommands(), false, "once shown");
    expectAll(colorCommand(), true, "once shown");

    // New Game on the empty board offers them until the window is activated again.
    forms::gesture::clickMenu(board().mnuAddGame);
    expectAll(gameCommands(), true, "after New Game");
    forms::dispatch([] { form<brindlemoor::About_Box>().load(); });
    expectAll(gameCommands(), true, "while another window is active");
    forms::gesture::activate(board());
    expectAll(gameCommands(), false, "activated again");
    expectAll(newGameCommands(), true, "activated again");
}

TEST_F(GameStates, BoardWithAGameKeepsItsCommandsWhenActivated) {
    putGame(40, "Maze");
    startProgram();
    forms::dispatch([] { form<brindlemoor::About_Box>().load(); });
    forms::gesture::activate(board());
    expectAll(gameCommands(), true, "activated");
}

TEST_F(GameStates, EveryLoadOfTheBoardOffersNewGameAgainInTheTrayMenuToo) {
    fillBoard();
    startProgram();
    forms::gesture::clickMenu(board().mnuRemoveGame);
    expectAll(newGameCommands(), false, "after Remove Game on a full board");

    // A game goes (as a removal does), and the board is built again.
    putGame(17, "Command17");
    rebuildBoard();
    expectAll(newGameCommands(), true, "after the rebuild");

    // New Game still refuses a board that is full.
    putGame(17, "Back again");
    forms::gesture::clickMenu(board().mnuRemoveGame);
    rebuildBoard();
    expectAll(newGameCommands(), true, "after the rebuild");
    forms::gesture::clickMenu(board().mnuAddGame);
    EXPECT_EQ(fullBoardMessages(), 1u);
}

}  // namespace
}  // namespace systemtest
