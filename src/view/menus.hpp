#pragma once
// Menus: the form's menu bar with its menus, submenus and items (captions
// with access keys, shortcuts, check marks, enabled and visible states), and
// the pop-up menus the model asks for.
#include <map>
#include <string>
#include <utility>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace forms {
class Form;
class MenuItem;
}  // namespace forms

namespace view {

class FormWindow;

class MenuBarView {
public:
    MenuBarView(FormWindow& window, QMenuBar* bar);
    // Makes the bar's menus and items from the form's menu items.
    void build();
    void apply(const forms::MenuItem& m);
    // Brings every item in line with the form's current instance.
    void applyAll();
    // The action of an item (a submenu's own action for a menu).
    QAction* action(const std::string& name, int index = -1) const;

private:
    void addItems(QMenu* menu, const std::string& parent);
    QAction* makeAction(const forms::MenuItem& m, QWidget* owner);
    void updateBar();

    FormWindow& window_;
    QMenuBar* bar_;
    std::map<std::pair<std::string, int>, QAction*> actions_;
};

// Pops up the items under `menu` at the pointer and waits for the choice;
// returns the chosen item, or null when the menu closed without one. Items
// keep their current captions and states.
forms::MenuItem* popUpMenu(forms::Form& form, const forms::MenuItem& menu, QWidget* parent);

// Applies an item's caption, shortcut, check mark, enabled and visible
// states to an action.
void applyMenuItem(QAction* a, const forms::MenuItem& m, bool withShortcut);

}  // namespace view
