/*
 * Menu item setters store the new value and call changed() with the property name, but only when
 * the value actually differs. Setting the same value twice notifies once.
 */
#include "forms/menu.hpp"

namespace forms {

MenuItem::MenuItem() : Control(ControlKind::Menu) {}

void MenuItem::setCaption(std::string v) {
    if (caption_ == v) return;
    caption_ = std::move(v);
    changed("caption");
}

void MenuItem::setShortcut(std::string v) {
    if (shortcut_ == v) return;
    shortcut_ = std::move(v);
    changed("shortcut");
}

void MenuItem::setChecked(bool v) {
    if (checked_ == v) return;
    checked_ = v;
    changed("checked");
}

}  // namespace forms
