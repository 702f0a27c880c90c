/*
 * Builds the tab control as a plain host widget holding a QTabBar over a raised QFrame panel.
 * applyOwn copies the control's tab count, captions, pictures and current tab onto the bar, then
 * lays the bar and panel out inside the host. A tab the user picks goes back to the form as a
 * selectTab gesture.
 */
#include "view/tab_view.hpp"

#include <QFrame>
#include <QSignalBlocker>
#include <QTabBar>

#include "forms/gestures.hpp"
#include "forms/tab_control.hpp"
#include "view/form_window.hpp"
#include "view/host_look.hpp"

namespace view {

TabControlView::TabControlView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), host_(new QWidget(window.clientArea())) {
    panel_ = new QFrame(host_);
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    tabs_ = new QTabBar(host_);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    setWidget(host_);
    QObject::connect(tabs_, &QTabBar::currentChanged, [this](int tab) {
        // Qt reports -1 when no tab is current, as when the bar loses its last tab, and no gesture
        // is sent for that.
        if (tab < 0) return;
        gesture([tab](forms::Form& f, const std::string& name, int) { forms::gesture::selectTab(f, name, tab); });
    });
}

void TabControlView::applyOwn(const forms::Control& c) {
    const auto& t = static_cast<const forms::TabControl&>(c);
    // Held for the whole method, so the tab changes made here raise no currentChanged and send no
    // gesture back to the form.
    QSignalBlocker block(tabs_);
    while (tabs_->count() > t.tabCount()) tabs_->removeTab(tabs_->count() - 1);
    while (tabs_->count() < t.tabCount()) tabs_->addTab(QString());
    for (int i = 0; i < t.tabCount(); ++i) {
        const forms::TabPage& page = t.tabPage(i);
        if (tabs_->tabText(i) != qs(page.caption)) tabs_->setTabText(i, qs(page.caption));
        const QPixmap picture = loadPicture(page.picture);
        tabs_->setTabIcon(i, picture.isNull() ? QIcon() : QIcon(picture));
    }
    if (tabs_->currentIndex() != t.tab()) tabs_->setCurrentIndex(t.tab());
    const int barHeight = tabs_->sizeHint().height();
    tabs_->setGeometry(0, 0, host_->width(), barHeight);
    // The panel starts two pixels above the bar's bottom so the tabs overlap its raised edge: a
    // bar 24 high in a host 200 high gives a panel at y 22, 178 high. std::max keeps the height
    // from going negative in a host lower than the bar.
    panel_->setGeometry(0, barHeight - 2, host_->width(), std::max(0, host_->height() - barHeight + 2));
    panel_->lower();
}

}  // namespace view
