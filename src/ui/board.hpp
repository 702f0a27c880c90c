#pragma once
// The main window as the subsystems reach it: the few things a dialog needs
// from the board, without the board's own header (which knows every
// subsystem, to place their commands and windows). The main window's folder
// (app/) installs them once, at the program's start, before any window
// loads; the functions below reach them through that installation.
#include "forms/forms.hpp"

namespace brindlemoor {

struct BoardParts {
    forms::Form& (*window)();
    forms::Toolbar& (*toolbar)();
    forms::Ctl<forms::CommandButton> (*gameButton)(int n);
    void (*show)();
    forms::Form& (*trayWindow)();
    void (*runStartup)();
};
void InstallBoard(const BoardParts& parts);

// The main window; touching a control loads it, as with any form.
forms::Form& BoardWindow();
// The toolbar, whose buttons the commands find by key.
forms::Toolbar& BoardToolbar();
// Game button N (1 to 63).
forms::Ctl<forms::CommandButton> GameButton(int n);
// Loads the main window (building the board when it was not loaded) and
// shows it.
void ShowBoard();
// Takes the main window down and brings it back built from the store. The
// unload is marked first as the program's own (the unload flag), so that in
// shell mode it is not taken for an exit.
void RebuildBoard();

// The start-up form that owns the tray icon and the tray menu.
forms::Form& TrayWindow();
// The program's start, which the start-up form's first load runs: the main
// window (with the first run's defaults and the board), the splash, then
// the board, and in shell mode the welcome.
void RunStartup();

// Handles events until n seconds have passed since the call. Measured on a
// monotonic clock, so a wait that spans midnight ends like any other, and
// blocking between events, so it costs no CPU.
void WaitSeconds(int n);

}  // namespace brindlemoor
