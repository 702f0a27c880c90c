#pragma once
// Input the launcher was given while it handled no events (the wait for a
// game) is dropped, not acted on late: the clicks, keys and wheel turns
// given to its windows and the clicks on its tray icon. Everything else
// pending (timers, repaints, the window system's news) is handled as usual.
namespace view {

class Renderer;

// Handles what is pending now and drops the user's input among it.
void discardPendingInput(Renderer& renderer);

// Before a wait that handles no events: handles events (dropping input)
// until every window of the program on screen has been mapped and exposed
// by the window system, and so painted, or the bound has passed; then hands
// the pixels to the window system. A window left unexposed would stay an
// empty frame for the length of the wait.
void paintBeforeWait(Renderer& renderer, int timeoutMs);

}  // namespace view
