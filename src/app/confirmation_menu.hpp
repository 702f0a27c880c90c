#pragma once
// The View menu's Confirmation Windows: one check item for each notice
// window that the user can switch off. A click flips the item's mark, stores
// it as the window's flag and closes the window, so that its next opening
// reads the new flag.
#include <span>
#include <string_view>

#include "forms/forms.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

struct ConfirmationItem {
    std::string_view menuItem;
    std::string_view section;  // the window's flag: "1" shows it, "0" keeps it hidden
    std::string_view key;
    // The window the item governs; null while the program has no such window.
    forms::Form& (*window)();
    // The window's own "Show this window in the future" box (ShowWindow)
    // follows the item while the window is open.
    bool setsShowBox;
};

// The nine items, in menu order.
std::span<const ConfirmationItem> ConfirmationItems();

// For a row's window: WindowOf<AddGameConfirm>.
template <class Window>
forms::Form& WindowOf() {
    return form<Window>();
}

// What a click on the item of `row` does.
void ToggleConfirmationWindow(const ConfirmationItem& row);

// Binds one of the nine items to its click, for the main window's layout.
void BindConfirmationItem(forms::MenuItem& item);

}  // namespace brindlemoor
