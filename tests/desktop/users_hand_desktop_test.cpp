// What the user does to the board stands: the program places it when it
// shows it, and from then on a drag, a resize, a restore or a minimise is
// the user's, at once and through trips to the tray. Run under every
// window manager of the suite (x_session.sh).
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "desktop_fixture.hpp"
#include "forms/gestures.hpp"
#include "view/dialogs.hpp"
#include "view/form_window.hpp"
#include "view/host_look.hpp"
#include "view/window_manager.hpp"

namespace desktoptest {
namespace {

using namespace std::chrono_literals;

// True when `state` holds throughout `span`, the events handled meanwhile.
bool holdsThroughout(const std::function<bool()>& state, std::chrono::milliseconds span) {
    return !waitUntil([&] { return !state(); }, span);
}

class UsersHand : public DesktopTest {
public:
    QWidget* board() { return boardWindow(); }
    void minimise() { askToMinimise(board()); }
    // Where the user left the board, as the doing has it.
    std::optional<QRect> left;

    bool restored() {
        QWidget* w = boardWindow();
        return w && w->isVisible() && w->windowHandle()->isExposed() && !look().maximisedState &&
               DesktopTest::board().windowState() == forms::WindowState::Normal &&
               clientOnServer(w).size() == w->size();
    }

    std::string seen() {
        QWidget* w = boardWindow();
        if (!w) return "no board";
        return "the client area " + geometry(clientOnServer(w)) + ", the frame " + geometry(frameOnServer(w)) +
               ", the form's state " + std::to_string(static_cast<int>(DesktopTest::board().windowState())) + " (" +
               look().describe() + ")";
    }

    // The user's program with six games, started: the board on the screen
    // with its maximised state (a small screen shows only part of its
    // toolbar), and, when `settle`, the program done with its show.
    void startShown(bool settle = true) {
        firstRunDone();
        brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
        putGames(6);
        startProgram();
        runtime.emplace(renderer, "/bin/false");
        ASSERT_TRUE(waitUntil([&] { return board() && view::viewable(*board()) && look().maximisedState; }, 10s))
            << "the board never came up maximised: " << seen();
        if (settle) ASSERT_TRUE(settledOnTheServer(board())) << "the board at start";
    }

    // The board restored through the window manager, as a pager asks.
    void restore() {
        askWindowManager(board(), false);
        ASSERT_TRUE(waitUntil([&] { return restored(); }, 10s)) << "the window manager did not restore: " << seen();
    }

