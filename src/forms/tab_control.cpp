/*
 * Holds the tab pages, indexed from 0, and the current tab. Switching tabs moves the focus off a
 * control that can no longer take it, then raises Click with the previous tab.
 */
#include "forms/tab_control.hpp"

#include <stdexcept>

#include "forms/form.hpp"

namespace forms {

TabControl::TabControl() : Control(ControlKind::TabControl) {}

int TabControl::addTab(std::string caption, Picture picture) {
    tabs_.push_back(TabPage{std::move(caption), std::move(picture)});
    changed("tabs");
    return tabCount() - 1;
}

const TabPage& TabControl::tabPage(int index) const {
    // Unlike the status bar and toolbar, indices here run from 0 to tabCount() - 1.
    if (index < 0 || index >= tabCount()) throw std::out_of_range("tab " + std::to_string(index));
    return tabs_[static_cast<size_t>(index)];
}

void TabControl::setTab(int index) {
    if (index < 0 || index >= tabCount()) throw std::out_of_range("tab " + std::to_string(index));
    // Selecting the current tab again raises no Click and sends no change notice.
    if (tab_ == index) return;
    int previous = tab_;
    // tab_ is set before the focus check and the Click, so both already see the new tab.
    tab_ = index;
    changed("tab");
    // A control on the tab just hidden cannot keep the focus.
    if (Control* f = form().activeControl(); f && !f->canTakeFocus()) setFocusTo(form(), this);
    EventArgs args;
    args.previousTab = previous;
    raise(Event::Click, args);
}

}  // namespace forms
