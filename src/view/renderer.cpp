#include "view/renderer.hpp"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "forms/form.hpp"
#include "forms/gestures.hpp"
#include "forms/runtime.hpp"
#include "forms/status_bar.hpp"
#include "platform/picture_decoder.hpp"
#include "view/application_style.hpp"
#include "view/control_view.hpp"
#include "view/form_window.hpp"
#include "view/host_look.hpp"
#include "view/window_stacking.hpp"

namespace view {

namespace {

FormWindow* formWindowOf(QObject* o) {
    auto* w = dynamic_cast<QWidget*>(o);
    return w ? dynamic_cast<FormWindow*>(w->window()) : nullptr;
}

// The character a key gives, as the old runtime's KeyPress passed it: 0 for
// keys that give none (arrows, function keys) and for shortcut chords.
int keyAscii(const QKeyEvent& e) {
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString text = e.text();
    if (text.size() != 1) return 0;
    const int code = text.at(0).unicode();
    return code >= 32 && code < 256 ? code : 0;
}

}  // namespace

// Keys, focus and activation, wherever in a form's window they land.
class Renderer::InputFilter : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress: onKey(o, static_cast<QKeyEvent*>(e)); break;
        case QEvent::FocusIn: onFocus(o, static_cast<QFocusEvent*>(e)); break;
        case QEvent::WindowActivate: onActivate(o); break;
        default: break;
        }
        return false;
    }

private:
    void onKey(QObject* o, QKeyEvent* e) {
        // Keys travel from the focus widget up to its parents; take each once.
        if (o != QApplication::focusWidget() && o != QApplication::activeWindow()) return;
        if (o == QApplication::activeWindow() && QApplication::focusWidget() && QApplication::focusWidget() != o)
            return;
        FormWindow* w = formWindowOf(o);
        const int key = keyAscii(*e);
        if (!w || key == 0) return;
        w->gesture({}, -1, [key](forms::Form& f) { forms::gesture::keyPress(f, key); }, false);
    }
    void onFocus(QObject* o, QFocusEvent* e) {
        const auto reason = e->reason();
        if (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason)
            return;
        FormWindow* w = formWindowOf(o);
        if (!w) return;
        ControlView* v = w->ownerView(static_cast<QWidget*>(o));
        if (!v) return;
        const std::string name = v->name();
        const int index = v->index();
        w->gesture(name, index, [&](forms::Form& f) { forms::gesture::focus(f, name, index); }, false);
    }
    void onActivate(QObject* o) {
        auto* w = dynamic_cast<FormWindow*>(o);
        if (!w || w->retired() || !w->isVisible()) return;
        if (forms::activeForm() == &w->form()) return;
        w->gesture({}, -1, [](forms::Form& f) { forms::gesture::activate(f); }, false);
    }
};

Renderer::Renderer() : filter_(std::make_unique<InputFilter>()) {
    configureApplication();
    qApp->installEventFilter(filter_.get());
    clock_.setSingleShot(true);
    clock_.setTimerType(Qt::CoarseTimer);
    QObject::connect(&clock_, &QTimer::timeout, [this] { refreshClocks(); });
    // Pictures are decoded apart; each one ready is drawn on this thread.
    // The clock's timer is the context: nothing posted runs once it is gone.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) platform::setPictureRoom(screen->size());
    platform::setPictureReadyHandler([this] {
        if (pictureRefreshPosted_.exchange(true)) return;
        QMetaObject::invokeMethod(&clock_, [this] {
            pictureRefreshPosted_ = false;
            // The model first: a picture found to be none is replaced there.
            forms::picturesJudged();
            refreshPictures();
        }, Qt::QueuedConnection);
    });
    forms::addObserver(this);
    // Forms loaded before the renderer came get their windows now.
    for (forms::Form* f : forms::allForms()) {
        if (!f->isLoaded()) continue;
        formLoaded(*f);
        if (!f->isLoading()) formReady(*f);
        if (f->isShown()) formShown(*f);
    }
}

Renderer::~Renderer() {
    platform::setPictureReadyHandler(nullptr);
    forms::removeObserver(this);
    if (qApp) qApp->removeEventFilter(filter_.get());
    for (auto& [form, w] : windows_) delete w.data();
    for (auto& w : retired_) delete w.data();
}

FormWindow* Renderer::window(const forms::Form& f) const {
    auto it = windows_.find(&f);
    return it == windows_.end() ? nullptr : it->second.data();
}

bool Renderer::anyWindowShown() const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const auto& w) { return w.second && w.second->isVisible(); });
}

