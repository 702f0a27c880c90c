#include "view/work_area.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iterator>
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

// Asks the X server to move the window's client area there: Qt asks
// nothing when it takes the window to be there already, while the window
// manager has moved it without Qt hearing of it.
void moveOnServer(const QWidget& window, QPoint client) {
    xcb_connection_t* x = qtConnection();
    if (!x || !window.windowHandle() || !window.testAttribute(Qt::WA_WState_Created)) return;
    const qreal ratio = window.devicePixelRatioF();
    const std::uint32_t values[] = {static_cast<std::uint32_t>(qRound(client.x() * ratio)),
                                    static_cast<std::uint32_t>(qRound(client.y() * ratio))};
    xcb_configure_window(x, static_cast<xcb_window_t>(window.windowHandle()->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(x);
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

QPoint centredClientPlace(const QRect& over, QSize client, const QMargins& frame) {
    const QSize outer = client.grownBy(frame);
    return over.center() - QPoint(outer.width() / 2, outer.height() / 2) + QPoint(frame.left(), frame.top());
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

QRect visibleFrameOnScreen(const QWidget& window) {
    const QRect frame = frameOnScreen(window);
    xcb_connection_t* x = qtConnection();
    if (!x || !window.windowHandle() || !window.testAttribute(Qt::WA_WState_Created)) return frame;
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    const xcb_atom_t extents = internAtom(x, "_NET_FRAME_EXTENTS");
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(x, xcb_get_property(x, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (!reply) return frame;
    QRect visible = frame;
    if (reply->type == XCB_ATOM_CARDINAL && xcb_get_property_value_length(reply) >= 16) {
        const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        const QRect drawn = clientOnScreen(window).marginsAdded(QMargins(
            static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]), static_cast<int>(e[3])));
        // Extents that do not fit the frame window (fluxbox counts borders
        // a maximised window does not have) are not the frame drawn.
        if (frame.contains(drawn)) visible = drawn;
    }
    std::free(reply);
    return visible;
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
    // A window the window manager is still taking into its frame can be
    // seen outside it for a moment: no frame of its.
    const bool framed = seen.left() >= 0 && seen.top() >= 0 && seen.right() >= 0 && seen.bottom() >= 0;
    if (window.isVisible() && !seen.isNull() && framed) {
        if (titled) lastSeenFrame() = seen;
        return seen;
    }
    if (!titled || !windowManagerRunning()) return {};
    return lastSeenFrame();
}

namespace {

// Watches a window that is not a form's: placed centred over the window it
// belongs to as it opens, kept inside the work area while the program
// changes its size, and from then on where the user (or the window manager
// for the user) puts it.
class OnScreen : public QObject {
public:
    explicit OnScreen(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
        recentre_.setSingleShot(true);
        connect(&recentre_, &QTimer::timeout, this, [this] {
            if (placing_) centre();
        });
        look_.setSingleShot(true);
        connect(&look_, &QTimer::timeout, this, [this] { lookAgain(); });
    }

    bool settled() const { return !placing_ && !recentre_.isActive(); }

    void centreOver(const QWidget* over) {
        over_ = over;
        placing_ = true;
        centring_ = true;
        placingSince_ = std::chrono::steady_clock::now();
        movedSincePlaced_ = false;
        looks_ = 0;
        asksTaken_ = 0;
        centre();
        look_.start(kLookMs[0]);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const auto type = e->type();
        if (watched == &window_ && type == QEvent::Show && window_.windowHandle())
            window_.windowHandle()->installEventFilter(this);
        const bool framed = watched != &window_ && type == QEvent::Expose;
        const bool resized = watched == &window_ && type == QEvent::Resize;
        const bool moved = watched == &window_ && type == QEvent::Move;
        if (placing_) {
            if (framed && centring_) {
                // Centred at its show by the frame last seen on another
                // window: now by its own.
                centring_ = false;
                centre();
            } else if (resized) {
                // A box lays itself out again just after its show, through
                // sizes it has for an instant: centred at its new size once
                // the events at hand are handled.
                recentre_.start(0);
            }
            if (framed || moved || resized) endPlacingIfPlaced();
        } else if (moved && e->spontaneous()) {
            movedSincePlaced_ = true;
        } else if (resized && !e->spontaneous()) {
            // The program's own change of size (a box showing its details,
            // the help window still laying itself out) keeps it centred
            // where nobody has moved it since, and inside the work area; a
            // change of size the user or the window manager makes stands,
            // as does a move.
            if (movedSincePlaced_) keepInside();
            else centre();
        }
        return false;
    }

private:
    // While it is being placed, the window is looked at again after each of
    // these (ms since the last), then as often as the last: the window
    // manager's mark that it has taken the window on comes without an event
    // to this window, and the placing must end soon after it, before the
    // user's hand reaches the window.
    static constexpr int kLookMs[] = {50, 100};
    // A window manager that has not taken the window on by then never will.
    static constexpr std::chrono::seconds kLongestPlacing{30};
    // How often the window is put at its place once taken on.
    static constexpr int kAsksTaken = 3;

    void lookAgain() {
        if (!placing_ || endPlacingIfPlaced()) return;
        // A window manager that keeps the window elsewhere once it has it in
        // its own frame (icewm holds one as wide as the screen off its edge)
        // has the last word after a few asks.
        const bool taken = !centring_ && (!windowManagerRunning() || managed(window_));
        if ((taken && ++asksTaken_ > kAsksTaken) ||
            std::chrono::steady_clock::now() - placingSince_ > kLongestPlacing) {
            placing_ = false;
            return;
        }
        centre();
        looks_ = std::min(looks_ + 1, std::size(kLookMs) - 1);
        look_.start(kLookMs[looks_]);
    }

    // The program's placing ends once the X server shows the window at its
    // place, taken on by the window manager (where one runs) and in its own
    // frame: what moves it after that is not the program's to undo.
    bool endPlacingIfPlaced() {
        if (!placing_ || !window_.isVisible() || !window_.windowHandle() || !window_.windowHandle()->isExposed())
            return false;
        if (windowManagerRunning() && (!managed(window_) || centring_)) return false;
        if (clientOnScreen(window_).topLeft() != wantedPlace()) return false;
        placing_ = false;
        look_.stop();
        return true;
    }

    // Where the client area goes: the window, frame included, centred over
    // the window it belongs to (the work area when that is hidden), inside
    // the work area.
    QPoint wantedPlace() const {
        const QMargins frame = frameMarginsOf(window_);
        const QRect area = workAreaOf(&window_);
        const QRect over = over_ && over_->isVisible() ? frameOnScreen(*over_) : area;
        const QPoint wanted = centredClientPlace(over, window_.size(), frame);
        const QRect placed = insideArea(QRect(wanted, window_.size()).marginsAdded(frame), area);
        return placed.topLeft() + QPoint(frame.left(), frame.top());
    }

    void centre() {
        fitInto(workAreaOf(&window_).size().shrunkBy(frameMarginsOf(window_)));
        const QPoint client = wantedPlace();
        if (window_.geometry().topLeft() != client) window_.setGeometry(QRect(client, window_.size()));
        else if (window_.isVisible() && clientOnScreen(window_).topLeft() != client) moveOnServer(window_, client);
    }

    void keepInside() {
        if (!window_.isVisible()) return;
        // Where the window is now (a move is Qt's before it is the
        // server's), in the frame the server has around it.
        const QMargins margins = frameMarginsOf(window_);
        const QRect area = workAreaOf(&window_);
        fitInto(area.size().shrunkBy(margins));
        const QRect frame = window_.geometry().marginsAdded(margins);
        const QRect inside = insideArea(frame, area);
        if (inside != frame) window_.setGeometry(window_.geometry().translated(inside.topLeft() - frame.topLeft()));
    }

    // A window larger than the room, when it can be made smaller.
    void fitInto(QSize room) {
        const QSize now = window_.size();
        const QSize fitting = now.boundedTo(room).expandedTo(window_.minimumSize());
        if (fitting != now && window_.minimumSize() != window_.maximumSize()) window_.resize(fitting);
    }

    QWidget& window_;
    QPointer<const QWidget> over_;
    bool placing_ = false;   // from its show until it is seen at its place
    bool centring_ = false;  // not yet centred by its own frame
    bool movedSincePlaced_ = false;  // by the user or the window manager
    std::chrono::steady_clock::time_point placingSince_;
    QTimer recentre_;
    QTimer look_;
    std::size_t looks_ = 0;
    int asksTaken_ = 0;
};

OnScreen& onScreen(QWidget& window) {
    for (QObject* child : window.children())
        if (auto* watch = dynamic_cast<OnScreen*>(child)) return *watch;
    return *new OnScreen(window);  // owned by the window
}

}  // namespace

void keepOnScreen(QWidget& window) { onScreen(window); }

void centreOver(QWidget& window, const QWidget* over) { onScreen(window).centreOver(over); }

bool keptOnScreenSettled(const QWidget& window) {
    for (const QObject* child : window.children())
        if (const auto* watch = dynamic_cast<const OnScreen*>(child)) return watch->settled();
    return true;
}

}  // namespace view
