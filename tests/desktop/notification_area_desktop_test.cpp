// A notification area that comes after the launcher, as a panel started
// later in the session does: the icon appears in it, and File > Exit then
// leaves the launcher in the tray; once the panel has gone, so has the icon,
// and Exit ends the launcher.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include "desktop_fixture.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "view/form_window.hpp"
#include "view/menus.hpp"
#include "view/tray_icons.hpp"
#include "view/x_connection.hpp"

extern char** environ;

namespace desktoptest {
namespace {

using namespace std::chrono_literals;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A panel with a notification area (trayer) along the screen's top, started
// and stopped by the test.
class Panel {
public:
    Panel() = default;
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
    ~Panel() { stop(); }

    bool start() {
        const char* argv[] = {"trayer",  "--edge", "top",          "--align", "right",    "--widthtype", "pixel",
                              "--width", "120",    "--heighttype", "pixel",   "--height", "26",          nullptr};
        return posix_spawnp(&pid_, "trayer", nullptr, nullptr, const_cast<char**>(argv), environ) == 0;
    }

    // Ends it and waits (at most 5 s, then kills it) for its end.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int tries = 0; tries < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++tries) {
            if (tries == 49) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
            std::this_thread::sleep_for(100ms);
        }
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

class LateNotificationArea : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (HasFatalFailure()) return;
        // fluxbox's toolbar, for one, holds a notification area from the start.
        if (areaOwner() != XCB_WINDOW_NONE)
            GTEST_SKIP() << windowManagerName() << " keeps a notification area of its own";
        ASSERT_EQ(std::system("command -v trayer > /dev/null"), 0)
            << "trayer is not installed (scripts/install-deps)";
    }

    static xcb_window_t areaOwner() {
        xcb_connection_t* x = view::qtConnection();
        const char* name = "_NET_SYSTEM_TRAY_S0";
        Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr), &std::free);
        if (!atom) return XCB_WINDOW_NONE;
        Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, atom->atom), nullptr), &std::free);
        return owner ? owner->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
    }

    // The window Qt puts the icon in, once it stands in a notification
    // area: the area's window holds it.
    QWidget* iconInArea() const {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "QSystemTrayIconSys" || !w->isVisible() ||
                !w->testAttribute(Qt::WA_WState_Created))
                continue;
            xcb_connection_t* x = view::qtConnection();
            auto cookie = xcb_query_tree(x, static_cast<xcb_window_t>(w->winId()));
            std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
                xcb_query_tree_reply(x, cookie, nullptr), &std::free);
            if (tree && tree->parent != tree->root) return w;
        }
        return nullptr;
    }

    // File > Exit, clicked on the board's menu bar and then in the menu.
    void chooseExit() {
        view::FormWindow* window = renderer.window(board());
        ASSERT_NE(window, nullptr);
        QMenuBar* bar = window->menuBar();
        QAction* exit = window->menus()->action("mnuExit");
        ASSERT_NE(exit, nullptr);
        QAction* file = nullptr;
        for (QAction* a : bar->actions()) {
            if (a->menu() && a->menu()->actions().contains(exit)) file = a;
        }
        ASSERT_NE(file, nullptr) << "no menu holds Exit";
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        QMenu* menu = file->menu();
        ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }, 5s)) << "the File menu did not open";
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exit).center());
        ASSERT_TRUE(waitUntil([&] { return !board().isLoaded(); }, 5s)) << "Exit did not close the board";
    }

    // The launcher started with its icon asked for, on a desktop with no
    // notification area yet.
    void startWithoutArea() {
        firstRunDone();
        brindlemoor::WriteSetting("Settings", "LoadOnStartup", "1");
        start();
        if (HasFatalFailure()) return;
        // The start-up ran on the scripted runtime: the icon it asked for
        // goes to the real one.
        ASSERT_TRUE(tray().qorSysTray1->trayIconShown());
        runtime->trayIconChanged(*tray().qorSysTray1);
        ASSERT_FALSE(runtime->trayIcons().anyShown()) << "an icon with no notification area on the desktop";
    }

    void startPanel(const char* when) {
        ASSERT_TRUE(panel.start());
        ASSERT_TRUE(waitUntil([&] { return iconInArea() != nullptr; }, 10s))
            << "the icon never appeared in the notification area started " << when;
    }

    void stopPanel() {
        panel.stop();
        ASSERT_TRUE(waitUntil([&] { return !runtime->trayIcons().anyShown() && !iconInArea(); }, 10s))
            << "the icon stayed after its notification area went";
    }

    // A click on the icon where the notification area shows it, once the
    // area has laid it out: trayer moves an icon it has just taken.
    void clickIcon() {
        QRect at;
        auto since = std::chrono::steady_clock::now();
        const bool settled = waitUntil([&] {
            QWidget* icon = iconInArea();
            const QRect now = icon ? clientOnServer(icon) : QRect();
            if (now != at) {
                at = now;
                since = std::chrono::steady_clock::now();
            }
            return !at.isEmpty() && std::chrono::steady_clock::now() - since >= 500ms;
        }, 10s);
        ASSERT_TRUE(settled) << "the icon never stood still in the notification area";
        // A move to where the pointer already is would never end: it leaves
        // the icon first.
        ASSERT_EQ(std::system("xdotool mousemove 0 0"), 0);
        clickOnScreen(at.center());
    }

    bool boardOnScreen() const { return boardWindow() && boardWindow()->isVisible(); }

    Panel panel;
};

