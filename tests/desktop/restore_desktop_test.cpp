// The window manager's restore gives the board its layout's normal place
// and size, whatever happened to the maximised board before: nothing, trips
// to the tray, a game, the user's own restore and maximise. Run under every
// window manager of the suite (x_session.sh), icewm and xfwm4 among them.
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <poll.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "desktop_fixture.hpp"
#include "view/form_window.hpp"
#include "view/host_look.hpp"
#include "view/window_manager.hpp"

namespace desktoptest {
namespace {

using namespace std::chrono_literals;

// What is done to the maximised board before the user restores it.
enum class Step { TrayTrip, Game, UsersRestoreAndMaximise };

struct Before {
    const char* name;
    std::vector<Step> steps;
};

const Before kBefores[] = {
    {"after_start", {}},
    {"after_a_tray_trip", {Step::TrayTrip}},
    {"after_two_tray_trips", {Step::TrayTrip, Step::TrayTrip}},
    {"after_a_game", {Step::Game}},
    {"after_a_game_and_a_tray_trip", {Step::Game, Step::TrayTrip}},
    {"after_the_users_restore_maximise_and_a_tray_trip", {Step::UsersRestoreAndMaximise, Step::TrayTrip}},
};

// Waits until `state` has held for `hold` on end; false when it has not
// within the deadline.
bool holdsFor(const std::function<bool()>& state, std::chrono::milliseconds hold,
              std::chrono::milliseconds deadline) {
    auto since = std::chrono::steady_clock::now();
    return waitUntil([&] {
        if (!state()) since = std::chrono::steady_clock::now();
        return std::chrono::steady_clock::now() - since >= hold;
    }, deadline);
}

class RestoredByTheWindowManager : public DesktopTest, public ::testing::WithParamInterface<Before> {
protected:
    bool maximised() {
        return boardWindow() && boardWindow()->isVisible() && look().maximised() &&
               board().windowState() == forms::WindowState::Maximized;
    }

    // Restored, as the server has it, the form too, for a second on end;
    // `seen` says what was last seen.
    bool settlesRestored(std::string& seen) {
        const auto restored = [&] {
            QWidget* w = boardWindow();
            if (!w || !w->isVisible() || !w->windowHandle()->isExposed()) return false;
            seen = "the client area " + geometry(clientOnServer(w)) + ", the frame " + geometry(frameOnServer(w)) +
                   " (" + look().describe() + ")";
            return !look().maximisedState && board().windowState() == forms::WindowState::Normal &&
                   clientOnServer(w).size() == w->size();
        };
        QRect last;
        const auto steady = [&] {
            const QRect now = boardWindow() ? clientOnServer(boardWindow()) : QRect();
            const bool same = now == last;
            last = now;
            return restored() && same;
        };
        return holdsFor(steady, 1s, 10s);
    }

