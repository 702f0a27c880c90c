#pragma once
// Input the launcher was given while it handled no events (the wait for a
// game) is dropped, not acted on late: the clicks, keys and wheel turns
// given to its windows and the clicks on its tray icon. Everything else
// pending (timers, repaints, the window system's news) is handled as usual.
namespace view {

class Renderer;

// Handles what is pending now and drops the user's input among it.
void discardPendingInput(Renderer& renderer);

}  // namespace view
