/*
 * Wires the layout to the form instance it fills: window properties go to the instance's props,
 * controls are handed to the instance, and menus become named MenuItem controls linked to a parent
 * name.
 */
#include "forms/layout.hpp"

#include "forms/form_instance.hpp"

namespace forms {

WindowRow Layout::window() { return WindowRow(inst_.props); }

void Layout::adopt(std::unique_ptr<Control> c, std::string name, int index) {
    inst_.adopt(std::move(c), std::move(name), index);
}

// An empty parent makes a top-level menu; Row<MenuItem>::item passes its own name here, so each
// child records the menu that holds it.
Row<MenuItem> Layout::menu(std::string name, std::string caption, std::string parent) {
    Row<MenuItem> s = add<MenuItem>(std::move(name));
    s.control().setCaption(std::move(caption));
    s.control().setParentMenu(std::move(parent));
    return s;
}

}  // namespace forms
