#include "ui/game_list.hpp"

#include "forms/message_box.hpp"
#include "forms/runtime.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "ui/board.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {

std::string storedCaption(int slot) { return GameSlot(slot).caption(); }

// The walk behind both name labels: the button's caption decides, whether
// the button is shown or hidden (a removed game keeps its caption there
// until the board is built again); the store gives the text shown.
void showStoredNameWhere(const std::function<bool(const std::string&)>& matches,
                         const forms::Ctl<forms::Label>& label) {
    for (int n = 1; n <= kSlotCount; ++n) {
        const std::string caption = GameButton(n)->caption();
        if (matches(caption) && caption != CaptionPlaceholder(n)) label->setCaption(storedCaption(n));
    }
}

}  // namespace

void FillGameList(forms::Form& dialog, const forms::Ctl<forms::ComboBox>& list) {
    try {
        for (int n = 1; n <= kSlotCount; ++n) {
            if (!GameButton(n)->visible()) continue;
            if (n == 1) list->setText(storedCaption(1));
            list->addItem(storedCaption(n));
        }
    } catch (...) {
        // Loaded but never shown, it would stay away from every later
        // opening: it goes, and the next opening fills it afresh.
        dialog.unload();
        throw;
    }
    dialog.show();
}

void MatchGameSlots(const forms::Ctl<forms::ComboBox>& list, const std::function<void(int)>& action,
                    const std::function<bool(int)>& alsoRequired) {
    for (int n = 1; n <= kSlotCount; ++n) {
        if (list->text() != storedCaption(n)) continue;
        if (alsoRequired && !alsoRequired(n)) continue;
        action(n);
    }
}

std::vector<int> ChosenSlots(const forms::Ctl<forms::ComboBox>& list) {
    std::vector<int> slots;
    MatchGameSlots(list, [&](int slot) { slots.push_back(slot); });
    return slots;
}

bool GameOnBoardNamed(const std::string& name) {
    for (int n = 1; n <= kSlotCount; ++n) {
        if (!GameSlot(n).isFree() && storedCaption(n) == name) return true;
    }
    return false;
}

void SayNoGameNamed(forms::Form& dialog, const std::string& name) {
    forms::messageBox("No game named \"" + name + "\" is on the board.",
                      forms::mbstyle::okOnly | forms::mbstyle::exclamation, dialog.caption());
}

void ShowChosenGameName(const std::function<std::string()>& chosenName, const forms::Ctl<forms::Label>& label) {
    showStoredNameWhere([&](const std::string& caption) { return caption == chosenName(); }, label);
}

void ShowLastGameName(const forms::Ctl<forms::Label>& label) {
    showStoredNameWhere([](const std::string&) { return true; }, label);
}

}  // namespace brindlemoor
