#pragma once
// Which commands the board offers, and what New Game and Remove Game do
// before their dialogs open. The same from the menu, the toolbar and the
// tray menu.

namespace brindlemoor {

// Slot 63 holds a game: judged by its button (New Game, the focus refresh)
// or by the store (Remove Game).
bool BoardFullByButton();
bool BoardFullByStore();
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
