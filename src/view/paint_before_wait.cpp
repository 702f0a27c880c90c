#include "view/paint_before_wait.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <vector>

#include "view/input_discard.hpp"
#include "view/renderer.hpp"
#include "view/window_manager.hpp"

namespace view {

namespace {

// The program's windows meant to be on screen.
std::vector<QWidget*> windowsOnScreen() {
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isMinimized() || w->testAttribute(Qt::WA_DontShowOnScreen)) continue;
        const Qt::WindowType type = w->windowType();
        if ((type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) && w->windowHandle()) shown.push_back(w);
    }
    return shown;
}

// Qt takes a window for exposed once it is mapped; fluxbox maps it inside
// its frame before it maps the frame, and what is painted before is lost.
bool shownByTheServer(const QWidget& w) { return w.windowHandle()->isExposed() && viewable(w); }

bool anyUnexposed() {
    const std::vector<QWidget*> shown = windowsOnScreen();
    return std::any_of(shown.begin(), shown.end(), [](const QWidget* w) { return !shownByTheServer(*w); });
}

}  // namespace

void paintBeforeWait(Renderer& renderer, int timeoutMs) {
    InputDropped dropped(renderer);
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Exposure comes from the window manager once it has framed and mapped
    // the window: blocks until the window system has news, no spinning.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    QTimer wake;
    wake.setSingleShot(true);
    while (anyUnexposed()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        wake.start(static_cast<int>(left.count()));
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
