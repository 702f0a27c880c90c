/*
 * Qt views for the toolbar and status bar controls. dockedPlacement stretches either bar across
 * the client area by its alignment. The toolbar keeps one action per button, and for each apply it
 * rebuilds only when the button count, mask settings or a picture changed; otherwise it just
 * updates visibility, enabled state and tips. The status bar keeps one label per panel, laid out
 * from the left, and refreshClocks rewrites only the panels that are not plain text.
 */
#include "view/bar_views.hpp"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "forms/gestures.hpp"
#include "forms/status_bar.hpp"
#include "forms/toolbar.hpp"
#include "view/form_window.hpp"
#include "view/host_look.hpp"
#include "view/plain_text.hpp"

namespace view {

namespace {
constexpr int kSeparatorWidth = 8;
}

// For example, Top with own 100x28 in a 640x480 client gives (0,0,640,28), and Bottom gives
// (0,452,640,28); None keeps the control's own rectangle.
QRect dockedPlacement(forms::Align align, const QRect& own, const QSize& client) {
    switch (align) {
    case forms::Align::Top: return QRect(0, 0, client.width(), own.height());
    case forms::Align::Bottom: return QRect(0, client.height() - own.height(), client.width(), own.height());
    case forms::Align::Left: return QRect(0, 0, own.width(), client.height());
    case forms::Align::Right: return QRect(client.width() - own.width(), 0, own.width(), client.height());
    case forms::Align::None: break;
    }
    return own;
}

ToolbarView::ToolbarView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), bar_(new QToolBar(window.clientArea())) {
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Docked over the client area, the bars hide what lies beneath them.
    bar_->setAutoFillBackground(true);
    bar_->setContentsMargins(0, 0, 0, 0);
    bar_->layout()->setContentsMargins(0, 0, 0, 0);
    bar_->layout()->setSpacing(0);
    setWidget(bar_);
}

QRect ToolbarView::placement(const forms::Control& c) const {
    const auto& t = static_cast<const forms::Toolbar&>(c);
    return dockedPlacement(t.align(), ControlView::placement(c), window_.clientArea()->size());
}

// Buttons are numbered from 1, and separators hold an action too, so button i is always
// actions_[i-1]; out of range gives null.
QAction* ToolbarView::action(int button) const {
    if (button < 1 || button > static_cast<int>(actions_.size())) return nullptr;
    return actions_[static_cast<std::size_t>(button - 1)];
}

void ToolbarView::rebuild(const forms::Control& c) {
    const auto& t = static_cast<const forms::Toolbar&>(c);
    // The three vectors are cleared together so they stay parallel to the button numbers.
    bar_->clear();
    actions_.clear();
    appliedImages_.clear();
    const auto* images = dynamic_cast<const forms::ImageList*>(window_.form().findControl(t.imageList()));
    const QSize button(px(t.buttonWidth()), px(t.buttonHeight()));
    if (images) bar_->setIconSize(QSize(images->imageWidth(), images->imageHeight()));
    // The mask settings used are recorded so applyOwn can tell when they change.
    appliedMask_ = images ? images->maskColor() : 0;
    appliedUseMask_ = images && images->useMaskColor();
    for (int i = 1; i <= t.buttonCount(); ++i) {
        const forms::ToolbarButton& b = t.button(i);
        if (b.isSeparator()) {
            // A gap of its own width, as the old toolbar drew separators.
            auto* gap = new QWidget(bar_);
            gap->setFixedSize(kSeparatorWidth, button.height());
            // The gap's action and an empty picture are stored so the separator keeps its index in
            // both vectors.
            actions_.push_back(bar_->addWidget(gap));
            appliedImages_.emplace_back();
            continue;
        }
        QAction* a = bar_->addAction(QString());
        forms::Picture picture;
        // Image numbers start at 1; no image list, or a number out of range, leaves an empty
        // picture and no icon.
        if (images && b.image() >= 1 && b.image() <= images->imageCount()) picture = images->image(b.image());
        const QPixmap pixmap = appliedUseMask_ ? maskedPicture(picture, appliedMask_) : loadPicture(picture);
        if (!pixmap.isNull()) a->setIcon(QIcon(pixmap));
        appliedImages_.push_back(picture);
        if (QWidget* w = bar_->widgetForAction(a)) w->setFixedSize(button);
        // The lambda captures the button number, so a click reaches the form as a click on button
        // i.
        QObject::connect(a, &QAction::triggered, [this, i] {
            gesture([i](forms::Form& f, const std::string& name, int) {
                forms::gesture::clickToolbarButton(f, name, i);
            });
        });
        actions_.push_back(a);
    }
}

