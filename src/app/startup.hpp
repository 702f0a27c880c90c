#pragma once
// Start-up: the main window (with the first run's defaults and the board),
// the splash, then the board; and the wait that keeps handling events.

namespace brindlemoor {

void RunStartup();

// Handles events until n seconds have passed since the call. Measured on a
// monotonic clock, so a wait that spans midnight ends like any other, and
// blocking between events, so it costs no CPU.
void WaitSeconds(int n);

// What the start-up does when Windows was restarted into shell mode: greets
// the user. Until the shell-mode windows exist it is whatever is installed
// here; nothing by default.
using ShellWelcome = void (*)();
void setShellWelcome(ShellWelcome welcome);

}  // namespace brindlemoor
