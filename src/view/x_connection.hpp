#pragma once
#include <cstdint>

// Qt's own connection to the X server, for the few requests Qt has no call
// for (a window's size on the server, its WM_TRANSIENT_FOR now).
struct xcb_connection_t;

namespace view {

// Null off X11 (offscreen, Wayland) and before the application exists.
xcb_connection_t* qtConnection();

// The atom of that name on the connection's server (0, XCB_ATOM_NONE,
// when the server does not answer).
std::uint32_t internAtom(xcb_connection_t* x, const char* name);

}  // namespace view
