#include "games/game_commands.hpp"

#include "forms/runtime.hpp"
#include "games/add_game.hpp"
#include "games/remove_game.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "ui/board_commands.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {

// The commands that need a game. Colour stays offered on an empty board: it
// also colours the board.
void setGameCommands(bool enabled, bool colorToo) {
    for (const Command* c :
         {&commands::RemoveGame, &commands::LoadPicture, &commands::RemovePicture, &commands::ChangeFont})
        c->setEnabled(enabled);
    commands::BackgroundColor.setEnabled(colorToo);
    commands::ChangePathFilename.setEnabled(enabled);
}

}  // namespace

bool BoardFull() {
    // Games fill the slots from the lowest free one, but a removal frees any
    // slot: a game in slot 63 says nothing about the others.
    for (int n = 1; n <= kSlotCount; ++n) {
        if (GameSlot(n).isFree()) return false;
    }
    return true;
}

bool BoardEmpty() { return GameSlot(1).isFree(); }

void ShowBoardFullMessage() {
    forms::messageBox("The maximum number of games have been added, please remove a game", 4160,
                      "Maximum Number of Games");
}

void BeginAddGame() {
    if (BoardFull()) {
        ShowBoardFullMessage();
        return;
    }
    if (BoardEmpty()) setGameCommands(true, true);
    form<AddGame>().load();
}

void BeginRemoveGame() {
    if (BoardFull()) commands::NewGame.setEnabled(false);
    form<Remove_Game>().load();
}

void RefreshGameCommands() {
    if (BoardFull()) {
        commands::NewGame.setEnabled(true);
        setGameCommands(true, true);
    } else {
        setGameCommands(false, true);
    }
}

}  // namespace brindlemoor
