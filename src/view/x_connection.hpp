#pragma once
// Qt's own connection to the X server, for the few requests Qt has no call
// for (a window's size on the server, its WM_TRANSIENT_FOR now).
struct xcb_connection_t;

namespace view {

// Null off X11 (offscreen, Wayland) and before the application exists.
xcb_connection_t* qtConnection();

}  // namespace view
