#pragma once
// The main window as the subsystems reach it: the few things a dialog needs
// from the board, without the board's own header (which knows every
// subsystem, to place their commands and windows).
#include "forms/forms.hpp"

namespace brindlemoor {

// The main window; touching a control loads it, as with any form.
forms::Form& BoardWindow();
// The toolbar, whose buttons the commands find by key.
forms::Toolbar& BoardToolbar();
// Game button N (1 to 63).
forms::Ctl<forms::CommandButton> GameButton(int n);
// The board's common dialog (its file name, colour and font are the
// defaults the board's stored values fall back to).
forms::CommonDialog& BoardDialog();
// Loads the main window (building the board when it was not loaded) and
// shows it.
void ShowBoard();

// The start-up form that owns the tray icon and the tray menu.
forms::Form& TrayWindow();

}  // namespace brindlemoor
