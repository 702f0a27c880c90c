#include "view/x_connection.hpp"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace view {

xcb_connection_t* qtConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t internAtom(xcb_connection_t* x, const char* name) {
    // An atom stays the same for the server's life: asked once per
    // connection, not at every look at a window being placed.
    static std::mutex mutex;
    static std::map<std::pair<xcb_connection_t*, std::string>, std::uint32_t> known;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(x, std::string(name));
    if (const auto it = known.find(key); it != known.end()) return it->second;
    auto cookie = xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(x, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    if (atom != XCB_ATOM_NONE) known.emplace(key, atom);
    return atom;
}

}  // namespace view