TEST_F(LateNotificationArea, TakesTheIconAndExitFollowsIt) {
    startWithoutArea();
    if (HasFatalFailure()) return;
    // The panel comes a moment into the session.
    waitUntil([] { return false; }, 1s);
    startPanel("after the launcher");
    if (HasFatalFailure()) return;

    chooseExit();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(runtime->goesOn()) << "Exit ended the launcher while its icon was in the notification area";
    EXPECT_TRUE(tray().isLoaded());
    ASSERT_NE(iconInArea(), nullptr) << "the icon left the notification area at Exit";

    // The icon is live: its click brings the board back.
    clickIcon();
    ASSERT_TRUE(waitUntil([&] { return boardOnScreen(); }, 10s)) << "the icon's click did not bring the board back";

    stopPanel();
    if (HasFatalFailure()) return;
    chooseExit();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(runtime->goesOn()) << "the launcher went on with no window and no icon after Exit";
}

// A panel that goes away while the board is hidden in its notification
// area: the launcher waits for one to come back (a panel being restarted)
// and its icon goes into the new one; when none comes, the launcher, which
// nobody can reach any more, ends.
struct PanelGone {
    const char* name;
    bool comesBack;
};

class PanelGoneWhileInTheTray : public LateNotificationArea, public ::testing::WithParamInterface<PanelGone> {};

TEST_P(PanelGoneWhileInTheTray, LauncherWaitsForItAWhile) {
    startWithoutArea();
    if (HasFatalFailure()) return;
    startPanel("after the launcher");
    if (HasFatalFailure()) return;
    clickIcon();
    ASSERT_TRUE(waitUntil([&] { return !boardOnScreen(); }, 10s)) << "the icon's click did not hide the board";

    const auto panelWent = std::chrono::steady_clock::now();
    const auto since = [&] {
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - panelWent)
                                  .count()) +
               " ms";
    };
    stopPanel();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(runtime->goesOn()) << "the launcher ended as its panel went away";
    if (!GetParam().comesBack) {
        // It waits 10 s for a panel (a timer may end a little early), and no
        // longer than that by much.
        ASSERT_TRUE(waitUntil([&] { return !runtime->goesOn(); }, 20s))
            << "the launcher went on with no window and no notification area";
        EXPECT_GE(std::chrono::steady_clock::now() - panelWent, 9s)
            << "the launcher ended " << since() << " after its panel went: it waits 10 s for one to come back";
        return;
    }
    // The panel is restarted some seconds later, as a desktop restarts its
    // own: the launcher goes on all the while, until the icon is in it.
    ASSERT_FALSE(waitUntil([&] { return !runtime->goesOn(); }, 3s))
        << "the launcher ended " << since() << " after its panel went, before one came back";
    ASSERT_TRUE(panel.start());
    bool ended = false;
    ASSERT_TRUE(waitUntil(
        [&] {
        ended = ended || !runtime->goesOn();
        return iconInArea() != nullptr;
    }, 10s))
        << "the icon never appeared in the notification area started again";
    EXPECT_FALSE(ended) << "the launcher ended as its panel came back, " << since() << " after it went";
    EXPECT_TRUE(runtime->goesOn());
    clickIcon();
    EXPECT_TRUE(waitUntil([&] { return boardOnScreen(); }, 10s)) << "the icon's click did not bring the board back";
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelGoneWhileInTheTray,
                         ::testing::Values(PanelGone{"restarted", true}, PanelGone{"never_back", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktoptest
