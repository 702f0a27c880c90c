#pragma once
// Which commands the board offers, and what New Game and Remove Game do
// before their dialogs open. The same from the menu, the toolbar and the
// tray menu.

namespace brindlemoor {

// No slot is free in the store. New Game, Remove Game and the focus refresh
// all judge fullness by this one test.
bool BoardFull();
// Slot 1 is free in the store.
bool BoardEmpty();

void BeginAddGame();
void BeginRemoveGame();
// Run when the main window itself gets the focus, which happens only while
// no game button is there to take it.
void RefreshGameCommands();

// The full-board message.
void ShowBoardFullMessage();

}  // namespace brindlemoor
