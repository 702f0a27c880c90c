#include "view/work_area.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

#include "view/window_manager.hpp"
#include "view/x_connection.hpp"

namespace view {

namespace {

// The frame last seen around a window with a title bar: the window
// manager frames every such window alike.
QMargins& lastSeenFrame() {
    static QMargins frame;
    return frame;
}

}  // namespace

QRect workAreaOf(const QWidget* w) {
    const QScreen* screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QRect insideArea(QRect frame, const QRect& area) {
    if (frame.right() > area.right()) frame.moveRight(area.right());
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    if (frame.left() < area.left()) frame.moveLeft(area.left());
    if (frame.top() < area.top()) frame.moveTop(area.top());
    return frame;
}

QRect frameOnScreen(const QWidget& window) {
    xcb_connection_t* x = qtConnection();
    if (!x || !window.windowHandle() || !window.testAttribute(Qt::WA_WState_Created)) return window.frameGeometry();
    // The outermost window below the root window holds the window.
    auto outer = static_cast<xcb_window_t>(window.windowHandle()->winId());
    for (int depth = 0; depth < 8; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, outer), nullptr);
        if (!tree) return window.frameGeometry();
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE) break;
        outer = parent;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(x, xcb_get_geometry(x, outer), nullptr);
    if (!g) return window.frameGeometry();
    const QRect frame(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return frame;
}

QRect clientOnScreen(const QWidget& window) {
    xcb_connection_t* x = qtConnection();
    if (!x || !window.windowHandle() || !window.testAttribute(Qt::WA_WState_Created)) return window.geometry();
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(x, xcb_get_geometry(x, id), nullptr);
    if (!g) return window.geometry();
    const xcb_window_t root = g->root;
    const QSize size(g->width, g->height);
    std::free(g);
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, id, root, 0, 0), nullptr);
    if (!at) return window.geometry();
    const QRect client(QPoint(at->dst_x, at->dst_y), size);
    std::free(at);
    return client;
}

QMargins frameMarginsOf(const QWidget& window) {
    const QRect client = window.isVisible() ? clientOnScreen(window) : window.geometry();
    const QRect frame = window.isVisible() ? frameOnScreen(window) : window.frameGeometry();
    const QMargins seen(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    // Without a hint of its own, a window has the title bar its type gives.
    const Qt::WindowFlags flags = window.windowFlags();
    const bool titled = !flags.testFlag(Qt::FramelessWindowHint) &&
                        (!flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowTitleHint));
    if (window.isVisible() && !seen.isNull()) {
        if (titled) lastSeenFrame() = seen;
        return seen;
    }
    if (!titled || !windowManagerRunning()) return {};
    return lastSeenFrame();
}

}  // namespace view