QWidget* Renderer::widget(const forms::Form& f, std::string_view name, int index) const {
    FormWindow* w = window(f);
    return w ? w->controlWidget(std::string(name), index) : nullptr;
}

void Renderer::runGesture(const std::function<void()>& g) {
    ++gestureDepth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{gestureDepth_};
    g();
}

void Renderer::collectRetired() {
    if (gestureDepth_ > 0 || retired_.empty()) return;
    auto doomed = std::move(retired_);
    retired_.clear();
    for (auto& w : doomed) delete w.data();
}

void Renderer::retire(forms::Form& f) {
    auto it = windows_.find(&f);
    if (it == windows_.end()) return;
    QPointer<FormWindow> w = it->second;
    windows_.erase(it);
    if (!w) return;
    w->retire();
    retired_.push_back(w);
}

FormWindow* Renderer::reuse(forms::Form& f) {
    for (auto it = retired_.begin(); it != retired_.end(); ++it) {
        FormWindow* w = it->data();
        if (!w || &w->form() != &f || !w->adopt()) continue;
        retired_.erase(it);
        return w;
    }
    return nullptr;
}

void Renderer::formLoaded(forms::Form& f) {
    retire(f);  // a window left over from an earlier life of the form
    FormWindow* w = reuse(f);
    windows_[&f] = w ? w : new FormWindow(*this, f);
    scheduleClock();
}

QWidget* Renderer::board() const {
    FormWindow* w = mainForm_ ? window(*mainForm_) : nullptr;
    return w && w->isVisible() ? w : nullptr;
}

void Renderer::keepAboveBoard(QWidget& w) {
    std::erase_if(ownWindows_, [&](const QPointer<QWidget>& p) { return !p || p == &w; });
    ownWindows_.emplace_back(&w);
    keepAbove(w, board());
}

void Renderer::formReady(forms::Form& f) {
    if (FormWindow* w = window(f)) w->ready();
}

void Renderer::formShown(forms::Form& f) {
    FormWindow* w = window(f);
    if (!w) return;
    Quiet quiet(*this);
    if (&f != mainForm_) {
        keepAbove(*w, board());
        w->showForm();
        return;
    }
    w->showForm();
    // The board may be a new window after a load, and a kept one was hidden
    // meanwhile: the windows on screen learn again to stay above it.
    for (auto& [form, other] : windows_) {
        if (other && other != w && other->isVisible()) keepAbove(*other, w);
    }
    for (auto& other : ownWindows_) {
        if (other && other->isVisible()) keepAbove(*other, w);
    }
}

void Renderer::formHidden(forms::Form& f) {
    if (FormWindow* w = window(f)) {
        Quiet quiet(*this);
        w->hideForm();
    }
}

void Renderer::formUnloaded(forms::Form& f) { retire(f); }

void Renderer::propertyChanged(forms::Form& f, forms::Control* c, std::string_view property) {
    FormWindow* w = window(f);
    if (!w) return;
    if (c) w->controlChanged(*c, property);
    else w->windowChanged(property);
    if (c && c->kind() == forms::ControlKind::StatusBar) scheduleClock();
}

void Renderer::focusChanged(forms::Form& f, forms::Control* c) {
    if (FormWindow* w = window(f)) w->focusControl(c);
}

void Renderer::formActivated(forms::Form& f) {
    if (FormWindow* w = window(f)) w->activateIfNeeded();
}

void Renderer::refreshPictures() {
    picturesDecoded();
    for (auto& [form, w] : windows_) {
        if (w) w->refreshPictures();
    }
}

void Renderer::refreshClocks() {
    for (auto& [form, w] : windows_) {
        if (w) w->refreshClocks();
    }
    scheduleClock();
}

// Date and time panels show hours and minutes: they change at the turn of
// a minute, so the clock wakes then and not more often.
void Renderer::scheduleClock() {
    // Panel texts change at every hover of the board: keep this cheap.
    if (clock_.isActive() || !forms::hasRuntime()) return;
    bool anyClock = false;
    for (auto& [form, w] : windows_) {
        if (!w || !form->isLoaded()) continue;
        for (forms::Control* c : form->controls()) {
            auto* bar = dynamic_cast<forms::StatusBar*>(c);
            if (!bar) continue;
            for (int i = 1; i <= bar->panelCount(); ++i) {
                if (bar->panel(i).style != forms::PanelStyle::Text) anyClock = true;
            }
        }
    }
    if (!anyClock) return;
    const double seconds = forms::runtime().timeOfDay();
    const double untilMinute = 60.0 - std::fmod(seconds, 60.0);
    clock_.start(static_cast<int>(untilMinute * 1000.0) + 20);
}

}  // namespace view
