#include "app/confirmation_menu.hpp"

#include <string>

#include "ui/board.hpp"

namespace brindlemoor {

void AddConfirmationItems(forms::Row<forms::MenuItem>& menu) {
    for (const ConfirmationEntry& entry : ConfirmationEntries()) {
        menu.item(entry.confirmation->menuItem, entry.confirmation->caption).onClick([entry] {
            ToggleConfirmationWindow(entry);
        });
    }
}

void MarkConfirmationItems() {
    for (const ConfirmationEntry& entry : ConfirmationEntries()) {
        const ConfirmationSwitch& s = *entry.confirmation;
        BoardWindow().control<forms::MenuItem>(s.menuItem).setChecked(s.mark().read(true).value_or(true));
    }
}

void ToggleConfirmationWindow(const ConfirmationEntry& entry) {
    const ConfirmationSwitch& s = *entry.confirmation;
    // The new state is the flipped mark alone: neither the stored flag nor
    // the window's box is consulted. The mark changes once the value is
    // stored, so a write that fails leaves the menu and the store agreeing.
    const forms::Ctl<forms::MenuItem> item{&BoardWindow(), s.menuItem};
    const bool on = !item->checked();
    s.mark().write(on);
    item->setChecked(on);
    if (!entry.window) return;

    forms::Form& window = entry.window();
    // Only an open window has a box to set. Touching the box of a closed one
    // would load it, and its load step would act on the flag just written:
    // open a window nobody asked for, or redo what it confirms.
    if (s.itemSetsBox && window.isLoaded()) {
        window.control<forms::CheckBox>(s.box).setValue(on ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    }
    // A window kept loaded and hidden (its flag was off) would never run its
    // load step again; closing it makes the next opening read the new flag.
    // A window on screen closes without its OK's follow-up.
    window.unload();
}

}  // namespace brindlemoor
