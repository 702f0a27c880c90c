#include "app/brindlemoor.hpp"

namespace brindlemoor {

void Brindlemoor::onLoad() {
    FirstRunTest();
    LoadSlotCaptions();
    LoadSlotFonts();
    LoadSlotColors();
    ApplyWindowOptions();
}

void Brindlemoor::onUnload(int& cancel) {
    // An unload of the main window is never refused.
    cancel = 0;
}

}  // namespace brindlemoor
