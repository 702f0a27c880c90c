#pragma once
// Menu items: the menu bar's menus, their items and submenus, separators,
// and hidden top-level menus used as pop-up menus.
#include <string>

#include "forms/control.hpp"

namespace forms {

class MenuItem : public Control {
public:
    MenuItem();
    // The menu that holds this item; empty for a top-level menu.
    const std::string& parentMenu() const { return parent_; }

    const std::string& caption() const { return caption_; }  // "&" marks the access key
    void setCaption(std::string v);
    bool isSeparator() const { return caption_ == "-"; }

    // "Ctrl+N", "F1": the renderer binds it; choosing it is the same as a click.
    const std::string& shortcut() const { return shortcut_; }
    void setShortcut(std::string v);

    // Setting the check mark raises nothing.
    bool checked() const { return checked_; }
    void setChecked(bool v);

    // Set by the layout while it builds the menu tree.
    void setParentMenu(std::string parent) { parent_ = std::move(parent); }

private:
    std::string parent_;
    std::string caption_;
    std::string shortcut_;
    bool checked_ = false;
};

}  // namespace forms
