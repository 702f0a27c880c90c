#pragma once
// The program on a real desktop: an X server with a window manager, which
// x_session.sh starts around this test program. The start-up runs on the
// scripted runtime's clock (no splash wait), then the real Qt runtime takes
// over, as in the view's system tests; but here the window manager frames,
// maximises, withdraws and exposes the windows, as it does for a user.
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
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

// What the window manager and the window say about the board, as a user
// would see it: maximised (_NET_WM_STATE), its frame over the screen's work
// area, and the toolbar showing all its buttons.
struct BoardLook {
    bool maximisedState = false;  // both _NET_WM_STATE_MAXIMIZED atoms
    bool coversWorkArea = false;  // the window's frame fills the available geometry
    bool wholeToolbar = false;    // the toolbar as wide as the window, its Exit button shown
    // The sizes behind those, for the message when one does not hold.
    QSize client, widget, workArea, toolbar;
    QMargins frame;
    std::string describe() const;
    bool maximised() const { return maximisedState && coversWorkArea && wholeToolbar; }
};

// Notes each size a window is given while it is on screen other than the
// one it is expected to keep.
class SizesWhileShown : public QObject {
public:
    void watch(QWidget* w, QSize keep);
    std::vector<QSize> seen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> watched_;
    QSize keep_;
};

class DesktopTest : public systemtest::SystemTest {
protected:
    DesktopTest();
    ~DesktopTest() override;
    void SetUp() override;  // fails at once off X11

    // Games in slots 1 to n, each started by a script that ends at once.
    void putGames(int n);
    // Starts the program as main does and waits for the board to be on
    // screen, maximised.
    void start();

    QWidget* boardWindow() const;
    BoardLook look() const;
    // Waits (with a deadline) for the board to be on screen and maximised,
    // then watches it for `stable`: any change of that within fails, as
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

    struct App {
        App() { testsupport::testApplication(); }
    } app;  // before the renderer, which needs it
    view::Renderer renderer;
    std::optional<view::QtRuntime> runtime;
    SizesWhileShown boardSizes;
    testsupport::ModalWatch modals;  // a box nobody expected fails the test, and closes
};

}  // namespace desktoptest
