#pragma once
// The program on a real desktop: an X server with a window manager (or
// none), which x_session.sh starts around this test program. The start-up
// runs on the scripted runtime's clock (no splash wait), then the real Qt
// runtime takes over, as in the view's system tests; but here the window
// manager frames, maximises, withdraws and exposes the windows, as it does
// for a user.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "system/system_fixture.hpp"
#include "view_support/application.hpp"
#include "view_support/modal_watch.hpp"
#include "view/qt_runtime.hpp"
#include "view/renderer.hpp"

namespace desktoptest {

// Handles events until `done` holds, blocking between them; false once the
// deadline has passed.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline);

// Waits (with a deadline) until the program has done what it does by
// itself to place the window (its looks at the place, the state and the map
// over), then for one round trip to the X server, so that what the program
// asked of the server has been done and its news has been heard. What is
// seen after that is the window manager's own doing.
::testing::AssertionResult settledOnTheServer(QWidget* window);
// One round trip to the X server, then the events it brought.
void roundTrip();

// What the window manager and the window say about the board, as a user
// would see it: maximised (_NET_WM_STATE), its frame over the screen's work
// area, and the toolbar showing all its buttons.
struct BoardLook {
    bool maximisedState = false;  // both _NET_WM_STATE_MAXIMIZED atoms
    bool coversWorkArea = false;  // the window's frame fills the available geometry
    bool wholeToolbar = false;    // the toolbar as wide as the window, its Exit button shown where it fits
    // The sizes behind those, for the message when one does not hold.
    QSize client, widget, workArea, toolbar;
    QMargins frame;
    std::string describe() const;
    bool maximised() const { return maximisedState && coversWorkArea && wholeToolbar; }
};

// What the user sees of the board while it is on screen: notes each size
// it is given other than the one it is expected to keep, and each time its
// client area is painted while the widgets' layout is held, or not laid out
// for the window's size (the status bar outside the window, or floating
// above a grey band).
class BoardWatch : public QObject {
public:
    void watch(QWidget* board, QWidget* clientArea, QSize keep);
    void keep(QSize size) { keep_ = size; }
    std::vector<QSize> seen;
    std::vector<std::string> faults;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> board_, client_;
    QSize keep_;
};

// "592x452 at 171,98": a place and size as a failure message gives it.
std::string geometry(const QRect& r);

// The window's client area on the screen, and the window manager's frame
// around it (the window itself where nothing frames it), as the X server
// has them now.
QRect clientOnServer(QWidget* w);
QRect frameOnServer(QWidget* w);
// The frame as the window manager draws it, as its _NET_FRAME_EXTENTS say
// (metacity keeps an invisible border around it in the frame window); the
// frame window where they say nothing that fits it.
QRect drawnFrameOnServer(QWidget* w);
// A property of the window of 32-bit items, as the X server has it now.
std::vector<std::uint32_t> windowProperty(QWidget* w, const char* name, std::uint32_t type);
// Whether a window manager has taken the window in hand (it sets WM_STATE
// on the window once it has framed, placed and mapped it). Its frame can be
// no larger than the window: jwm shows a window as large as the screen full
// screen, and jwm and metacity frame a window without a title bar (the
// splash) with nothing.
bool managedOnServer(QWidget* w);

// A click of the mouse's left button through the X server (xdotool), as
// the user's hand makes it. Empty when xdotool did it, else what failed.
std::string clickAt(QPoint global);
// A drag with the mouse's left button through the X server (xdotool), as
// the user's hand makes it: a press at `from`, moves on the way, a release
// at `to`. Empty when xdotool did it all, else what failed.
std::string dragOnScreen(QPoint from, QPoint to);
// A point on the window's title bar, the middle of its width, as the X
// server has the frame; none where the window has no title bar (nothing
// frames it, or its frame has no room above the window).
std::optional<QPoint> titleBarPoint(QWidget* w);

// Whether the window manager names the window as the active one
// (_NET_ACTIVE_WINDOW): the one it draws as having the keyboard.
bool activeOnServer(QWidget* w);

// Whether a window manager runs on the display (x_session.sh may start
// none), and its name.
bool windowManaged();
std::string windowManagerName();

// The window manager stopped (SIGSTOP) for a span, as on a machine too
// busy to run it: windows mapped meanwhile are framed once it goes on.
// x_session.sh names its process. It goes on from a thread of this object's
// own: stopped while it held the server grabbed, every request of this
// process waits until then, the test's own timers too.
class StalledWindowManager {
public:
    explicit StalledWindowManager(std::chrono::milliseconds span);
    ~StalledWindowManager();  // waits until it goes on
    StalledWindowManager(const StalledWindowManager&) = delete;
    StalledWindowManager& operator=(const StalledWindowManager&) = delete;
    bool stalled() const { return pid_ > 0; }
    bool goneOn() const { return goneOn_; }

private:
    int pid_ = 0;
    std::atomic<bool> goneOn_{false};
    std::thread goOn_;
};

class DesktopTest : public systemtest::SystemTest {
protected:
    DesktopTest();
    ~DesktopTest() override;
    void SetUp() override;  // fails at once off X11

    // Games in slots 1 to n, each started by a script that ends at once.
    void putGames(int n);
    // Starts the program as main does and waits for the board to be on
    // screen, maximised, and settled by the program.
    void start();
    // A user's program after its first run, without the tray icon, with
    // games in slots 1 to n, started.
    void startWithGames(int n);

    QWidget* boardWindow() const;
    BoardLook look() const;
    // Waits (up to `bound`) for the board to be on the screen (mapped, its
    // frame too), maximised; says what it is instead when it never is.
    std::string backOnTheScreenMaximised(std::chrono::milliseconds bound);
    // Waits (with a deadline) for the board to be on screen and maximised,
    // and for the program to have settled it (settledOnTheServer), then
    // watches it for `stable`: any change of that within fails, as
    // does any other size the board had on screen since the last look
    // (even one too short to be seen by looking).
    void expectMaximisedAndStable(const std::string& after, std::chrono::milliseconds stable);

    void click(forms::Form& f, const std::string& name, int index = -1);
    // A click of the mouse as the X server has it (through xdotool): the
    // window manager sees it, raises and activates as for a user.
    void clickOnScreen(QPoint global);
    // Where the window manager stacks the window among the ones it manages
    // (0 at the bottom); -1 when it does not list it.
    int stackingPlace(QWidget* w) const;
    // Asks the window manager to maximise the window or restore it, as its
    // title bar's button or a pager does.
    void askWindowManager(QWidget* w, bool maximise);
    // News of a size, as a window manager sends it (a synthetic
    // ConfigureNotify at the window's place): the window keeps the size it
    // has on the server, Qt hears of this one. fluxbox restores a window in
    // steps, and its news of a step can reach Qt after the server's news of
    // the last: this makes that order certain.
    void lateNewsOfSize(QWidget* w, QSize size);
    // Asks the window manager to minimise the window, as its title bar's
    // button does.
    void askToMinimise(QWidget* w);
    // A panel along the screen's bottom (or right edge), `thickness` pixels
    // high (or wide), that the window manager leaves out of the work area;
    // 0 takes it away again.
    enum class PanelSide { Bottom, Right };
    void setPanel(int thickness, PanelSide side = PanelSide::Bottom);

    struct App {
        App() { testsupport::testApplication(); }
    } app;  // before the renderer, which needs it
    view::Renderer renderer;
    std::optional<view::QtRuntime> runtime;
    BoardWatch boardWatch;
    std::uint32_t panel_ = 0;
    testsupport::ModalWatch modals;  // a box nobody expected fails the test, and closes
};

}  // namespace desktoptest
