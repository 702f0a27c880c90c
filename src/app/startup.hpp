#pragma once
// Start-up: the main window (with the first run's defaults and the board),
// the splash, then the board, and in shell mode the welcome; and the wait
// that keeps handling events.

#include <functional>

#include "ui/board.hpp"

namespace brindlemoor {

// The exit status of a start that failed.
inline constexpr int kFailedStart = 1;

// Starts the program as one event: `prepare` (what must be in place first),
// then the start-up form's load, which runs RunStartup. A start that fails is
// said once, in a box that names the reason, and the program then ends with
// kFailedStart: a launcher that could not start has nothing to offer, and
// must not live on with a window of its start left on the screen.
void StartBrindlemoor(const std::function<void()>& prepare = {});

// Gives the subsystems the board (ui/board.hpp) and registers their commands
// and confirmation windows, once; the start does it before any window loads,
// and so does whatever starts the program's windows without it (a test).
void InstallBrindlemoor();

// The start-up form's first load runs these, through RunStartup.
void StartupSteps();

}  // namespace brindlemoor
