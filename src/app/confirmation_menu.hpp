#pragma once
// The View menu's Confirmation Windows: one check item for each notice
// window that the user can switch off, built from the windows the
// subsystems register (each window gives its flag and its item). A click
// flips the item's mark, stores it as the window's flag and closes the
// window, so that its next opening reads the new flag.
#include "forms/forms.hpp"
#include "ui/registration.hpp"

namespace brindlemoor {

// Places the registered items, in their order, under the menu.
void AddConfirmationItems(forms::Row<forms::MenuItem>& menu);

// Marks each item as its flag says: a flag that is absent, or holds text
// that is not a Boolean, marks it.
void MarkConfirmationItems();

// What a click on the item of `entry` does.
void ToggleConfirmationWindow(const ConfirmationEntry& entry);

}  // namespace brindlemoor
