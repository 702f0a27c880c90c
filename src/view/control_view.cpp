/*
 * Base of every control's view, and the factory that picks a view for each control kind. apply
 * runs the shared steps in order: reparent to the host, geometry, enabled state, tooltip, font,
 * then the subclass's applyOwn, and visibility last, so the widget is shown only once its own
 * properties are set. The tooltip and font last applied are cached, so unchanged ones are not
 * rebuilt. gesture forwards a user's action to the window under the view's name and index.
 */
#include "view/control_view.hpp"

#include "forms/form.hpp"
#include "view/bar_views.hpp"
#include "view/button_views.hpp"
#include "view/form_window.hpp"
#include "view/list_views.hpp"
#include "view/host_look.hpp"
#include "view/plain_text.hpp"
#include "view/shape_views.hpp"
#include "view/tab_view.hpp"
#include "view/text_views.hpp"

namespace view {

ControlView::ControlView(FormWindow& window, const forms::Control& c)
    : window_(window), name_(c.name()), index_(c.index()), kind_(c.kind()) {}

ControlView::~ControlView() = default;

void ControlView::setWidget(QWidget* w) {
    widget_ = w;
    // A single control gets its bare name; an array member gets the name plus its index, such as
    // "Name(3)"; a negative index means no array.
    w->setObjectName(index_ < 0 ? qs(name_) : qs(name_ + "(" + std::to_string(index_) + ")"));
    w->setMouseTracking(true);
    // Hidden until apply decides whether the control should show.
    w->hide();
}

QRect ControlView::placement(const forms::Control& c) const {
    return QRect(px(c.left()), px(c.top()), px(c.width()), px(c.height()));
}

void ControlView::apply(const forms::Control& c) {
    QWidget* w = widget_;
    // widget_ is a QPointer: it reads null once the widget has been destroyed or when none was
    // set, and apply then does nothing.
    if (!w) return;
    QWidget* host = window_.hostFor(c);
    // The host can be the widget itself, which must never become its own parent.
    if (host != w && w->parentWidget() != host) w->setParent(host);
    const QRect r = placement(c);
    if (w->geometry() != r) w->setGeometry(r);
    if (w->isEnabled() != c.enabled()) w->setEnabled(c.enabled());
    // The tip's markup is made only for a text not shown yet.
    if (!tipApplied_ || appliedTip_ != c.toolTipText()) {
        const QString tip = tipText(c.toolTipText());
        if (w->toolTip() != tip) w->setToolTip(tip);
        appliedTip_ = c.toolTipText();
        tipApplied_ = true;
    }
    if (!fontApplied_ || appliedFont_ != c.font()) {
        w->setFont(toQFont(c.font()));
        appliedFont_ = c.font();
        fontApplied_ = true;
    }
    applyOwn(c);
    // Shown only when the control is visible and window_.onShownTab accepts it; isHidden() equal
    // to shown means the state is wrong and must change.
    const bool shown = c.visible() && window_.onShownTab(c);
    if (w->isHidden() == shown) w->setVisible(shown);
}

void ControlView::gesture(const std::function<void(forms::Form&, const std::string&, int)>& g) {
    // Name and index are copied into locals that the lambda reads, rather than the view's members.
    const std::string name = name_;
    const int index = index_;
    window_.gesture(name, index, [&](forms::Form& f) { g(f, name, index); });
}

std::unique_ptr<ControlView> makeControlView(FormWindow& window, const forms::Control& c) {
    using K = forms::ControlKind;
    // Kinds that have no widget of their own return null.
    switch (c.kind()) {
    case K::CommandButton: return std::make_unique<CommandButtonView>(window, c);
    case K::CheckBox: return std::make_unique<CheckBoxView>(window, c);
    case K::Label: return std::make_unique<LabelView>(window, c);
    case K::TextBox: return std::make_unique<TextBoxView>(window, c);
    case K::ComboBox: return std::make_unique<ComboBoxView>(window, c);
    case K::Frame: return std::make_unique<FrameView>(window, c);
    case K::Image: return std::make_unique<ImageView>(window, c);
    case K::Line: return std::make_unique<LineView>(window, c);
    case K::ProgressBar: return std::make_unique<ProgressBarView>(window, c);
    case K::Toolbar: return std::make_unique<ToolbarView>(window, c);
    case K::StatusBar: return std::make_unique<StatusBarView>(window, c);
    case K::TabControl: return std::make_unique<TabControlView>(window, c);
    case K::DriveList: return std::make_unique<DriveListView>(window, c);
    case K::DirList: return std::make_unique<DirListView>(window, c);
    case K::FileList: return std::make_unique<FileListView>(window, c);
    case K::Timer:
    case K::ImageList:
    case K::Menu:
    case K::CommonDialog:
    case K::TrayIcon: return nullptr;
    }
    // Reached only for a value outside the enumerators.
    return nullptr;
}

}  // namespace view
