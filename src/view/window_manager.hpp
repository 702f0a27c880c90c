#pragma once
// Waits on the window manager, with a short bound: a window manager that
// does not answer in time leaves the program as it would be without the wait.
class QWidget;

namespace view {

// An X11 window hidden by the program is taken back by the window manager
// ("withdrawn"): it forgets the window's state, gives a maximised window
// back its normal size and hands it back to the root window. A window
// mapped again before the window manager has done all that is managed with
// what it found then (its state may be wiped just after Qt wrote it), or
// not mapped at all (the map reaches the frame being taken down), so the
// window must wait for the withdrawal first. The size the window manager
// gave back is undone before the show, and its news, which Qt would read
// only after the show, is dropped: the widgets are never resized to a size
// nobody sees. Returns at once on other platforms, for a window that has no
// native window, and where no window manager manages it.
void waitUntilWithdrawn(const QWidget& window, int timeoutMs);

}  // namespace view
