#include "view/input_discard.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>

#include "view/renderer.hpp"
#include "view/window_manager.hpp"

namespace view {

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: return true;
    default: return false;
    }
}

class InputEater : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (!isUserInput(e->type())) return false;
        // An overridden shortcut is not looked for: the key goes no further.
        if (e->type() == QEvent::ShortcutOverride) e->accept();
        return true;
    }
};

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
    InputEater eater;
    QCoreApplication::instance()->installEventFilter(&eater);
    Renderer::Quiet quiet(renderer);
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
    QCoreApplication::instance()->removeEventFilter(&eater);
}

void discardPendingInput(Renderer& renderer) {
    InputEater eater;
    QCoreApplication::instance()->installEventFilter(&eater);
    // A tray icon's click may come by other ways than a mouse event; while
    // quiet, no gesture reaches the model.
    Renderer::Quiet quiet(renderer);
    // Fetches all the window system holds for us, then hands it out.
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(&eater);
}

}  // namespace view
