#include "view/window_manager.hpp"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>
#include <poll.h>
#include <xcb/xcb.h>

#include "view/work_area.hpp"
#include "view/x_connection.hpp"

namespace view {

namespace {

using Clock = std::chrono::steady_clock;

// A connection of the view's own to the X server: it waits for the window
// manager's news without taking events away from Qt's connection.
class Watcher {
public:
    static Watcher* get() {
        static std::unique_ptr<Watcher> watcher = [] {
            auto w = std::make_unique<Watcher>();
            return w->ok() ? std::move(w) : nullptr;
        }();
        return watcher.get();
    }

    Watcher() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) return;
        wmState_ = intern("WM_STATE");
        wmCheck_ = intern("_NET_SUPPORTING_WM_CHECK");
    }
    ~Watcher() {
        if (connection_) xcb_disconnect(connection_);
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    bool ok() const { return connection_ && !xcb_connection_has_error(connection_) && wmState_ != XCB_ATOM_NONE; }

    // EWMH: a window manager names a window of its own on the root window,
    // and that window names itself; a name left by one that has gone names
    // a window that no longer exists.
    bool windowManagerRunning() {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_window_t check = windowProperty(root, wmCheck_);
        return check != XCB_WINDOW_NONE && windowProperty(check, wmCheck_) == check;
    }

    // ICCCM: the window manager marks a window it manages with WM_STATE and
    // removes it (or sets it to Withdrawn) once it has let the window go.
    bool managed(xcb_window_t window) {
        auto cookie = xcb_get_property(connection_, 0, window, wmState_, XCB_ATOM_ANY, 0, 1);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        if (!reply) return false;
        bool result = false;
        if (reply->type != XCB_ATOM_NONE && xcb_get_property_value_length(reply) >= 4) {
            const auto state = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            result = state != 0;  // WithdrawnState
        }
        std::free(reply);
        return result;
    }

    // A reparenting window manager hands the window back to the root window
    // last; a map asked for before would reach it inside the frame it is
    // taking down, and be lost.
    bool atRoot(xcb_window_t window) {
        auto cookie = xcb_query_tree(connection_, window);
        xcb_query_tree_reply_t* reply = xcb_query_tree_reply(connection_, cookie, nullptr);
        if (!reply) return true;
        const bool result = reply->parent == reply->root;
        std::free(reply);
        return result;
    }

    bool viewable(xcb_window_t window) {
        auto cookie = xcb_get_window_attributes(connection_, window);
        xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(connection_, cookie, nullptr);
        const bool result = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return result;
    }

    // The window's size on the server now.
    bool size(xcb_window_t window, std::uint16_t& width, std::uint16_t& height) {
        auto cookie = xcb_get_geometry(connection_, window);
        xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection_, cookie, nullptr);
        if (!reply) return false;
        width = reply->width;
        height = reply->height;
        std::free(reply);
        return true;
    }

    // True once the window manager has let the window go.
    bool waitUntilWithdrawn(xcb_window_t window, int timeoutMs) {
        // Told of every change of the window's properties and parent from
        // now on, so that none is missed between the look and the wait.
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (managed(window) || !atRoot(window)) {
            // The looks read the replies, and with them any news that came
            // first: news already read means a change, look again.
            bool news = false;
            while (xcb_generic_event_t* e = xcb_poll_for_queued_event(connection_)) {
                std::free(e);
                news = true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) break;
            if (news) continue;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
            while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) std::free(e);
            if (xcb_connection_has_error(connection_)) break;
        }
        const bool withdrawn = !managed(window) && atRoot(window);
        const std::uint32_t none = 0;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &none);
        xcb_flush(connection_);
        return withdrawn;
    }

private:
    xcb_atom_t intern(const char* name) { return internAtom(connection_, name); }

    xcb_window_t windowProperty(xcb_window_t window, xcb_atom_t property) {
        auto cookie = xcb_get_property(connection_, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        xcb_window_t result = XCB_WINDOW_NONE;
        if (reply && reply->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(reply) >= 4)
            result = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return result;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    xcb_atom_t wmCheck_ = XCB_ATOM_NONE;
};

}  // namespace

