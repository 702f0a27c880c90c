#include "app/confirmation_menu.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/brindlemoor.hpp"
#include "appearance/apply_message.hpp"
#include "batchtool/batch_file_creation_utility_confirm.hpp"
#include "games/add_game_confirm.hpp"
#include "games/remove_game_confirm.hpp"
#include "paths/change_path_filename_confirm.hpp"
#include "tray/shell_mode_windows.hpp"
#include "tray/tray_option_windows.hpp"
#include "store/settings_store.hpp"

namespace brindlemoor {

namespace {

const ConfirmationItem kItems[] = {
    {"mnuAddGameConfirmation", "AddGameConfirm", "ShowWindow", &WindowOf<AddGameConfirm>, false},
    {"mnuRemoveGameConfirmation", "RemoveGameConfirm", "ShowWindow", &WindowOf<RemoveGameConfirm>, true},
    {"mnuChangePathFilenameConfirmation", "ChangePathFilenameConfirm", "ShowWindow", &WindowOf<ChangePathFilenameConfirm>, false},
    {"mnuApplyConfirmation", "ApplyConfirm", "ShowWindow", &WindowOf<ApplyMessage>, false},
    {"mnuExecutingGamesConfirmation", "ExecutingGamesConfirm", "ShowWindow", &WindowOf<ExecutingGamesConfirm>, false},
    {"mnuBrindlemoorShellConfirmation", "BrindlemoorShellConfirm", "ShowWindow", &WindowOf<BrindlemoorShellConfirm>, false},
    {"mnuBrindlemoorShellModeExitConfirmation", "BrindlemoorShellModeExit", "ShowWindow", &WindowOf<BrindlemoorShellModeExit>, false},
    {"mnuBatchFileCreationUtilityConfirmation", "BatchFileCreationUtilityConfirm", "ShowWindow", &WindowOf<BatchFileCreationUtilityConfirm>, false},
    {"mnuEnableTrayIconConfirmation", "TrayIconSettings", "Enable", &WindowOf<EnableTrayIcon>, false},
};

}  // namespace

std::span<const ConfirmationItem> ConfirmationItems() { return kItems; }

void ToggleConfirmationWindow(const ConfirmationItem& row) {
    // The new state is the flipped mark alone: neither the stored flag nor
    // the window's box is consulted. The mark changes once the value is
    // stored, so a write that fails leaves the menu and the store agreeing.
    const forms::Ctl<forms::MenuItem> item{&form<Brindlemoor>(), std::string(row.menuItem)};
    const bool on = !item->checked();
    WriteSetting(row.section, row.key, on ? "1" : "0");
    item->setChecked(on);
    if (!row.window) return;

    forms::Form& window = row.window();
    // Only an open window has a box to set. Touching the box of a closed one
    // would load it, and its load step would act on the flag just written:
    // open a window nobody asked for, or redo what it confirms.
    if (row.setsShowBox && window.isLoaded()) {
        window.control<forms::CheckBox>("ShowWindow")
            .setValue(on ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    }
    // A window kept loaded and hidden (its flag was off) would never run its
    // load step again; closing it makes the next opening read the new flag.
    // A window on screen closes without its OK's follow-up.
    window.unload();
}

void BindConfirmationItem(forms::MenuItem& item) {
    auto it = std::find_if(std::begin(kItems), std::end(kItems),
                           [&](const ConfirmationItem& row) { return row.menuItem == item.name(); });
    if (it == std::end(kItems)) return;
    item.setHandler(forms::Event::Click, [row = &*it](forms::EventArgs&) { ToggleConfirmationWindow(*row); });
}

}  // namespace brindlemoor
