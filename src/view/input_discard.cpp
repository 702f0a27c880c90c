/*
 * Swallows the user's input while the program handles events it cannot act on. An InputDropped
 * installs an application-wide event filter and holds a Renderer::Quiet for as long as it lives.
 * discardPendingInput opens such a scope, then handles whatever is pending, so timers and repaints
 * run while the clicks and keys among them vanish.
 */
#include "view/input_discard.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace view {

namespace {

// The event types counted as the user's input; every other type, paint and timer events included,
// passes on untouched.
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
        // Returning true consumes the event, so no object it was sent to sees it.
        if (!isUserInput(e->type())) return false;
        // An overridden shortcut is not looked for: the key goes no further.
        if (e->type() == QEvent::ShortcutOverride) e->accept();
        return true;
    }
};

}  // namespace

InputDropped::InputDropped(Renderer& renderer) : eater_(std::make_unique<InputEater>()), quiet_(renderer) {
    // The filter sits on the application object so it sees events for every object; the destructor
    // removes it before eater_ is freed.
    QCoreApplication::instance()->installEventFilter(eater_.get());
}

InputDropped::~InputDropped() { QCoreApplication::instance()->removeEventFilter(eater_.get()); }

void discardPendingInput(Renderer& renderer) {
    InputDropped dropped(renderer);
    // Fetches all the window system holds for us, then hands it out.
    QGuiApplication::sync();
    // Without WaitForMoreEvents this returns once what is pending is handled; it never blocks.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace view
