#include "app/brindlemoor.hpp"

namespace brindlemoor {

void Brindlemoor::onLoad() {
    FirstRunTest();
    LoadSlotCaptions();
    LoadSlotFonts();
    LoadSlotColors();
    ApplyWindowOptions();
}

// The unload step is in unload_rules.cpp.

}  // namespace brindlemoor
