#include "desktop_fixture.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QLayout>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "view_support/application.hpp"
#include "view/bar_views.hpp"
#include "view/dialogs.hpp"
#include "view/form_window.hpp"
#include "view/window_manager.hpp"
#include "view/x_connection.hpp"

namespace desktoptest {

namespace {

namespace fs = std::filesystem;
// Qt's connection to the X server, as the view has it.
constexpr auto xcb = &view::qtConnection;
using Clock = std::chrono::steady_clock;

xcb_atom_t atom(const char* name) {
    auto cookie = xcb_intern_atom(xcb(), 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(xcb(), cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// A 32-bit list property of an X window (atoms, cardinals, windows), asked
// of the server now.
std::vector<std::uint32_t> listProperty(xcb_window_t window, const char* name, xcb_atom_t type) {
    std::vector<std::uint32_t> values;
    auto cookie = xcb_get_property(xcb(), 0, window, atom(name), type, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(xcb(), cookie, nullptr);
    if (!reply) return values;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    std::free(reply);
    return values;
}

std::vector<std::uint32_t> listProperty(QWidget* w, const char* name, xcb_atom_t type) {
    return listProperty(static_cast<xcb_window_t>(w->winId()), name, type);
}

xcb_window_t rootWindow() { return xcb_setup_roots_iterator(xcb_get_setup(xcb())).data->root; }

// The window's place on the screen and its size as the server has them (Qt
// learns of them later).
QRect rootGeometry(QWidget* w) {
    const auto id = static_cast<xcb_window_t>(w->winId());
    auto cookie = xcb_get_geometry(xcb(), id);
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(xcb(), cookie, nullptr);
    if (!reply) return {};
    const QSize size(reply->width, reply->height);
    std::free(reply);
    auto where = xcb_translate_coordinates(xcb(), id, rootWindow(), 0, 0);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(xcb(), where, nullptr);
    if (!at) return {};
    const QRect geometry(QPoint(at->dst_x, at->dst_y), size);
    std::free(at);
    return geometry;
}

// The window with the window manager's frame around it, borders included:
// its outermost window below the root window.
QRect frameGeometry(QWidget* w) {
    xcb_window_t outer = static_cast<xcb_window_t>(w->winId());
    for (int depth = 0; depth < 8; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(xcb(), xcb_query_tree(xcb(), outer), nullptr);
        if (!tree) return {};
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == rootWindow() || parent == XCB_WINDOW_NONE) break;
        outer = parent;
    }
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(xcb(), xcb_get_geometry(xcb(), outer), nullptr);
    if (!reply) return {};
    const QRect geometry(reply->x, reply->y, reply->width + 2 * reply->border_width,
                         reply->height + 2 * reply->border_width);
    std::free(reply);
    return geometry;
}

void setListProperty(xcb_window_t window, const char* name, xcb_atom_t type,
                     const std::vector<std::uint32_t>& values) {
    xcb_change_property(xcb(), XCB_PROP_MODE_REPLACE, window, atom(name), type, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

}  // namespace

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    QTimer wake;
    wake.setSingleShot(true);
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return false;
        // Wakes at news from the window system, or to look again: the state
        // asked of the server changes without an event to this process.
        wake.start(static_cast<int>(std::min<long long>(left.count(), 25)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void roundTrip() {
    free(xcb_get_input_focus_reply(xcb(), xcb_get_input_focus(xcb()), nullptr));
    QCoreApplication::processEvents();
}

::testing::AssertionResult settledOnTheServer(QWidget* window) {
    // The longest the program looks after a window: a window framed late is
    // waited for 30 s, and looked after for 5 s more.
    constexpr std::chrono::seconds kDeadline(40);
    if (!window) return ::testing::AssertionFailure() << "no window to settle";
    QPointer<QWidget> watched(window);
    if (!waitUntil([&] { return !watched || view::settled(*watched); }, kDeadline))
        return ::testing::AssertionFailure()
               << watched->objectName().toStdString() << ": the program was still placing it after "
               << kDeadline.count() << " s";
    if (!watched) return ::testing::AssertionFailure() << "the window went while it settled";
    roundTrip();
    return ::testing::AssertionSuccess();
}

std::string BoardLook::describe() const {
    std::ostringstream out;
    out << "_NET_WM_STATE maximised: " << (maximisedState ? "yes" : "no")
        << ", frame over the work area: " << (coversWorkArea ? "yes" : "no")
        << ", whole toolbar: " << (wholeToolbar ? "yes" : "no");
    const auto size = [](QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); };
    out << " (window " << size(client) << " on the server, " << size(widget) << " in Qt; frame " << frame.left()
        << "," << frame.right() << "," << frame.top() << "," << frame.bottom() << "; work area " << size(workArea)
        << "; toolbar " << size(toolbar) << ")";
    return out.str();
}

void BoardWatch::watch(QWidget* board, QWidget* clientArea, QSize keep) {
    if (board_) board_->removeEventFilter(this);
    if (client_) client_->removeEventFilter(this);
    board_ = board;
    client_ = clientArea;
    keep_ = keep;
    board->installEventFilter(this);
    clientArea->installEventFilter(this);
}

bool BoardWatch::eventFilter(QObject* o, QEvent* e) {
    // A board built anew in a window of its own is watched once start() is back.
    if (!board_ || !client_ || !board_->isVisible() || client_->window() != board_) return false;
    if (o == board_ && e->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(e)->size();
        if (size != keep_) seen.push_back(size);
    }
    if (o == client_ && e->type() == QEvent::Paint) {
        // The client area reaches the window's bottom right corner.
        const QRect client(client_->mapTo(board_, QPoint(0, 0)), client_->size());
        const bool held = board_->layout() && !board_->layout()->isEnabled();
        if (held || client.bottomRight() != board_->rect().bottomRight()) {
            std::ostringstream out;
            out << "painted with " << (held ? "its layout held, " : "") << "the client area " << client.width()
                << "x" << client.height() << " at " << client.y() << " in a window " << board_->width() << "x"
                << board_->height();
            faults.push_back(out.str());
        }
    }
    return false;
}

std::string geometry(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y());
}

QRect clientOnServer(QWidget* w) { return rootGeometry(w); }

std::vector<std::uint32_t> windowProperty(QWidget* w, const char* name, std::uint32_t type) {
    return listProperty(w, name, type);
}

QRect drawnFrameOnServer(QWidget* w) {
    const QRect frame = frameGeometry(w);
    const std::vector<std::uint32_t> e = listProperty(w, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (e.size() < 4) return frame;
    const QRect drawn = rootGeometry(w).marginsAdded(
        QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]), static_cast<int>(e[3])));
    return frame.contains(drawn) ? drawn : frame;
}
QRect frameOnServer(QWidget* w) { return frameGeometry(w); }

std::string dragOnScreen(QPoint from, QPoint to) {
    const auto at = [](QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); };
    // As a hand moves: a few pixels first (a window manager starts a move
    // once the pointer has left the press), then on, a moment between.
    const QPoint start = from + QPoint((to - from).x() > 0 ? 4 : -4, (to - from).y() > 0 ? 4 : -4);
    const std::string command = "xdotool mousemove --sync " + at(from) + " mousedown 1 sleep 0.05 mousemove " +
                                at(start) + " sleep 0.05 mousemove " + at((from + to) / 2) +
                                " sleep 0.05 mousemove " + at(to) + " sleep 0.1 mouseup 1";
    if (std::system(command.c_str()) != 0) return "xdotool failed: " + command;
    // The window manager holds the pointer while it moves a window: the drag
    // is over once it has let go (a grab of ours then succeeds).
    const auto letGo = [] {
        const xcb_window_t root = rootWindow();
        xcb_grab_pointer_reply_t* grab =
            xcb_grab_pointer_reply(xcb(),
                                   xcb_grab_pointer(xcb(), 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                    XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                                   nullptr);
        const bool ours = grab && grab->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(grab);
        if (ours) xcb_ungrab_pointer(xcb(), XCB_CURRENT_TIME);
        return ours;
    };
    if (!waitUntil(letGo, std::chrono::seconds(5))) return "the window manager held the pointer after the drag";
    roundTrip();
    return {};
}

std::optional<QPoint> titleBarPoint(QWidget* w) {
    const QRect client = rootGeometry(w);
    const QRect frame = frameGeometry(w);
    const int bar = client.top() - frame.top();
    if (!windowManaged() || bar < 8) return std::nullopt;
    return QPoint(frame.center().x(), frame.top() + bar / 2);
}

bool managedOnServer(QWidget* w) {
    // Its first value is the state, Normal (1) once shown: a window
    // manager may leave a withdrawn window's WM_STATE behind.
    const std::vector<std::uint32_t> state = listProperty(w, "WM_STATE", atom("WM_STATE"));
    return !state.empty() && state.front() == 1;
}

bool activeOnServer(QWidget* w) {
    const std::vector<std::uint32_t> active = listProperty(rootWindow(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return !active.empty() && active.front() == static_cast<std::uint32_t>(w->winId());
}

bool windowManaged() {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(xcb())).data->root;
    return !listProperty(root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty();
}

std::string windowManagerName() {
    const char* name = std::getenv("X_SESSION_WM");
    return name ? name : (windowManaged() ? "a window manager" : "none");
}

StalledWindowManager::StalledWindowManager(std::chrono::milliseconds span) {
    const char* pid = std::getenv("X_SESSION_WM_PID");
    const int wm = pid ? std::atoi(pid) : 0;
    if (wm <= 0 || ::kill(wm, SIGSTOP) != 0) {
        goneOn_ = true;
        return;
    }
    pid_ = wm;
    goOn_ = std::thread([this, span] {
        std::this_thread::sleep_for(span);
        ::kill(pid_, SIGCONT);
        goneOn_ = true;
    });
}

StalledWindowManager::~StalledWindowManager() {
    if (goOn_.joinable()) goOn_.join();
}

DesktopTest::DesktopTest() { renderer.setMainForm(&board()); }

DesktopTest::~DesktopTest() {
    setPanel(0);
    brindlemoor::resetForms();
    runtime.reset();
}

void DesktopTest::putGames(int n) {
    const fs::path game = home.driveC() / "games" / "play.sh";
    fs::create_directories(game.parent_path());
    std::ofstream(game) << "#!/bin/sh\nexit 0\n";
    fs::permissions(game, fs::perms::owner_all);
    for (int slot = 1; slot <= n; ++slot)
        SystemTest::putGame(slot, "Game " + std::to_string(slot), "c:\\games\\play.sh");
}

void DesktopTest::SetUp() {
    SystemTest::SetUp();
    ASSERT_NE(xcb(), nullptr) << "these tests need an X server with a window manager: run them through "
                                 "tests/desktop/x_session.sh with QT_QPA_PLATFORM=xcb";
}

void DesktopTest::start() {
    startProgram();
    runtime.emplace(renderer, "/bin/false");
    ASSERT_TRUE(waitUntil([&] { return boardWindow() && look().maximised(); }, std::chrono::seconds(10)))
        << "the board never came up maximised: " << look().describe();
    // What the program does by itself to show the board is over before the
    // case acts as the user: what the user does after that stands.
    ASSERT_TRUE(settledOnTheServer(boardWindow())) << "the board at start";
    boardWatch.watch(boardWindow(), renderer.window(board())->clientArea(), boardWindow()->size());
}

void DesktopTest::startWithGames(int n) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGames(n);
    start();
}

QWidget* DesktopTest::boardWindow() const { return renderer.board(); }

std::string DesktopTest::backOnTheScreenMaximised(std::chrono::milliseconds bound) {
    const auto shown = [&] { return boardWindow() && view::viewable(*boardWindow()); };
    if (waitUntil([&] { return shown() && look().maximised(); }, bound)) return {};
    return "the board is not on the screen, maximised (" + windowManagerName() +
           "): " + (shown() ? "shown" : "not shown") + ", " + look().describe();
}

BoardLook DesktopTest::look() const {
    BoardLook l;
    QWidget* w = renderer.board();
    if (!w || !w->windowHandle()) return l;
    const std::vector<std::uint32_t> state = listProperty(w, "_NET_WM_STATE", XCB_ATOM_ATOM);
    const auto has = [&](const char* name) {
        return std::find(state.begin(), state.end(), atom(name)) != state.end();
    };
    l.maximisedState = has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
    // The window and the window manager's frame around it as the server has
    // them (not as the window manager says: fluxbox's _NET_FRAME_EXTENTS
    // count borders a maximised window does not have), against the screen's
    // work area.
    const QRect work = w->screen()->availableGeometry();
    const QRect client = rootGeometry(w);
    const QRect outer = frameGeometry(w);
    l.client = client.size();
    l.widget = w->size();
    l.workArea = work.size();
    l.frame = QMargins(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                       outer.bottom() - client.bottom());
    // Nobody frames it without a window manager: the window itself covers
    // the work area, in the state Qt has set for it.
    if (!windowManaged()) l.maximisedState = l.maximisedState && (w->windowState() & Qt::WindowMaximized);
    // icewm leaves a maximised window's borders past the work area's edges:
    // its client area spans the work area's width and reaches its bottom,
    // the title bar above it at the work area's top.
    const bool bordersPast = client.left() == work.left() && client.right() == work.right() &&
                             client.bottom() == work.bottom() && outer.top() <= work.top() &&
                             client.top() - work.top() < l.frame.top();
    l.coversWorkArea = (outer == work || bordersPast) && w->size() == client.size();
    auto* bar = dynamic_cast<view::ToolbarView*>(renderer.window(board())->view("Toolbar1"));
    if (bar) {
        QAction* exit = bar->action(53);
        QWidget* exitButton = exit ? bar->toolBar()->widgetForAction(exit) : nullptr;
        l.toolbar = bar->toolBar()->size();
        // On a narrow screen the buttons that do not fit go to the
        // toolbar's extension menu.
        const bool fits = bar->toolBar()->sizeHint().width() <= work.width();
        l.wholeToolbar = bar->toolBar()->width() == w->width() && exitButton && (exitButton->isVisible() || !fits);
    }
    return l;
}

void DesktopTest::expectMaximisedAndStable(const std::string& after, std::chrono::milliseconds stable) {
    ASSERT_TRUE(waitUntil([&] { return boardWindow() && look().maximised(); }, std::chrono::seconds(10)))
        << "after " << after << " the board did not come back maximised: " << look().describe();
    ASSERT_TRUE(settledOnTheServer(boardWindow())) << "after " << after;
    // The window manager may still change it a moment after the board is
    // back, by itself: it must not.
    BoardLook changed;
    const bool changedMeanwhile = waitUntil([&] {
        changed = look();
        return !boardWindow() || !changed.maximised();
    }, stable);
    EXPECT_FALSE(changedMeanwhile) << "after " << after
                                   << " the board left its maximised state: " << changed.describe();
    for (const QSize& size : boardWatch.seen)
        ADD_FAILURE() << "after " << after << " the board was on screen at " << size.width() << "x" << size.height();
    boardWatch.seen.clear();
    for (const std::string& fault : boardWatch.faults)
        ADD_FAILURE() << "after " << after << " the board was " << fault;
    boardWatch.faults.clear();
}

void DesktopTest::click(forms::Form& f, const std::string& name, int index) {
    auto* button = dynamic_cast<QAbstractButton*>(renderer.widget(f, name, index));
    ASSERT_NE(button, nullptr) << f.name() << "." << name;
    ASSERT_TRUE(button->isVisible()) << f.name() << "." << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

std::string clickAt(QPoint global) {
    // xdotool's move waits for the pointer to move, and one already there
    // never does: its wait runs out only after many seconds.
    xcb_query_pointer_reply_t* pointer =
        xcb_query_pointer_reply(xcb(), xcb_query_pointer(xcb(), rootWindow()), nullptr);
    const bool there = pointer && QPoint(pointer->root_x, pointer->root_y) == global;
    std::free(pointer);
    const std::string command = there ? std::string("xdotool click 1")
                                      : "xdotool mousemove --sync " + std::to_string(global.x()) + " " +
                                            std::to_string(global.y()) + " click 1";
    return std::system(command.c_str()) == 0 ? std::string() : "xdotool failed: " + command;
}

void DesktopTest::clickOnScreen(QPoint global) { ASSERT_EQ(clickAt(global), ""); }

int DesktopTest::stackingPlace(QWidget* w) const {
    const std::vector<std::uint32_t> order =
        listProperty(rootWindow(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    const auto at = std::find(order.begin(), order.end(), static_cast<std::uint32_t>(w->winId()));
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

void DesktopTest::askWindowManager(QWidget* w, bool maximise) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(w->winId());
    message.type = atom("_NET_WM_STATE");
    message.data.data32[0] = maximise ? 1 : 0;  // add, remove
    message.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    message.data.data32[3] = 2;  // asked for by the user (a pager)
    xcb_send_event(xcb(), 0, rootWindow(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(xcb());
}

void DesktopTest::lateNewsOfSize(QWidget* w, QSize size) {
    const QRect client = rootGeometry(w);
    xcb_configure_notify_event_t news{};
    news.response_type = XCB_CONFIGURE_NOTIFY;
    news.event = news.window = static_cast<xcb_window_t>(w->winId());
    news.x = static_cast<std::int16_t>(client.x());
    news.y = static_cast<std::int16_t>(client.y());
    news.width = static_cast<std::uint16_t>(size.width());
    news.height = static_cast<std::uint16_t>(size.height());
    // No event mask: the server gives it to the window's creator alone (Qt),
    // not to the window manager, which watches the window too.
    xcb_send_event(xcb(), 0, news.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&news));
    xcb_flush(xcb());
}

void DesktopTest::askToMinimise(QWidget* w) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(w->winId());
    message.type = atom("WM_CHANGE_STATE");
    message.data.data32[0] = 3;  // IconicState
    xcb_send_event(xcb(), 0, rootWindow(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(xcb());
}

void DesktopTest::setPanel(int thickness, PanelSide side) {
    if (panel_) {
        xcb_destroy_window(xcb(), panel_);
        panel_ = 0;
    }
    if (thickness > 0) {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const bool right = side == PanelSide::Right;
        const QRect place = right ? QRect(screen.width() - thickness, 0, thickness, screen.height())
                                  : QRect(0, screen.height() - thickness, screen.width(), thickness);
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(xcb())).data;
        panel_ = xcb_generate_id(xcb());
        const std::uint32_t values[] = {s->black_pixel};
        xcb_create_window(xcb(), XCB_COPY_FROM_PARENT, panel_, s->root, static_cast<std::int16_t>(place.x()),
                          static_cast<std::int16_t>(place.y()), static_cast<std::uint16_t>(place.width()),
                          static_cast<std::uint16_t>(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          s->root_visual, XCB_CW_BACK_PIXEL, values);
        setListProperty(panel_, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {atom("_NET_WM_WINDOW_TYPE_DOCK")});
        const auto t = static_cast<std::uint32_t>(thickness);
        const auto w = static_cast<std::uint32_t>(screen.width() - 1);
        const auto h = static_cast<std::uint32_t>(screen.height() - 1);
        // left, right, top, bottom, then each edge's start and end.
        if (right) {
            setListProperty(panel_, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, {0, t, 0, 0});
            setListProperty(panel_, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL,
                            {0, t, 0, 0, 0, 0, 0, h, 0, 0, 0, 0});
        } else {
            setListProperty(panel_, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, {0, 0, 0, t});
            setListProperty(panel_, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL,
                            {0, 0, 0, t, 0, 0, 0, 0, 0, 0, 0, w});
        }
        xcb_map_window(xcb(), panel_);
    }
    xcb_flush(xcb());
}

}  // namespace desktoptest
