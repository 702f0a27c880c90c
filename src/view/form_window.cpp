#include "view/form_window.hpp"

#include <chrono>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "forms/gestures.hpp"
#include "forms/menu.hpp"
#include "forms/tab_control.hpp"
#include "view/bar_views.hpp"
#include "view/client_area.hpp"
#include "view/control_view.hpp"
#include "view/host_look.hpp"
#include "view/plain_text.hpp"
#include "view/menus.hpp"
#include "view/renderer.hpp"
#include "view/window_manager.hpp"
#include "view/work_area.hpp"

namespace view {

namespace {

// A window shown or restored is placed once its window manager has framed
// it: the framing is waited for at most kFramingWaitMs (on a busy machine
// it can come seconds late), and a window manager that will not have the
// window at its place is asked for at most kPlacingMs after the framing.
// Placing ends once the window has been seen at its place for
// kPlacedQuietMs: a window manager's own last move as it takes a window on
// (fluxbox's, a moment after it has framed it) comes within that, long
// before a user's hand could.
constexpr std::chrono::milliseconds kPlacingMs{5000};
constexpr std::chrono::milliseconds kPlacedQuietMs{250};
constexpr std::chrono::milliseconds kFramingWaitMs{30000};
constexpr int kPlacingLookMs = 50;
// A window shown (again) is looked at every kStateLookMs until its window
// manager shows it in the state asked for; one left in another state for
// kStateAskAgainMs is asked again, and the looks end after kStateSettleMs.
constexpr int kStateLookMs = 50;
constexpr std::chrono::milliseconds kStateAskAgainMs{1000};
constexpr std::chrono::milliseconds kStateSettleMs{10000};

bool resizable(forms::BorderStyle b) {
    return b == forms::BorderStyle::Sizable || b == forms::BorderStyle::SizableToolWindow;
}

}  // namespace

FormWindow::FormWindow(Renderer& renderer, forms::Form& form) : QWidget(nullptr), renderer_(renderer), form_(form) {
    setObjectName(qs(form.name()));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    client_ = new ClientArea(*this);
    layout->addWidget(client_);
    applyFlags();
    build();
    kept_ = std::make_unique<KeptWindow>(*this);
    connect(&stateSettle_, &QTimer::timeout, this, [this] { lookAtShownState(); });
    // While the window manager frames and places the window, its news may
    // come before Qt knows the frame: looked at every moment, for a moment.
    connect(&placeLook_, &QTimer::timeout, this, [this] { keepInsideWorkArea(); });
}

FormWindow::~FormWindow() = default;

QWidget* FormWindow::clientArea() const { return client_; }

ControlView* FormWindow::view(const std::string& name, int index) const {
    auto it = byName_.find({name, index});
    return it == byName_.end() ? nullptr : it->second;
}

QWidget* FormWindow::controlWidget(const std::string& name, int index) const {
    ControlView* v = view(name, index);
    return v ? v->widget() : nullptr;
}

ControlView* FormWindow::ownerView(QWidget* w) const {
    for (; w && w != client_ && w != this; w = w->parentWidget()) {
        auto it = byWidget_.find(w);
        if (it != byWidget_.end()) return it->second;
    }
    return nullptr;
}

void FormWindow::stackControls() {
    // Lightweight controls lie under the windowed ones, in their own order;
    // docked bars stay on top of everything.
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
        if ((*it)->lightweight() && (*it)->widget()) (*it)->widget()->lower();
    }
    for (auto& v : views_) {
        if (v->docked() && v->widget()) v->widget()->raise();
    }
}