OutdatedSizes& OutdatedSizes::get() {
    static OutdatedSizes* filter = [] {
        auto* f = new OutdatedSizes;  // lives as long as the application's filters
        qGuiApp->installNativeEventFilter(f);
        return f;
    }();
    return *filter;
}

void OutdatedSizes::dropBefore(std::uint32_t window, std::uint32_t sequence) {
    pending_.push_back({window, sequence});
}

bool OutdatedSizes::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (pending_.empty() || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // News comes in the order the server made it: once any is as new as
    // the request, nothing older can follow. Sequence numbers wrap.
    const auto older = [&](const Pending& p) {
        return static_cast<std::int32_t>(event->full_sequence - p.sequence) < 0;
    };
    bool drop = false;
    if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        for (const Pending& p : pending_) drop = drop || (p.window == configure->window && older(p));
    }
    std::erase_if(pending_, [&](const Pending& p) { return !older(p); });
    return drop;
}

namespace {

// Waits until the window manager has let the window go (at most
// timeoutMs). A window that was maximised then gets back the size Qt has
// for it, should the window manager have given it another as it let go: Qt
// hears of that size only after the next show, and would lay the window
// out at it until the window manager maximises it again. The window takes
// Qt's size while nobody manages it, and the passing size is never handed
// to Qt. Any other window keeps the server's size, where the window
// manager (or the user) last put it, and Qt takes it too: fluxbox restores
// a window in steps, and its own news of a step can reach Qt after the
// server's news of the last, leaving Qt with a size the window no longer
// has.
bool waitUntilWithdrawn(QWidget& window, int timeoutMs, bool undoSize) {
    xcb_connection_t* qt = qtConnection();
    if (!qt || !window.windowHandle() || !window.testAttribute(Qt::WA_WState_Created)) return true;
    // The window manager must first hear of the unmap.
    xcb_flush(qt);
    Watcher* watcher = Watcher::get();
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    if (!watcher) return true;
    if (!watcher->waitUntilWithdrawn(id, timeoutMs)) return false;
    const qreal ratio = window.devicePixelRatioF();
    const auto width = static_cast<std::uint16_t>(qRound(window.width() * ratio));
    const auto height = static_cast<std::uint16_t>(qRound(window.height() * ratio));
    std::uint16_t serverWidth = 0, serverHeight = 0;
    if (!watcher->size(id, serverWidth, serverHeight) || (serverWidth == width && serverHeight == height))
        return true;
    if (!undoSize) {
        window.resize(QSize(qRound(serverWidth / ratio), qRound(serverHeight / ratio)));
        return true;
    }
    const std::uint32_t values[] = {width, height};
    const xcb_void_cookie_t request =
        xcb_configure_window(qt, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    OutdatedSizes::get().dropBefore(id, request.sequence);
    xcb_flush(qt);
    return true;
}

// Not on the screen, and not in a frame of the window manager's either (a
// window on another desktop, or minimised, keeps its frame): a map that was
// lost.
bool mapLost(const QWidget& window) {
    if (!qtConnection() || !window.windowHandle()) return false;
    Watcher* watcher = Watcher::get();
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    return watcher && !watcher->viewable(id) && watcher->atRoot(id);
}

// Maps the window on the server again, as Qt's show did.
void mapAgain(const QWidget& window) {
    xcb_connection_t* x = qtConnection();
    if (!x || !window.windowHandle()) return;
    xcb_map_window(x, static_cast<xcb_window_t>(window.windowHandle()->winId()));
    xcb_flush(x);
}

xcb_atom_t atom(xcb_connection_t* x, const char* name) { return internAtom(x, name); }

QRect availableArea(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The window manager's frame around the window, as the server has it,
// covers the work area, as a maximised window's does.
bool coversWorkArea(const QWidget& window) { return frameOnScreen(window) == availableArea(window); }

// The window's _NET_WM_STATE, as the server has it now, and the atoms of
// its maximised state.
struct NetWmState {
    xcb_connection_t* x = nullptr;
    xcb_window_t id = XCB_WINDOW_NONE;
    xcb_atom_t property = XCB_ATOM_NONE, vertical = XCB_ATOM_NONE, horizontal = XCB_ATOM_NONE;
    std::vector<std::uint32_t> states;

    explicit NetWmState(const QWidget& window) {
        x = qtConnection();
        if (!x || !window.windowHandle() || !window.testAttribute(Qt::WA_WState_Created)) {
            x = nullptr;
            return;
        }
        id = static_cast<xcb_window_t>(window.windowHandle()->winId());
        property = atom(x, "_NET_WM_STATE");
        vertical = atom(x, "_NET_WM_STATE_MAXIMIZED_VERT");
        horizontal = atom(x, "_NET_WM_STATE_MAXIMIZED_HORZ");
        auto cookie = xcb_get_property(x, 0, id, property, XCB_ATOM_ATOM, 0, 64);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(x, cookie, nullptr)) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            states.assign(data, data + xcb_get_property_value_length(reply) / 4);
            std::free(reply);
        }
    }
    bool maximised() const {
        return std::ranges::find(states, vertical) != states.end() &&
               std::ranges::find(states, horizontal) != states.end();
    }
};

// Without a window manager nobody answers Qt's request to change a mapped
// window's _NET_WM_STATE, and Qt reads the state back from it: the window
// says itself whether it is maximised.
void markMaximised(const QWidget& window, bool maximised) {
    NetWmState state(window);
    if (!state.x) return;
    std::erase_if(state.states, [&](std::uint32_t a) { return a == state.vertical || a == state.horizontal; });
    if (maximised) state.states.insert(state.states.end(), {state.vertical, state.horizontal});
    xcb_change_property(state.x, XCB_PROP_MODE_REPLACE, state.id, state.property, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(state.states.size()), state.states.data());
    xcb_flush(state.x);
}

}  // namespace

