#include "view/paint_before_wait.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

#include "view/input_discard.hpp"
#include "view/renderer.hpp"
#include "view/window_manager.hpp"
#include "view/x_connection.hpp"

namespace view {

namespace {

constexpr int kLookAgainMs = 25;

// A window a window manager frames: neither a menu nor a tooltip.
bool framed(const QWidget& w) {
    const Qt::WindowType type = w.windowType();
    return (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) && w.windowHandle() &&
           !w.testAttribute(Qt::WA_DontShowOnScreen);
}

// The program's windows meant to be on screen.
std::vector<QWidget*> windowsOnScreen() {
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (framed(*w) && w->isVisible() && !w->isMinimized()) shown.push_back(w);
    }
    return shown;
}

// Qt takes a window for exposed once it is mapped; fluxbox maps it inside
// its frame before it maps the frame, and what is painted before is lost.
bool shownByTheServer(const QWidget& w) { return w.windowHandle()->isExposed() && viewable(w); }

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A hidden window whose window manager's frame is still on the screen: the
// window manager takes the frame away only once it has heard of the hide,
// and until then the frame of the board, gone for the length of a game,
// covers what is shown in its place. Painted under it, a window is left
// empty where the frame was.
bool frameLeftBehind(const QWidget& w) {
    xcb_connection_t* x = qtConnection();
    if (!x || !w.testAttribute(Qt::WA_WState_Created)) return false;
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(x, xcb_query_tree(x, static_cast<xcb_window_t>(w.winId())), nullptr), &std::free);
    if (!tree || tree->parent == tree->root) return false;
    const Reply<xcb_get_window_attributes_reply_t> frame(
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, tree->parent), nullptr), &std::free);
    return frame && frame->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Not yet as the user is to see it for the length of the wait: a window
// not shown by the server, or a hidden one's frame still there.
bool screenNotYetSettled() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!framed(*w)) continue;
        if (!w->isVisible() ? frameLeftBehind(*w) : !w->isMinimized() && !shownByTheServer(*w)) return true;
    }
    return false;
}

}  // namespace

void paintBeforeWait(Renderer& renderer, int timeoutMs) {
    InputDropped dropped(renderer);
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Exposure comes from the window manager once it has framed and mapped
    // the window: blocks until the window system has news, or a moment has
    // passed (a frame may go without news to the program).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    QTimer wake;
    wake.setSingleShot(true);
    while (screenNotYetSettled()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        wake.start(static_cast<int>(std::min<long long>(left.count(), kLookAgainMs)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    wake.stop();
    // Each window the server shows is painted now, whatever exposures Qt
    // has heard of: Qt reads the server's news on a thread of its own, and
    // the exposure sent as a window became viewable may not have reached
    // the event loop yet. Unhandled, it would leave the window as the
    // server left it, empty, for the whole wait. Then the pixels go to the
    // server.
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    for (QWidget* w : windowsOnScreen()) {
        if (shownByTheServer(*w)) w->repaint();
    }
    QGuiApplication::sync();
}

}  // namespace view