void FormWindow::arrangeTabOrder() {
    std::vector<std::pair<int, QWidget*>> order;
    for (auto& v : views_) {
        forms::Control* c = form_.findControl(v->name(), v->index());
        if (c && c->takesFocus() && v->widget()) order.emplace_back(c->tabIndex(), v->widget());
    }
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

bool FormWindow::onShownTab(const forms::Control& c) const {
    if (c.container().empty() || c.containerTab() < 0) return true;
    auto* tabs = dynamic_cast<const forms::TabControl*>(form_.findControl(c.container()));
    return !tabs || tabs->tab() == c.containerTab();
}

QWidget* FormWindow::hostFor(const forms::Control& c) const {
    if (!c.container().empty()) {
        if (ControlView* holder = view(c.container())) {
            if (QWidget* host = holder->childHost()) return host;
        }
    }
    return client_;
}

void FormWindow::applyWindow() {
    const forms::WindowProps* p = form_.currentProps();
    if (!p) return;
    if (const QString title = titleText(p->caption); windowTitle() != title) setWindowTitle(title);
    client_->setBackground(toQColor(p->backColor), loadPicture(p->picture));
    const QPixmap icon = loadPicture(p->icon);
    if (!icon.isNull()) setWindowIcon(icon);
    const QFont font = toQFont(p->font);
    if (client_->font() != font) client_->setFont(font);
}

void FormWindow::applyGeometry(bool force) {
    const forms::WindowProps* p = form_.currentProps();
    if (!p) return;
    const bool moved = force || p->left != appliedLeft_ || p->top != appliedTop_;
    const bool sized = force || p->width != appliedWidth_ || p->height != appliedHeight_;
    appliedLeft_ = p->left;
    appliedTop_ = p->top;
    appliedWidth_ = p->width;
    appliedHeight_ = p->height;
    const QSize client(px(p->width), px(p->height));
    if (sized) {
        if (resizable(p->borderStyle)) {
            client_->setMinimumSize(0, 0);
            resize(restoredSize());
        } else {
            client_->setFixedSize(client);
            layout()->setSizeConstraint(QLayout::SetFixedSize);
            adjustSize();
        }
    }
    if (moved) {
        using forms::StartUpPosition;
        if (p->startUpPosition == StartUpPosition::CenterScreen ||
            p->startUpPosition == StartUpPosition::CenterOwner) {
            if (!shownOnce_) {
                placeClientArea(centredClientPlace(workAreaOf(this), size(), frameMarginsOf(*this)));
                placeWanted_.reset();
                centredAtShow_ = true;
            }
        } else if (p->startUpPosition == StartUpPosition::Manual || shownOnce_) {
            placeWanted_ = QPoint(px(p->left), px(p->top));
            placeClientArea(*placeWanted_);
        }
    }
}

void FormWindow::placeClientArea(QPoint client) {
    const QMargins frame = frameMarginsOf(*this);
    const QRect outer = insideArea(QRect(client, size()).marginsAdded(frame), workAreaOf(this));
    // The client area's place (a move would place the frame of a window
    // shown before).
    setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
}

QSize FormWindow::restoredSize() const {
    const forms::WindowProps* p = form_.currentProps();
    if (!p || !resizable(p->borderStyle)) return size();
    // The layout gives the menu bar the height it needs at this width.
    const int width = px(p->width);
    const int bar = menuBar_ && !menuBar_->isHidden() ? menuBar_->heightForWidth(width) : 0;
    return QSize(width, px(p->height) + bar);
}

void FormWindow::keepInsideWorkArea() {
    // Maximised, the window is the window manager's to place, also before
    // it has recorded a maximise the window manager left unsaid.
    if (placed_ || !isVisible() || isMinimized() || isMaximized() || isFullScreen() || kept_->maximisedUnsaid()) {
        endPlacing();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const QRect frame = frameOnScreen(*this);
    const QRect client = clientOnScreen(*this);
    // Not framed yet: looked at again in a moment. A frame that does not
    // hold the window is one still being built; a window given no frame
    // (no title bar, under some window managers) is framed once taken on.
    const bool framing = !frame.contains(client) || (frame == client && !managed(*this));
    if (framing && windowManagerRunning()) {
        if (now - placingSince_ >= kFramingWaitMs) endPlacing();
        return;
    }
    if (!framedSeen_) {
        framedSeen_ = true;
        framedSince_ = now;
    }
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    // Placed now that the frame is known: at the place wanted, or as near
    // it as keeps the window inside the work area; a window centred as it
    // was first shown (by a frame guessed before its own was drawn), at the
    // centre by its own frame.
    // What must lie inside the work area is the frame as drawn: a border
    // the window manager keeps invisible may lie beyond it.
    const QRect visible = visibleFrameOnScreen(*this);
    const QMargins drawn(client.left() - visible.left(), client.top() - visible.top(),
                         visible.right() - client.right(), visible.bottom() - client.bottom());
    const QRect area = workAreaOf(this);
    // Restored to its layout's size on a screen too small for it, the
    // window takes what the work area has room for: a window manager keeps
    // a taller one's bottom on the screen (icewm), its title bar off it.
    const QSize size = restoringSize_ ? restoredSize().boundedTo(area.size().shrunkBy(drawn)) : client.size();
    QPoint wanted = placeWanted_.value_or(client.topLeft());
    if (centredAtShow_) wanted = centredClientPlace(area, size, margins);
    const QRect inside = insideArea(QRect(wanted, size).marginsAdded(drawn), area);
    const QPoint at = inside.topLeft() + QPoint(drawn.left(), drawn.top());
    // Seen there on the server, and left there: the placing is over, and
    // whatever moves the window from now on is the user's doing.
    if (at == client.topLeft() && size == client.size()) {
        if (!seenPlaced_) {
            seenPlaced_ = true;
            placedSince_ = now;
        } else if (now - placedSince_ >= kPlacedQuietMs) {
            endPlacing();
        }
        return;
    }
    seenPlaced_ = false;
    if (now - framedSince_ >= kPlacingMs) {
        endPlacing();
        return;
    }
    setGeometry(QRect(at, restoringSize_ ? size : this->size()));
}

bool FormWindow::settled() const { return placed_ && !stateSettle_.isActive() && kept_->settled(); }

void FormWindow::startPlacing(std::optional<QPoint> at) {
    placeWanted_ = at;
    placed_ = false;
    framedSeen_ = false;
    seenPlaced_ = false;
    restoringSize_ = false;
    placingSince_ = std::chrono::steady_clock::now();
    placeLook_.start(kPlacingLookMs);
}

void FormWindow::endPlacing() {
    placed_ = true;
    placeLook_.stop();
    centredAtShow_ = false;
    restoringSize_ = false;
}

void FormWindow::lookAtShownState() {
    if (!isVisible() || retired_) {
        stateSettle_.stop();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // A window manager held up (a busy machine) shows the window, and may
    // wipe its state as it lets it go, only once it goes on: until the
    // server shows it in the state asked for, its states are the window
    // manager's.
    if (kept_->state() == appliedState_ && kept_->shownAsAsked()) {
        stateSettle_.stop();
        return;
    }
    if (now - settleSince_ >= kStateSettleMs) {
        stateSettle_.stop();
        return;
    }
    // Taken on and exposed since the show, the window has left the state
    // asked for, and its frame says it is in its new state: the user's
    // doing (a pager's restore as the window first shows), unless the window
    // manager was letting go of the window's last showing meanwhile. A
    // window manager that wipes the maximised atoms as it takes a window on
    // (fvwm) leaves its frame over the work area.
    if (exposedSinceShow_ && !kept_->withdrawnLate() && kept_->state() != appliedState_ &&
        kept_->frameShowsState()) {
        stateSettle_.stop();
        takeUsersState();
        return;
    }
    // On the screen in a state of the window manager's own: told again.
    if (!kept_->onScreen()) {
        shownOtherwise_ = false;
        return;
    }
    if (!shownOtherwise_) {
        shownOtherwise_ = true;
        shownOtherwiseSince_ = now;
    } else if (now - shownOtherwiseSince_ >= kStateAskAgainMs) {
        shownOtherwise_ = false;
        kept_->setState(appliedState_);
    }
}

void FormWindow::showForm() {
    if (retired_) return;
    ready();  // a form shown by its own load step shows what it has so far
    const forms::WindowProps* p = form_.currentProps();
    const bool showing = !isVisible();
    const bool kept = shownOnce_ && showing;
    placeWanted_.reset();
    centredAtShow_ = false;
    applyGeometry(!shownOnce_);
    // A window hidden and shown again comes back where it was, as the
    // desktop keeps it, unless the program has moved it meanwhile.
    if (kept && !placeWanted_ && placeAtHide_) placeWanted_ = placeAtHide_;
    placeAtHide_.reset();
    shownOnce_ = true;
    appliedState_ = p ? p->windowState : forms::WindowState::Normal;
    if (kept && appliedState_ == forms::WindowState::Minimized) {
        // Shown again, a window the user minimised comes back on the screen
        // as it was before (the window managers differ on a minimised
        // window mapped again: left in the taskbar, or maximised).
        appliedState_ = unminimisedState_;
        form_.setWindowState(appliedState_);
    }
    maximisedByProgram_ = appliedState_ == forms::WindowState::Maximized;
    if (showing) {
        startPlacing(placeWanted_);
        settleSince_ = std::chrono::steady_clock::now();
        shownOtherwise_ = false;
        stateSettle_.start(kStateLookMs);
    }
    if (showing) exposedSinceShow_ = false;
    kept_->show(appliedState_, kept);
    // Shown again maximised, the window was mapped at its maximised size:
    // its normal place and size are still its layout's (a tiling window
    // manager floats it at them).
    if (kept && appliedState_ == forms::WindowState::Maximized)
        setNormalPlace(*this, QRect(QPoint(px(appliedLeft_), px(appliedTop_)), restoredSize()));
    if (QWindow* handle = windowHandle(); handle && handle != watchedHandle_) {
        handle->installEventFilter(this);
        watchedHandle_ = handle;
    }

    layoutDocked();
    // A kept window that comes back holds the focus where a window shown for
    // the first time would: on the first control in tab order, unless the
    // model gave it one. Qt, which may find the window still active, picks
    // none by itself.
    if (kept && !focusWidget()) focusNextPrevChild(true);
}

void FormWindow::hideForm() {
    rememberPlace();
    kept_->hide();
}

void FormWindow::rememberPlace() {
    if (isVisible() && !isMaximized() && !isMinimized() && !isFullScreen()) placeAtHide_ = geometry().topLeft();
}

void FormWindow::windowChanged(std::string_view property) {
    if (retired_ || building_) return;
    if (property == "bounds") {
        applyGeometry(false);
        return;
    }
    if (property == "windowState") {
        const forms::WindowProps* p = form_.currentProps();
        if (p && isVisible() && p->windowState != appliedState_) {
            if (p->windowState == forms::WindowState::Minimized) unminimisedState_ = appliedState_;
            appliedState_ = p->windowState;
            maximisedByProgram_ = appliedState_ == forms::WindowState::Maximized;
            kept_->setState(appliedState_);
        }
        return;
    }
    applyWindow();
}

void FormWindow::controlChanged(const forms::Control& c, std::string_view property) {
    if (retired_ || building_) return;
    Renderer::Quiet quiet(renderer_);
    if (auto* m = dynamic_cast<const forms::MenuItem*>(&c)) {
        if (menus_) menus_->apply(*m);
        return;
    }
    if (c.kind() == forms::ControlKind::ImageList) {
        // Toolbars take their pictures from image lists.
        for (auto& v : views_) {
            if (v->kind() == forms::ControlKind::Toolbar) reapply(v->name(), v->index());
        }
        return;
    }
    ControlView* v = view(c.name(), c.index());
    if (!v) return;
    v->apply(c);
    if (c.kind() == forms::ControlKind::TabControl || c.kind() == forms::ControlKind::Frame) {
        // What a container shows depends on it: the current tab, its place.
        for (auto& other : views_) {
            forms::Control* child = form_.findControl(other->name(), other->index());
            if (child && child->container() == c.name()) other->apply(*child);
        }
    }
    if (property == "tabIndex" || property == "tabStop") arrangeTabOrder();
    if (property == "container") stackControls();
}

void FormWindow::reapply(const std::string& name, int index) {
    if (retired_ || !form_.isLoaded()) return;
    forms::Control* c = form_.findControl(name, index);
    if (c) controlChanged(*c, {});
}

void FormWindow::refreshPictures() {
    if (retired_ || building_ || !form_.isLoaded()) return;
    applyWindow();
    for (const auto& v : views_) {
        if (v->kind() != forms::ControlKind::CommandButton && v->kind() != forms::ControlKind::Image) continue;
        if (forms::Control* c = form_.findControl(v->name(), v->index())) v->apply(*c);
    }
}

void FormWindow::focusControl(const forms::Control* c) {
    if (retired_ || building_ || !c) return;
    if (QWidget* w = controlWidget(c->name(), c->index())) {
        Renderer::Quiet quiet(renderer_);
        if (w->isEnabled() && !w->isHidden()) w->setFocus(Qt::OtherFocusReason);
    }
}

void FormWindow::activateIfNeeded() {
    if (retired_ || !isVisible() || isActiveWindow()) return;
    Renderer::Quiet quiet(renderer_);
    activateWindow();
}

void FormWindow::retire() {
    retired_ = true;
    Renderer::Quiet quiet(renderer_);
    rememberPlace();
    kept_->hide();
}

void FormWindow::gesture(const std::string& name, int index, const std::function<void(forms::Form&)>& g,
                         bool resync) {
    if (retired_ || renderer_.quiet()) return;
    renderer_.runGesture([&] { g(form_); });
    // Widgets change themselves before the model hears of it (a check box
    // ticks, a tab comes forward); the model has the last word.
    if (resync && !name.empty()) reapply(name, index);
}

void FormWindow::layoutDocked() {
    if (retired_ || building_ || !form_.isLoaded()) return;
    for (auto& v : views_) {
        if (!v->docked()) continue;
        if (forms::Control* c = form_.findControl(v->name(), v->index())) v->apply(*c);
    }
}

void FormWindow::refreshClocks() {
    if (retired_ || building_ || !form_.isLoaded()) return;
    Renderer::Quiet quiet(renderer_);
    for (auto& v : views_) {
        if (v->kind() != forms::ControlKind::StatusBar) continue;
        if (forms::Control* c = form_.findControl(v->name(), v->index()))
            static_cast<StatusBarView*>(v.get())->refreshClocks(*c);
    }
}

void FormWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The user maximised, restored or minimised the window through the
    // window manager: the form's state says so, and the window comes back
    // that way after a hide. A hidden window's state is the window
    // manager's letting go, not the user's, and so are the states it passes
    // through as it takes the shown window on, until it has the window on
    // the screen in the state asked for (a window manager may wipe the
    // state asked for as it takes the window on, or as it lets go of the
    // window's last showing, and give it that state after).
    if (e->type() != QEvent::WindowStateChange || retired_ || building_ || !isVisible() || renderer_.quiet()) return;
    if (stateSettle_.isActive()) {
        if (exposedSinceShow_ && kept_->state() == appliedState_ && kept_->shownAsAsked()) stateSettle_.stop();
        return;
    }
    takeUsersState();
}

void FormWindow::takeUsersState() {
    const forms::WindowState now = kept_->state();
    if (now == appliedState_) return;
    if (now == forms::WindowState::Minimized) unminimisedState_ = appliedState_;
    // Restored from a maximise of the program's, the window takes its
    // layout's place and size: a window manager restores a window to the
    // size it was mapped at, and a window shown maximised (at its first show,
    // after the tray, after a game) was mapped at its maximised size.
    // Restored from the user's own maximise, or from minimised, it is where
    // the window manager puts it back: where the user had it.
    if (now == forms::WindowState::Normal && appliedState_ == forms::WindowState::Maximized && maximisedByProgram_) {
        startPlacing(QPoint(px(appliedLeft_), px(appliedTop_)));
        restoringSize_ = true;
    }
    if (now == forms::WindowState::Normal || appliedState_ == forms::WindowState::Normal)
        maximisedByProgram_ = false;
    appliedState_ = now;
    gesture({}, -1, [now](forms::Form& f) { forms::gesture::windowState(f, now); }, false);
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The close box unloads the form through the model (its unload step may
    // refuse); the window goes when the model says so.
    e->ignore();
    if (retired_) return;
    gesture({}, -1, [](forms::Form& f) { forms::gesture::closeBox(f); }, false);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    const auto type = e->type();
    // Exposed in the state asked for, once the window manager has taken it
    // on since the show, the window is on the screen as asked.
    if (watched == watchedHandle_ && type == QEvent::Expose && isVisible() && windowHandle()->isExposed() &&
        !exposedSinceShow_ && kept_->takenOnSinceShow()) {
        exposedSinceShow_ = true;
        if (kept_->state() == appliedState_ && kept_->shownAsAsked()) stateSettle_.stop();
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, e);
    auto* w = dynamic_cast<QWidget*>(watched);
    auto it = byWidget_.find(w);
    if (it == byWidget_.end() || retired_) return QWidget::eventFilter(watched, e);
    return mouseGesture(*it->second, w, e);
}

// The control's own MouseMove and MouseUp; labels, frames and images also
// take clicks this way, having no signal of their own.
bool FormWindow::mouseGesture(ControlView& v, QWidget* w, QEvent* e) {
    auto* me = static_cast<QMouseEvent*>(e);
    const QPoint at = me->position().toPoint();
    // A move over a control inside a frame reaches the frame too once the
    // inner control has let it pass: it belongs to the inner one.
    if (QWidget* leaf = w->childAt(at); leaf && ownerView(leaf) != &v) return false;
    forms::Control* c = form_.findControl(v.name(), v.index());
    if (!c) return false;
    const std::string name = v.name();
    const int index = v.index();
    const double x = forms::pixelsToTwips(at.x());
    const double y = forms::pixelsToTwips(at.y());
    const int shift = shiftState(me->modifiers());
    if (e->type() == QEvent::MouseMove) {
        if (!c->hasHandler(forms::Event::MouseMove)) return false;
        const int buttons = mouseButtons(me->buttons());
        gesture(name, index,
                [&](forms::Form& f) { forms::gesture::mouseMove(f, name, x, y, buttons, shift, index); }, false);
        return false;
    }
    const bool clickable = v.kind() == forms::ControlKind::Label || v.kind() == forms::ControlKind::Frame ||
                           v.kind() == forms::ControlKind::Image;
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (clickable) gesture(name, index, [&](forms::Form& f) { forms::gesture::doubleClick(f, name, index); });
        return false;
    }
    const int button = mouseButtons(me->button());
    if (c->hasHandler(forms::Event::MouseUp)) {
        gesture(name, index, [&](forms::Form& f) { forms::gesture::mouseUp(f, name, button, x, y, shift, index); },
                false);
    }
    if (clickable && button == forms::mouse::left && w->rect().contains(at)) {
        gesture(name, index, [&](forms::Form& f) { forms::gesture::click(f, name, index); });
    }
    return false;
}

}  // namespace view
