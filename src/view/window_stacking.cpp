#include "view/window_stacking.hpp"

#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include "view/x_connection.hpp"

namespace view {

namespace {

// On X11 the relation is the window's WM_TRANSIENT_FOR, which Qt writes
// only when it maps a window. A board built anew (after a game, a rebuild)
// is a window the window manager has not seen the dialogs' relation to.
void tellWindowManager(QWidget& window, QWindow& board) {
    xcb_connection_t* connection = qtConnection();
    if (!connection) return;
    const auto parent = static_cast<xcb_window_t>(board.winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &parent);
    xcb_flush(connection);
}

}  // namespace

void keepAbove(QWidget& window, QWidget* board) {
    if (&window == board || !window.isWindow()) return;
    if (window.windowType() == Qt::Window && !window.isVisible()) {
        const QRect client = window.geometry();
        window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        // The new native window would be placed by its frame where the old
        // one's client area was: the place stays the client area's.
        if (window.testAttribute(Qt::WA_Moved)) window.setGeometry(client);
    }
    window.winId();  // the native window carries the relation
    QWindow* handle = window.windowHandle();
    if (!handle) return;
    QWindow* parent = nullptr;
    if (board) {
        board->winId();
        parent = board->windowHandle();
    }
    if (handle->transientParent() != parent) handle->setTransientParent(parent);
    if (parent && window.isVisible()) {
        tellWindowManager(window, *parent);
        // The board just shown went on top; the window goes back above it.
        window.raise();
    }
}

}  // namespace view