void ToolbarView::applyOwn(const forms::Control& c) {
    const auto& t = static_cast<const forms::Toolbar&>(c);
    const auto* images = dynamic_cast<const forms::ImageList*>(window_.form().findControl(t.imageList()));
    // The setup counts as unchanged only when the count and both mask settings match; the loop
    // then compares each button's picture.
    bool same = static_cast<int>(actions_.size()) == t.buttonCount() &&
                (images ? images->maskColor() : 0) == appliedMask_ &&
                (images && images->useMaskColor()) == appliedUseMask_;
    for (int i = 1; same && i <= t.buttonCount(); ++i) {
        const forms::ToolbarButton& b = t.button(i);
        forms::Picture picture;
        if (!b.isSeparator() && images && b.image() >= 1 && b.image() <= images->imageCount())
            picture = images->image(b.image());
        // A separator yields an empty picture, which matches the empty entry rebuild stored for
        // it.
        same = appliedImages_[static_cast<std::size_t>(i - 1)] == picture;
    }
    // After any rebuild actions_ has buttonCount entries, so the loop below can index every
    // button.
    if (!same) rebuild(c);
    for (int i = 1; i <= t.buttonCount(); ++i) {
        const forms::ToolbarButton& b = t.button(i);
        QAction* a = actions_[static_cast<std::size_t>(i - 1)];
        // Each value is set only when it differs, so repeated applies leave unchanged actions
        // alone.
        if (a->isVisible() != b.visible()) a->setVisible(b.visible());
        // A separator takes only visibility.
        if (b.isSeparator()) continue;
        if (a->isEnabled() != b.enabled()) a->setEnabled(b.enabled());
        const QString tip = tipText(b.toolTipText());
        if (a->toolTip() != tip) a->setToolTip(tip);
    }
}

StatusBarView::StatusBarView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), bar_(new QStatusBar(window.clientArea())) {
    bar_->setSizeGripEnabled(false);
    bar_->setAutoFillBackground(true);
    setWidget(bar_);
}

QRect StatusBarView::placement(const forms::Control& c) const {
    const auto& s = static_cast<const forms::StatusBar&>(c);
    return dockedPlacement(s.align(), ControlView::placement(c), window_.clientArea()->size());
}

QLabel* StatusBarView::panel(int index) const {
    if (index < 1 || index > static_cast<int>(panels_.size())) return nullptr;
    return panels_[static_cast<std::size_t>(index - 1)];
}

void StatusBarView::refreshClocks(const forms::Control& c) {
    const auto& s = static_cast<const forms::StatusBar&>(c);
    // The loop is bounded by both counts, so panels whose labels applyOwn has not yet made are
    // skipped.
    for (int i = 1; i <= s.panelCount() && i <= static_cast<int>(panels_.size()); ++i) {
        // Text panels are skipped; every other style has its text worked out again.
        if (s.panel(i).style == forms::PanelStyle::Text) continue;
        QLabel* label = panels_[static_cast<std::size_t>(i - 1)];
        const QString text = shownText(s.panelText(i));
        if (label->text() != text) label->setText(text);
    }
}

void StatusBarView::applyOwn(const forms::Control& c) {
    const auto& s = static_cast<const forms::StatusBar&>(c);
    while (static_cast<int>(panels_.size()) > s.panelCount()) {
        delete panels_.back();
        panels_.pop_back();
    }
    while (static_cast<int>(panels_.size()) < s.panelCount()) {
        auto* label = new QLabel(bar_);
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(2, 0, 2, 0);
        // A label made after the bar is shown stays hidden unless shown itself.
        label->show();
        panels_.push_back(label);
    }
    // Each panel keeps its own width, from the left; what does not fit is
    // cut off at the bar's end, as the old status bar did.
    const QRect r = placement(c);
    int x = 0;
    for (int i = 1; i <= s.panelCount(); ++i) {
        const forms::Panel& p = s.panel(i);
        QLabel* label = panels_[static_cast<std::size_t>(i - 1)];
        // For example, a panel 100 pixels wide sits at x 0 and the next starts at 102; each panel
        // starts at y 2 and takes the bar's height less 2, never below 0.
        const QRect place(x, 2, px(p.width), std::max(0, r.height() - 2));
        // Of a fixed size, a panel's new text does not lay the bar out again.
        if (label->geometry() != place) {
            label->setFixedSize(place.size());
            label->move(place.topLeft());
        }
        x += px(p.width) + 2;
        // Date and time panels are worked out afresh each time: they keep current.
        const QString text = shownText(s.panelText(i));
        if (label->text() != text) label->setText(text);
        const QString tip = tipText(p.toolTipText);
        if (label->toolTip() != tip) label->setToolTip(tip);
    }
}

}  // namespace view
