#pragma once
// The windows on screen painted before a wait that handles no events (the
// wait for a game): a window left unexposed would stay an empty frame for
// the length of the wait.
namespace view {

class Renderer;

// Handles events (dropping input) until every window of the program on
// screen has been mapped and exposed by the window system, and the window
// manager's frame of every hidden one has left the screen, or the bound has
// passed; then paints the windows shown and hands the pixels to the window
// system.
void paintBeforeWait(Renderer& renderer, int timeoutMs);

}  // namespace view
