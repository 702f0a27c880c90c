#include "view/paint_before_wait.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>

#include "view/input_discard.hpp"
#include "view/renderer.hpp"
#include "view/window_manager.hpp"

namespace view {

namespace {

// The program's windows on screen that the window system has not shown yet.
bool anyUnexposed() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isMinimized() || w->testAttribute(Qt::WA_DontShowOnScreen)) continue;
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) continue;
        // Qt takes a window for exposed once it is mapped; fluxbox maps it
        // inside its frame before it maps the frame, and what is painted
        // before is lost.
        if (w->windowHandle() && (!w->windowHandle()->isExposed() || !viewable(*w))) return true;
    }
    return false;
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
    // The exposures read, the repaints they ask for done, then the pixels
    // go to the server.
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QGuiApplication::sync();
}

}  // namespace view
