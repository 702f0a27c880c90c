// The main window's mouse: the status bar names the game under the pointer,
// the bare board clears it, and a right click on the bare board pops up the
// Options menu.
#include "app/brindlemoor.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"

namespace brindlemoor {

namespace {
constexpr int kHintPanel = 1;
}

void Brindlemoor::ShowPlayHint(int index) {
    if (!Command[index]->visible()) return;
    // The stored name, read afresh: the button's caption may differ from it.
    StatusBar1->setPanelText(kHintPanel, "Play " + GameSlot(index).caption());
}

void Brindlemoor::ClearPlayHint() { StatusBar1->setPanelText(kHintPanel, ""); }

void Brindlemoor::ShowOptionsPopup(int button, int /*shift*/, double /*x*/, double /*y*/) {
    if (button != forms::mouse::right) return;
    popupMenu(mnuOptions.name());
}

}  // namespace brindlemoor