    // A drag of the board by its title bar with the mouse, as the X server
    // has it: the window manager moves the frame while the button is held.
    void dragBy(QPoint by) {
        const QRect frame = frameOnServer(board());
        const QRect client = clientOnServer(board());
        ASSERT_GT(client.top(), frame.top()) << "no title bar to take: " << seen();
        const QPoint from(frame.center().x(), (frame.top() + client.top()) / 2);
        const QPoint half = from + by / 2, to = from + by;
        const std::string command = "xdotool mousemove --sync " + std::to_string(from.x()) + " " +
                                    std::to_string(from.y()) + " mousedown 1 sleep 0.1 mousemove --sync " +
                                    std::to_string(half.x()) + " " + std::to_string(half.y()) +
                                    " sleep 0.1 mousemove --sync " + std::to_string(to.x()) + " " +
                                    std::to_string(to.y()) + " sleep 0.1 mouseup 1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The client area's place and size once they have held for half a
    // second, up to the deadline.
    QRect steadyClient() {
        QRect last, steady;
        auto since = std::chrono::steady_clock::now();
        waitUntil([&] {
            const QRect now = clientOnServer(board());
            if (now != last) since = std::chrono::steady_clock::now();
            last = now;
            steady = now;
            return std::chrono::steady_clock::now() - since >= 500ms;
        }, 10s);
        return steady;
    }

    // A move through the window manager, as a tool of the user's asks for
    // it: the client area's place.
    void moveTo(QPoint at) {
        const QRect before = clientOnServer(board());
        const std::string command = "xdotool windowmove " + std::to_string(board()->winId()) + " " +
                                    std::to_string(at.x()) + " " + std::to_string(at.y());
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        ASSERT_TRUE(waitUntil([&] { return clientOnServer(board()) != before; }, 5s))
            << "the window manager did not move the board: " << seen();
    }

    void trayTrip() {
        forms::gesture::trayActivate(tray(), "qorSysTray1");
        ASSERT_FALSE(DesktopTest::board().isShown()) << "the tray icon's click did not hide the board";
        forms::gesture::trayActivate(tray(), "qorSysTray1");
        ASSERT_TRUE(waitUntil([&] { return board() && view::viewable(*board()) && restored(); }, 10s))
            << "the board did not come back from the tray restored: " << seen();
    }
};

// A drag a moment after the restore: once the program has the board at its
// place, its placing is over within a moment, and the drag stands.
TEST_F(UsersHand, DragRightAfterARestoreStays) {
    if (!windowManaged()) GTEST_SKIP() << "only a window manager has a title bar to drag";
    startWithGames(6);
    restore();
    if (HasFatalFailure()) return;
    const forms::WindowProps& p = DesktopTest::board().props();
    const QPoint place(view::px(p.left), view::px(p.top));
    ASSERT_TRUE(waitUntil([&] { return clientOnServer(board()).topLeft() == place; }, 10s))
        << "the restored board never came to its place " << place.x() << "," << place.y() << ": " << seen();
    // Done with it at once, not for seconds after (the user may drag it
    // away any time now).
    ASSERT_TRUE(waitUntil([&] { return view::settled(*board()); }, 3s))
        << "the program was still placing the board 3 s after it was at its place: " << seen();
    const QRect before = clientOnServer(board());
    dragBy(QPoint(80, 50));
    if (HasFatalFailure()) return;
    QRect dragged;
    ASSERT_TRUE(waitUntil(
        [&] {
        dragged = clientOnServer(board());
        return (dragged.topLeft() - before.topLeft()).manhattanLength() > 40;
    }, 5s))
        << "the drag did not move the board from " << geometry(before) << ": " << seen();
    EXPECT_TRUE(holdsThroughout([&] { return clientOnServer(board()) == dragged; }, 3s))
        << "dragged from " << geometry(before) << " to " << geometry(dragged)
        << ", the board was moved again: " << seen();
}

// After a game the board comes back maximised, mapped at its maximised
// size; its size hints still give its layout's place and size, where a
// window manager that floats a tiled window (i3) or restores a maximised
// one reads them.
TEST_F(UsersHand, SizeHintsKeepTheLayoutAfterAGame) {
    startShown();
    if (HasFatalFailure()) return;
    click(DesktopTest::board(), "Command", 1);
    ASSERT_EQ(backOnTheScreenMaximised(10s), "") << "after the game";
    ASSERT_TRUE(settledOnTheServer(board()));
    const std::vector<std::uint32_t> hints = windowProperty(board(), "WM_NORMAL_HINTS", XCB_ATOM_WM_SIZE_HINTS);
    ASSERT_GE(hints.size(), 5u) << "no size hints";
    const forms::WindowProps& p = DesktopTest::board().props();
    auto* window = dynamic_cast<view::FormWindow*>(board());
    ASSERT_NE(window, nullptr);
    const int menuBar = board()->height() - window->clientArea()->height();
    const QRect hinted(static_cast<int>(hints[1]), static_cast<int>(hints[2]), static_cast<int>(hints[3]),
                       static_cast<int>(hints[4]));
    const QRect layout(view::px(p.left), view::px(p.top), view::px(p.width), view::px(p.height) + menuBar);
    EXPECT_EQ(hinted, layout) << "the size hints after a game give " << geometry(hinted) << ", the layout "
                              << geometry(layout) << " (" << windowManagerName() << ")";
}

// The user restores the board as it first shows, before the window manager
// and the program are done with its show: the restore stands.
TEST_F(UsersHand, RestoreAsTheBoardFirstShowsStands) {
    if (!windowManaged()) GTEST_SKIP() << "only a window manager restores a window";
    startShown(false);
    if (HasFatalFailure()) return;
    askWindowManager(board(), false);
    ASSERT_TRUE(waitUntil([&] { return restored(); }, 10s)) << "the window manager did not restore: " << seen();
    ASSERT_TRUE(settledOnTheServer(board()));
    EXPECT_TRUE(holdsThroughout([&] { return restored(); }, 2s)) << "the user's restore was undone: " << seen();
}

// What the user did to the restored board, before a trip to the tray.
struct Doing {
    const char* name;
    std::function<void(UsersHand&)> act;
};

class KeptThroughATrayTrip : public UsersHand, public ::testing::WithParamInterface<Doing> {};

TEST_P(KeptThroughATrayTrip, WhereTheUserLeftIt) {
    if (!windowManaged()) GTEST_SKIP() << "only a window manager moves, resizes and minimises a window";
    startWithGames(6);
    restore();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(settledOnTheServer(board()));
    GetParam().act(*this);
    if (HasFatalFailure()) return;
    const QRect where = left ? *left : steadyClient();
    trayTrip();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(settledOnTheServer(board()));
    const QRect back = steadyClient();
    EXPECT_EQ(back, where) << GetParam().name << ": left at " << geometry(where) << ", back at " << geometry(back)
                           << " (" << windowManagerName() << "): " << seen();
}

const Doing kDoings[] = {
    {"moved",
     [](UsersHand& t) {
    const QRect before = clientOnServer(t.board());
    t.dragBy(QPoint(80, 50));
    ASSERT_TRUE(waitUntil(
        [&] { return (clientOnServer(t.board()).topLeft() - before.topLeft()).manhattanLength() > 40; }, 5s))
        << "the drag did not move the board";
}},
    {"resized_and_moved",
     [](UsersHand& t) {
    const std::string command = "xdotool windowsize " + std::to_string(t.board()->winId()) + " 500 350";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_TRUE(waitUntil([&] { return clientOnServer(t.board()).size() == QSize(500, 350); }, 5s))
        << "the window manager did not resize the board";
    t.moveTo(QPoint(300, 150));
}},
    {"moved_then_minimised",
     [](UsersHand& t) {
    t.moveTo(QPoint(250, 150));
    t.left = t.steadyClient();
    t.minimise();
    ASSERT_TRUE(waitUntil([&] { return t.board()->isMinimized(); }, 5s)) << "not minimised";
}},
    {"moved_then_minimised_and_shown_again",
     [](UsersHand& t) {
    t.moveTo(QPoint(250, 150));
    const QRect was = t.steadyClient();
    t.minimise();
    ASSERT_TRUE(waitUntil([&] { return t.board()->isMinimized(); }, 5s)) << "not minimised";
    const std::string activate = "xdotool windowactivate " + std::to_string(t.board()->winId());
    ASSERT_EQ(std::system(activate.c_str()), 0) << activate;
    ASSERT_TRUE(waitUntil([&] { return !t.board()->isMinimized() && t.restored(); }, 5s))
        << "not shown again: " << t.seen();
    ASSERT_TRUE(settledOnTheServer(t.board()));
    const QRect back = t.steadyClient();
    ASSERT_EQ(back, was) << "minimised at " << geometry(was) << ", shown again at " << geometry(back) << ": "
                         << t.seen();
}},
};

// The restored board on a small screen, with and without a panel at its
// right edge: its frame as drawn inside the work area, its title bar on
// the screen, and at its layout's place where that leaves it inside.
struct Screen {
    QSize size;
    int rightPanel;
};

class RestoredFrame : public UsersHand, public ::testing::WithParamInterface<Screen> {};

TEST_P(RestoredFrame, InsideTheWorkArea) {
    const Screen screen = GetParam();
    if (QGuiApplication::primaryScreen()->size() != screen.size)
        FAIL() << "a case for another screen (x_session.sh --size-of-case gives a case the screen its name ends in)";
    if (!windowManaged()) GTEST_SKIP() << "only a window manager restores a window";
    startShown();
    if (HasFatalFailure()) return;
    const QRect before = QGuiApplication::primaryScreen()->availableGeometry();
    // fvwm's own panel stands at the right edge already.
    if (screen.rightPanel > 0 && before.right() == screen.size.width() - 1) {
        setPanel(screen.rightPanel, PanelSide::Right);
        ASSERT_TRUE(waitUntil([&] { return QGuiApplication::primaryScreen()->availableGeometry() != before; }, 5s))
            << "the window manager did not leave the panel out of the work area";
        ASSERT_TRUE(settledOnTheServer(board()));
    }
    restore();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(settledOnTheServer(board()));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect drawn = drawnFrameOnServer(board());
    const QRect client = clientOnServer(board());
    const forms::WindowProps& p = DesktopTest::board().props();
    const QPoint place(view::px(p.left), view::px(p.top));
    const std::string where = "the frame as drawn " + geometry(drawn) + ", the client area " + geometry(client) +
                              " in the work area " + geometry(area) + " (" + windowManagerName() + ")";
    EXPECT_TRUE(area.contains(drawn)) << where;
    EXPECT_GE(drawn.top(), area.top()) << "the title bar above the screen: " << where;
    // Where the frame fits at the layout's place, it is there.
    const QRect atPlace = drawn.translated(place - client.topLeft());
    if (area.contains(atPlace)) EXPECT_EQ(client.topLeft(), place) << where;
}

INSTANTIATE_TEST_SUITE_P(Screens, RestoredFrame,
                         ::testing::Values(Screen{QSize(640, 480), 0}, Screen{QSize(800, 600), 24}),
                         [](const auto& info) {
                             return std::string(info.param.rightPanel ? "right_panel_" : "screen_") +
                                    std::to_string(info.param.size.width()) + "x" +
                                    std::to_string(info.param.size.height());
                         });

INSTANTIATE_TEST_SUITE_P(Doings, KeptThroughATrayTrip, ::testing::ValuesIn(kDoings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktoptest
