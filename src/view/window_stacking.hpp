#pragma once
// Windows kept above the board. A window manager keeps a dialog above the
// window it is transient for; so every other window of the program is made
// transient for the board while the board is shown, and a click on the
// (maximised) board never buries an open dialog. The relation is a hint to
// the window manager only: the board going (it is unloaded at every launch
// and every rebuild) closes none of those windows.
class QWidget;

namespace view {

// Makes `window` transient for `board` (null: for no window in particular).
// A plain window becomes a dialog window the first time, while still hidden:
// window managers keep only dialogs and tool windows above their parent. A
// window on screen tells the window manager at once, which otherwise learns
// of the relation only when the window is next shown.
void keepAbove(QWidget& window, QWidget* board);

}  // namespace view
