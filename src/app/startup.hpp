#pragma once
// Start-up: the main window (with the first run's defaults and the board),
// the splash, then the board, and in shell mode the welcome; and the wait
// that keeps handling events.

namespace brindlemoor {

void RunStartup();

// Handles events until n seconds have passed since the call. Measured on a
// monotonic clock, so a wait that spans midnight ends like any other, and
// blocking between events, so it costs no CPU.
void WaitSeconds(int n);

}  // namespace brindlemoor