    void take(Step step) {
        switch (step) {
        case Step::TrayTrip:
            forms::gesture::trayActivate(tray(), "qorSysTray1");
            ASSERT_FALSE(board().isShown());
            forms::gesture::trayActivate(tray(), "qorSysTray1");
            break;
        case Step::Game: click(board(), "Command", 1); break;
        case Step::UsersRestoreAndMaximise: {
            askWindowManager(boardWindow(), false);
            std::string seen;
            ASSERT_TRUE(settlesRestored(seen)) << "the user's restore: " << seen;
            askWindowManager(boardWindow(), true);
            break;
        }
        }
        // For a moment after its return the window manager's changes of
        // state are taken for its answer to the show, not for the user's:
        // the user restores the board once it has settled.
        ASSERT_TRUE(holdsFor([&] { return maximised(); }, 1500ms, 10s))
            << "the board did not settle maximised: " << look().describe();
    }
};

TEST_P(RestoredByTheWindowManager, IsAtTheLayoutsPlaceAndSize) {
    if (!windowManaged()) GTEST_SKIP() << "only a window manager restores a window";
    startWithGames(6);
    for (const Step step : GetParam().steps) {
        take(step);
        if (HasFatalFailure()) return;
    }
    askWindowManager(boardWindow(), false);
    std::string seen;
    ASSERT_TRUE(settlesRestored(seen)) << "the window manager did not restore the board: " << seen;
    // The layout's normal place and size: its client area below the menu
    // bar, the menu bar above it in the window.
    const forms::WindowProps& p = board().props();
    auto* window = dynamic_cast<view::FormWindow*>(boardWindow());
    ASSERT_NE(window, nullptr);
    const QSize clientArea(view::px(p.width), view::px(p.height));
    const QRect client = clientOnServer(boardWindow());
    const QRect frame = frameOnServer(boardWindow());
    const QRect area = boardWindow()->screen()->availableGeometry();
    EXPECT_EQ(window->clientArea()->size(), clientArea)
        << "restored " << GetParam().name << " (" << windowManagerName() << "): " << seen;
    EXPECT_EQ(client.topLeft(), QPoint(view::px(p.left), view::px(p.top)))
        << "restored " << GetParam().name << " (" << windowManagerName() << "): " << seen;
    EXPECT_TRUE(area.contains(frame)) << "restored " << GetParam().name << ", the frame " << geometry(frame)
                                      << " outside the work area " << geometry(area);
}

INSTANTIATE_TEST_SUITE_P(Steps, RestoredByTheWindowManager, ::testing::ValuesIn(kBefores),
                         [](const auto& info) { return std::string(info.param.name); });

// The window manager stopped (a busy machine) from before a game until
// after the board's return: it lets the board go and takes its map only
// when it goes on, and may lose the map then. The board is on the screen
// all the same, maximised.
TEST_F(DesktopTest, BoardComesBackAfterAGameTheWindowManagerWasStoppedThrough) {
    if (!windowManaged()) GTEST_SKIP() << "only a window manager takes a map";
    startWithGames(6);
    {
        // Past the program's wait for the window manager to let the board
        // go (1 s), and past its first look at the board after its map.
        StalledWindowManager busy(3s);
        ASSERT_TRUE(busy.stalled()) << "x_session.sh named no window manager to stop (X_SESSION_WM_PID)";
        click(board(), "Command", 1);
        ASSERT_TRUE(waitUntil([&] { return busy.goneOn(); }, 10s)) << "the window manager was never let go on";
    }
    EXPECT_EQ(backOnTheScreenMaximised(10s), "") << "after the game";
}

// Loses the window's next map, as a window manager still letting the window
// go can: a connection of its own unmaps it the moment the server maps it.
// Under a window manager that takes the window back to the root window, as
// a lost map leaves it; with none it is at the root window already.
class LoseNextMap {
public:
    explicit LoseNextMap(xcb_window_t window) : x_(xcb_connect(nullptr, nullptr)), window_(window) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(x_, window_, XCB_CW_EVENT_MASK, &mask);
        std::free(
            xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));  // selected before the test goes on
        watch_ = std::thread([this] { watch(); });
    }
    ~LoseNextMap() {
        stop_ = true;
        watch_.join();
        xcb_disconnect(x_);
    }
    LoseNextMap(const LoseNextMap&) = delete;
    LoseNextMap& operator=(const LoseNextMap&) = delete;
    bool lost() const { return lost_; }

private:
    void watch() {
        pollfd fd{xcb_get_file_descriptor(x_), POLLIN, 0};
        while (!stop_ && !lost_ && !xcb_connection_has_error(x_)) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(x_)) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(e);
                if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY && map->window == window_ && !lost_) {
                    xcb_unmap_window(x_, window_);
                    xcb_flush(x_);
                    lost_ = true;
                }
                std::free(e);
            }
            ::poll(&fd, 1, 100);  // wakes to see whether the test is over
        }
    }

    xcb_connection_t* x_;
    xcb_window_t window_;
    std::atomic<bool> stop_{false}, lost_{false};
    std::thread watch_;
};

// The board's map lost as it comes back after a game: the program sees it
// left unmapped at the root window and asks for it again, so the board is on
// the screen, maximised.
TEST_F(DesktopTest, BoardWhoseMapIsLostAfterAGameIsMappedAgain) {
    if (!windowManaged()) GTEST_SKIP() << "only a window manager loses a map";
    startWithGames(6);
    ASSERT_NE(boardWindow(), nullptr);
    const LoseNextMap lose(static_cast<xcb_window_t>(boardWindow()->winId()));
    click(board(), "Command", 1);
    ASSERT_TRUE(waitUntil([&] { return lose.lost(); }, 15s)) << "the board was never mapped again after the game";
    EXPECT_EQ(backOnTheScreenMaximised(15s), "") << "its map lost";
}

}  // namespace
}  // namespace desktoptest