void setNormalPlace(const QWidget& window, const QRect& normal) {
    xcb_connection_t* x = qtConnection();
    if (!x || !window.windowHandle() || !window.testAttribute(Qt::WA_WState_Created)) return;
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    // WM_SIZE_HINTS: flags, x, y, width, height, then the fields Qt set
    // (least size, gravity), which stay.
    constexpr std::uint32_t kUserPosition = 1, kUserSize = 2;
    std::vector<std::uint32_t> hints(18, 0);
    auto cookie = xcb_get_property(x, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(x, cookie, nullptr)) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        const int n = std::min(18, xcb_get_property_value_length(reply) / 4);
        std::copy(data, data + n, hints.begin());
        std::free(reply);
    }
    const qreal ratio = window.devicePixelRatioF();
    hints[0] |= kUserPosition | kUserSize;
    hints[1] = static_cast<std::uint32_t>(qRound(normal.x() * ratio));
    hints[2] = static_cast<std::uint32_t>(qRound(normal.y() * ratio));
    hints[3] = static_cast<std::uint32_t>(qRound(normal.width() * ratio));
    hints[4] = static_cast<std::uint32_t>(qRound(normal.height() * ratio));
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        hints.data());
    xcb_flush(x);
}

bool windowManagerRunning() {
    if (!qtConnection()) return true;
    Watcher* watcher = Watcher::get();
    return !watcher || watcher->windowManagerRunning();
}

bool viewable(const QWidget& window) {
    if (!qtConnection() || !window.windowHandle()) return true;
    Watcher* watcher = Watcher::get();
    return !watcher || watcher->viewable(static_cast<xcb_window_t>(window.windowHandle()->winId()));
}

bool managed(const QWidget& window) {
    if (!qtConnection() || !window.windowHandle()) return true;
    Watcher* watcher = Watcher::get();
    return !watcher || watcher->managed(static_cast<xcb_window_t>(window.windowHandle()->winId()));
}

KeptWindow::KeptWindow(QWidget& window) : window_(window) {
    bound_.setSingleShot(true);
    connect(&bound_, &QTimer::timeout, this, [this] { releaseLayout(); });
    // A window manager still letting the window go as the map comes (past
    // the wait for it, on a busy machine) can lose the map: Qt takes the
    // window for shown, the server leaves it unmapped, and the user sees
    // nothing. It is asked for again.
    mapLook_.setSingleShot(true);
    connect(&mapLook_, &QTimer::timeout, this, [this] {
        if (!window_.isVisible() || window_.isMinimized() || viewable(window_)) return;
        // A window manager stopped a while (a busy machine) loses the map
        // only once it goes on: looked at until the window is shown.
        if (mapLost(window_)) {
            // The state it is to have, where a window manager reads it as it
            // takes the window on.
            markMaximised(window_, shownState_ == forms::WindowState::Maximized);
            mapAgain(window_);
            ++mapTries_;
        }
        if (mapTries_ < kMapTries && ++mapLooks_ < kMapLooks) mapLook_.start(kMapLookMs);
    });
    stateLook_.setSingleShot(true);
    connect(&stateLook_, &QTimer::timeout, this, [this] { recordMaximisedState(); });
    window_.installEventFilter(this);
    if (qtConnection()) qGuiApp->installNativeEventFilter(this);
}

KeptWindow::~KeptWindow() {
    if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
}

void KeptWindow::recordMaximisedState() {
    const bool stateNews = stateNews_;
    stateNews_ = false;
    if (!window_.isVisible() || window_.isMinimized() || !windowManagerRunning()) return;
    // Not on the screen yet (a window manager maps it once framed): looked
    // at again.
    if (!viewable(window_)) {
        if (++stateLooks_ < kStateLooks) stateLook_.start(kStateLookMs);
        return;
    }
    const NetWmState state(window_);
    const bool covers = coversWorkArea(window_);
    if (!covers) restoredCovering_ = false;
    if (markedMaximised_ && (!covers || (stateNews && !state.maximised()))) {
        // Restored: by the window manager's own word (it gives back the
        // size the window was mapped at, which may be the maximised one),
        // or its frame no longer covers the work area.
        markedMaximised_ = false;
        restoredCovering_ = covers;
        if (state.maximised()) markMaximised(window_, false);
        window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized);
        return;
    }
    // A window manager seen to leave the atoms out of a window it maximised
    // at the program's request leaves them out of the user's maximise too.
    if (covers && !state.maximised() && !restoredCovering_ &&
        (statesLeftOut_ || askedState_ == forms::WindowState::Maximized)) {
        statesLeftOut_ = true;
        markedMaximised_ = true;
        markMaximised(window_, true);
        // Qt does not read back a state the window wrote itself.
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    }
}

bool KeptWindow::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t" || !window_.windowHandle() || !window_.testAttribute(Qt::WA_WState_Created))
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (property->window != static_cast<xcb_window_t>(window_.windowHandle()->winId())) return false;
    if (netWmState_ == XCB_ATOM_NONE) netWmState_ = atom(qtConnection(), "_NET_WM_STATE");
    if (wmState_ == XCB_ATOM_NONE) wmState_ = atom(qtConnection(), "WM_STATE");
    if (property->atom == wmState_ && !takenOn_ && managed(window_)) takenOn_ = true;
    if (property->atom == netWmState_ && markedMaximised_) {
        stateNews_ = true;
        stateLooks_ = 0;
        stateLook_.start(kStateLookMs);
    }
    return false;
}

bool KeptWindow::maximisedUnsaid() const {
    return statesLeftOut_ && !markedMaximised_ && !restoredCovering_ && coversWorkArea(window_);
}

bool KeptWindow::onScreen() const { return !windowManagerRunning() || (viewable(window_) && managed(window_)); }

bool KeptWindow::frameShowsState() const {
    switch (state()) {
    case forms::WindowState::Minimized: return managed(window_) && !viewable(window_);
    case forms::WindowState::Maximized: return onScreen() && coversWorkArea(window_);
    case forms::WindowState::Normal: return onScreen() && !coversWorkArea(window_);
    }
    return false;
}

bool KeptWindow::shownAsAsked() const {
    // Off X11 the platform shows the window as asked.
    if (!qtConnection() || !windowManagerRunning()) return true;
    if (askedState_ == forms::WindowState::Minimized) return managed(window_);
    if (!onScreen()) return false;
    // fvwm leaves the atoms out, and the window writes them itself a moment
    // after it is seen to cover the work area.
    return NetWmState(window_).maximised() == (askedState_ == forms::WindowState::Maximized);
}

