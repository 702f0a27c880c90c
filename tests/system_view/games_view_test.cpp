// The whole road of a game through the real Qt view, offscreen: added by
// name and command line, played from its button, and removed again, every
// step a gesture on the windows' own widgets.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <filesystem>

#include "games/game_commands.hpp"
#include "games/add_game.hpp"
#include "games/add_game_confirm.hpp"
#include "games/input_location.hpp"
#include "games/remove_game.hpp"
#include "games/remove_game_confirm.hpp"
#include "view_system_fixture.hpp"
#include "view/form_window.hpp"

namespace systemtest {
namespace {

namespace fs = std::filesystem;
using brindlemoor::form;

class GamesThroughTheView : public ViewSystemTest {};

TEST_F(GamesThroughTheView, AddPlayAndRemoveAGame) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    const fs::path played = script("maze");

    start();
    auto& board = form<brindlemoor::Brindlemoor>();
    ASSERT_TRUE(renderer.window(board)->isVisible());

    // New Game, as the menu will run it.
    forms::dispatch([] {
        brindlemoor::BeginAddGame();
        form<brindlemoor::AddGame>().load();
    });
    settle();
    type(form<brindlemoor::AddGame>(), "GameResponse", "Maze");
    click(form<brindlemoor::AddGame>(), "OK");
    EXPECT_EQ(widget<QAbstractButton>(board, "Command", 1)->text(), "Maze");

    type(form<brindlemoor::Input_Location>(), "GameLocation", "c:\\games\\maze.sh");
    click(form<brindlemoor::Input_Location>(), "OK");
    QLabel* added = widget<QLabel>(form<brindlemoor::AddGameConfirm>(), "AddedGame");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text(), "Maze");
    click(form<brindlemoor::AddGameConfirm>(), "OK");
    click(form<brindlemoor::ExecutingGamesConfirm>(), "cmdOK");
    EXPECT_FALSE(form<brindlemoor::ExecutingGamesConfirm>().isLoaded());

    // Played from its button: the board comes back once the game has ended.
    click(board, "Command", 1);
    EXPECT_TRUE(fs::exists(played));
    ASSERT_NE(renderer.window(board), nullptr);
    EXPECT_TRUE(renderer.window(board)->isVisible());
    EXPECT_EQ(widget<QAbstractButton>(board, "Command", 1)->text(), "Maze");

    // Removed again.
    forms::dispatch([] {
        brindlemoor::BeginRemoveGame();
        form<brindlemoor::Remove_Game>().load();
    });
    settle();
    QComboBox* list = widget<QComboBox>(form<brindlemoor::Remove_Game>(), "Response");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), "Maze");
    click(form<brindlemoor::Remove_Game>(), "OK");
    EXPECT_EQ(widget<QLabel>(form<brindlemoor::RemoveGameConfirm>(), "RemovedGame")->text(), "Maze");
    click(form<brindlemoor::RemoveGameConfirm>(), "OK");
    EXPECT_TRUE(renderer.window(board)->isVisible());
    EXPECT_FALSE(widget<QAbstractButton>(board, "Command", 1)->isVisible());
    EXPECT_EQ(brindlemoor::ReadSetting("Command1", "Caption", ""), "Command1");
}

}  // namespace
}  // namespace systemtest
