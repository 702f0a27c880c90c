/*
 * Builds the form's menu bar from its menu items. An item with children becomes a QMenu whose
 * menuAction stands for it. Any other item becomes a QAction whose triggered signal sends a
 * clickMenu gesture through the window. Every action is kept in actions_ under its (name, index),
 * so apply and applyAll can find it later; they find nothing before build has run. popUpMenu makes
 * throwaway copies of the items and runs a modal menu at the pointer, then maps the chosen action
 * back to the form's item.
 */
#include "view/menus.hpp"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "forms/form.hpp"
#include "forms/gestures.hpp"
#include "forms/menu.hpp"
#include "view/form_window.hpp"
#include "view/host_look.hpp"
#include "view/renderer.hpp"

namespace view {

namespace {

// An item counts as a menu when any item names it as its parent.
bool hasChildren(const forms::Form& f, const forms::MenuItem& m) { return !f.menuItems(m.name()).empty(); }

// Pop-up copies of the items, with their choice recorded by name.
void fillPopup(const forms::Form& f, QMenu* menu, const std::string& parent,
               std::map<QAction*, std::pair<std::string, int>>& chosen) {
    for (forms::MenuItem* m : f.menuItems(parent)) {
        QAction* a = nullptr;
        if (hasChildren(f, *m)) {
            QMenu* sub = menu->addMenu(QString());
            fillPopup(f, sub, m->name(), chosen);
            a = sub->menuAction();
        } else {
            a = menu->addAction(QString());
            // Only leaf items are recorded: a submenu's own action cannot be chosen.
            chosen[a] = {m->name(), m->index()};
        }
        // The pop-up shows the shortcut but leaves the key itself to the bar.
        applyMenuItem(a, *m, false);
    }
}

}  // namespace

void applyMenuItem(QAction* a, const forms::MenuItem& m, bool withShortcut) {
    // For a separator only its visibility is applied; its caption and other states are ignored.
    if (m.isSeparator()) {
        a->setSeparator(true);
        a->setVisible(m.visible());
        return;
    }
    QString text = qs(m.caption());
    // Text after a tab is shown by Qt as the shortcut column, so the pop-up displays the key
    // without binding it.
    if (!withShortcut && !m.shortcut().empty()) text += '\t' + qs(m.shortcut());
    // Each property is set only when it differs, so an unchanged item sends no changed signals.
    if (a->text() != text) a->setText(text);
    if (withShortcut) {
        // An empty shortcut string gives an empty key sequence, which removes any earlier
        // shortcut.
        const QKeySequence keys = QKeySequence::fromString(qs(m.shortcut()));
        if (a->shortcut() != keys) a->setShortcut(keys);
    }
    // Only a ticked item shows a mark, as the old menus did.
    if (a->isCheckable() != m.checked()) a->setCheckable(m.checked());
    if (a->isChecked() != m.checked()) a->setChecked(m.checked());
    if (a->isEnabled() != m.enabled()) a->setEnabled(m.enabled());
    if (a->isVisible() != m.visible()) a->setVisible(m.visible());
}

MenuBarView::MenuBarView(FormWindow& window, QMenuBar* bar) : window_(window), bar_(bar) {}

QAction* MenuBarView::action(const std::string& name, int index) const {
    auto it = actions_.find({name, index});
    return it == actions_.end() ? nullptr : it->second;
}

QAction* MenuBarView::makeAction(const forms::MenuItem& m, QWidget* owner) {
    QAction* a = nullptr;
    if (hasChildren(window_.form(), m)) {
        auto* menu = new QMenu(owner);
        addItems(menu, m.name());
        a = menu->menuAction();
    } else {
        a = new QAction(owner);
        const std::string& name = m.name();
        const int index = m.index();
        // The name and index are captured by value, so the handler does not depend on the item the
        // action was built from.
        QObject::connect(a, &QAction::triggered, [this, name, index] {
            window_.gesture(name, index, [&](forms::Form& f) { forms::gesture::clickMenu(f, name, index); });
        });
    }
    // Submenus are recorded too, so action() also finds a menu's own action; a repeated (name,
    // index) keeps the last action made.
    actions_[{m.name(), m.index()}] = a;
    applyMenuItem(a, m, true);
    return a;
}

void MenuBarView::addItems(QMenu* menu, const std::string& parent) {
    for (forms::MenuItem* m : window_.form().menuItems(parent)) menu->addAction(makeAction(*m, menu));
}

void MenuBarView::build() {
    for (forms::MenuItem* m : window_.form().menuItems("")) bar_->addAction(makeAction(*m, bar_));
    updateBar();
}

void MenuBarView::apply(const forms::MenuItem& m) {
    if (QAction* a = action(m.name(), m.index())) applyMenuItem(a, m, true);
    // Only a top-level item's visibility can change whether the bar is shown.
    if (m.parentMenu().empty()) updateBar();
}

void MenuBarView::applyAll() {
    for (forms::Control* c : window_.form().controls()) {
        // The form's controls include more than menu items; only menu items are applied.
        auto* m = dynamic_cast<forms::MenuItem*>(c);
        if (!m) continue;
        if (QAction* a = action(m->name(), m->index())) applyMenuItem(a, *m, true);
    }
    updateBar();
}

// A form whose top-level menus are all hidden (pop-up menus) has no bar.
void MenuBarView::updateBar() {
    bool any = false;
    for (QAction* a : bar_->actions()) any = any || a->isVisible();
    // isHidden() equal to any means the bar disagrees with its items: it is hidden while some item
    // is visible, or shown while none is.
    if (bar_->isHidden() == any) bar_->setVisible(any);
}

forms::MenuItem* popUpMenu(forms::Form& form, const forms::MenuItem& menu, QWidget* parent) {
    QMenu popup(parent);
    std::map<QAction*, std::pair<std::string, int>> chosen;
    fillPopup(form, &popup, menu.name(), chosen);
    // Each item reports itself, from whichever submenu it was chosen.
    QAction* picked = nullptr;
    for (auto& [action, item] : chosen) {
        QAction* a = action;
        // The handler is tied to the popup, so its connection dies with it; capturing picked by
        // reference works because exec blocks until the menu closes.
        QObject::connect(a, &QAction::triggered, &popup, [&picked, &popup, a] {
            picked = a;
            popup.close();
        });
    }
    popup.exec(QCursor::pos());
    // Closing with no choice leaves picked null, which is not in chosen, so the function returns
    // null.
    auto it = chosen.find(picked);
    if (it == chosen.end()) return nullptr;
    // The item is looked up again by name and index; a control that is not a menu item gives null.
    return dynamic_cast<forms::MenuItem*>(form.findControl(it->second.first, it->second.second));
}

}  // namespace view