void KeptWindow::hide() {
    // Taken back, the window loses its state: what it wrote is gone.
    markedMaximised_ = false;
    restoredCovering_ = false;
    maximisedAtHide_ = window_.isVisible() && (window_.windowState() & Qt::WindowMaximized);
    if (window_.isVisible() && (window_.windowState() & Qt::WindowMaximized) && window_.layout() && !held_) {
        held_ = true;
        heldSize_ = window_.size();
        heldArea_ = availableArea(window_);
        window_.layout()->setEnabled(false);
    }
    awaitingMaximise_ = false;
    bound_.stop();
    mapLook_.stop();
    window_.hide();
}

void KeptWindow::show(forms::WindowState state, bool returning) {
    takenOn_ = !qtConnection() || !windowManagerRunning();
    withdrawnLate_ = false;
    if (returning) {
        // Qt may have heard of the normal size the window manager gave the
        // window as it let go: the held widgets are laid out for the size
        // the window had, and it comes back at that size (left smaller, the
        // parts of it beyond stay undrawn).
        if (held_ && state == forms::WindowState::Maximized && window_.size() != heldSize_ &&
            availableArea(window_) == heldArea_)
            window_.resize(heldSize_);
        withdrawnLate_ = !waitUntilWithdrawn(window_, kWithdrawalWaitMs, maximisedAtHide_);
        if (held_ && state != forms::WindowState::Maximized) releaseLayout();
    }
    setState(state);
    if (returning && windowManagerRunning()) {
        shownState_ = state;
        mapTries_ = 0;
        mapLooks_ = 0;
        mapLook_.start(kMapLookMs);
    }
    if (held_) {
        // The window manager's answer to the show: a resize, or the window
        // exposed as it stands.
        awaitingMaximise_ = true;
        if (QWindow* handle = window_.windowHandle(); handle && handle != watchedHandle_) {
            handle->installEventFilter(this);
            watchedHandle_ = handle;
        }
        bound_.start(kMaximiseWaitMs);
    }
}

void KeptWindow::setState(forms::WindowState state) {
    askedState_ = state;
    fillScreenIfUnmanaged(state);
    switch (state) {
    case forms::WindowState::Maximized: window_.showMaximized(); break;
    case forms::WindowState::Minimized: window_.showMinimized(); break;
    case forms::WindowState::Normal: window_.showNormal(); break;
    }
}

forms::WindowState KeptWindow::state() const {
    const Qt::WindowStates s = window_.windowState();
    if (s & Qt::WindowMinimized) return forms::WindowState::Minimized;
    if (s & Qt::WindowMaximized) return forms::WindowState::Maximized;
    return forms::WindowState::Normal;
}

void KeptWindow::fillScreenIfUnmanaged(forms::WindowState state) {
    if (windowManagerRunning()) {
        normalGeometry_ = QRect();
        return;
    }
    if (state == forms::WindowState::Maximized) {
        const QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        if (!normalGeometry_.isValid()) normalGeometry_ = window_.geometry();
        // The state first: Qt keeps the size before it as the normal one.
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
        window_.setGeometry(screen->availableGeometry());
    } else if (normalGeometry_.isValid()) {
        window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized);
        markMaximised(window_, false);
        window_.setGeometry(normalGeometry_);
        normalGeometry_ = QRect();
    }
}

// Lays the widgets out at the window's size again. When that is the size
// they were held at, nothing moves.
void KeptWindow::releaseLayout() {
    awaitingMaximise_ = false;
    bound_.stop();
    if (!held_) return;
    held_ = false;
    QLayout* layout = window_.layout();
    layout->setEnabled(true);
    layout->invalidate();
    layout->activate();
}

bool KeptWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == &window_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move ||
                                e->type() == QEvent::Show || e->type() == QEvent::WindowStateChange)) {
        stateLooks_ = 0;
        stateLook_.start(kStateLookMs);
    }
    if (awaitingMaximise_ && window_.isVisible()) {
        const bool resized = watched == &window_ && e->type() == QEvent::Resize;
        const bool exposed = watched == watchedHandle_ && e->type() == QEvent::Expose && window_.size() == heldSize_;
        if (resized || exposed) releaseLayout();
    }
    return false;
}

}  // namespace view
