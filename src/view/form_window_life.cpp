// A form window's life across its form's loads: the widgets are made once,
// shown with an instance's state once its load step has run, and kept for
// the next instance of the same form, so that a board rebuilt after a game
// comes back in its old native window, whole, at its old place.
#include <QMenuBar>
#include <QVBoxLayout>

#include "forms/menu.hpp"
#include "view/client_area.hpp"
#include "view/control_view.hpp"
#include "view/form_window.hpp"
#include "view/menus.hpp"
#include "view/renderer.hpp"

namespace view {

namespace {

Qt::WindowFlags flagsFor(const forms::WindowProps& p) {
    using forms::BorderStyle;
    Qt::WindowFlags f = Qt::Window;
    if (p.borderStyle == BorderStyle::None) return f | Qt::FramelessWindowHint;
    f |= Qt::CustomizeWindowHint;
    // A window with neither caption nor control box has no title bar at all
    // (the splash), only its border.
    if (!p.caption.empty() || p.controlBox) f |= Qt::WindowTitleHint;
    const bool tool =
        p.borderStyle == BorderStyle::FixedToolWindow || p.borderStyle == BorderStyle::SizableToolWindow;
    if (tool || !p.showInTaskbar) f |= Qt::Tool;
    if (p.controlBox) {
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // Dialog and tool frames have no minimize or maximize box.
        const bool boxes = p.borderStyle == BorderStyle::FixedSingle || p.borderStyle == BorderStyle::Sizable;
        if (boxes && p.minButton) f |= Qt::WindowMinimizeButtonHint;
        if (boxes && p.maxButton) f |= Qt::WindowMaximizeButtonHint;
    }
    return f;
}

}  // namespace

std::vector<FormWindow::Part> FormWindow::partsOf(const forms::Form& form) {
    std::vector<Part> parts;
    for (const forms::Control* c : form.controls()) {
        const auto* m = dynamic_cast<const forms::MenuItem*>(c);
        parts.push_back(Part{c->name(), c->index(), c->kind(), m ? m->parentMenu() : std::string()});
    }
    return parts;
}

void FormWindow::applyFlags() {
    const forms::WindowProps* p = form_.currentProps();
    if (!p) return;
    const Qt::WindowFlags flags = flagsFor(*p);
    // A change of flags makes a new native window: only when they differ.
    if (flagsApplied_ && flags == appliedFlags_) return;
    setWindowFlags(flags);
    appliedFlags_ = flags;
    flagsApplied_ = true;
}

void FormWindow::build() {
    Renderer::Quiet quiet(renderer_);
    parts_ = partsOf(form_);
    bool anyMenu = false;
    for (forms::Control* c : form_.controls()) {
        if (c->kind() == forms::ControlKind::Menu) {
            anyMenu = true;
            continue;
        }
        std::unique_ptr<ControlView> v = makeControlView(*this, *c);
        if (!v) continue;
        byName_[{c->name(), c->index()}] = v.get();
        if (QWidget* w = v->widget()) {
            byWidget_[w] = v.get();
            w->installEventFilter(this);
        }
        views_.push_back(std::move(v));
    }
    if (anyMenu) {
        menuBar_ = new QMenuBar(this);
        static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);
        menus_ = std::make_unique<MenuBarView>(*this, menuBar_);
        menus_->build();
    }
}

bool FormWindow::adopt() {
    if (partsOf(form_) != parts_) return false;
    Renderer::Quiet quiet(renderer_);
    retired_ = false;
    building_ = true;
    applyFlags();
    // As in a window made new, no widget holds the focus until the model
    // gives it one.
    if (QWidget* focus = focusWidget()) focus->clearFocus();
    // The window stays where the user left it; only a move by the new
    // instance's own code places it elsewhere.
    if (const forms::WindowProps* p = form_.currentProps()) {
        appliedLeft_ = p->left;
        appliedTop_ = p->top;
        appliedWidth_ = p->width;
        appliedHeight_ = p->height;
    }
    return true;
}

void FormWindow::ready() {
    if (!building_ || retired_) return;
    building_ = false;
    Renderer::Quiet quiet(renderer_);
    // Containers first exist, then their contents find them.
    for (auto& v : views_) {
        if (forms::Control* c = form_.findControl(v->name(), v->index())) v->apply(*c);
    }
    if (menus_) menus_->applyAll();
    stackControls();
    arrangeTabOrder();
    applyWindow();
    applyGeometry(!shownOnce_);
    layoutDocked();
    focusControl(form_.activeControl());
}

}  // namespace view
