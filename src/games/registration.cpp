/*
 * Hooks New Game and Remove Game to their start steps, and registers the three confirmation
 * windows of the games part.
 */
#include "games/add_game_confirm.hpp"
#include "games/game_commands.hpp"
#include "games/remove_game_confirm.hpp"
#include "ui/board_commands.hpp"
#include "ui/registration.hpp"

namespace brindlemoor {

void RegisterGames(Registration& r) {
    r.command(commands::NewGame, BeginAddGame);
    r.command(commands::RemoveGame, BeginRemoveGame);
    r.confirmation<AddGameConfirm>();
    r.confirmation<RemoveGameConfirm>();
    r.confirmation<ExecutingGamesConfirm>();
}

}  // namespace brindlemoor
