#include "app/brindlemoor.hpp"
#include "store/settings_store.hpp"

namespace brindlemoor {

void Brindlemoor::onLoad() {
    FirstRunTest();
    // The build reads some 550 values: one consistent store serves them all.
    ReadScope reads;
    LoadSlotCaptions();
    LoadSlotFonts();
    LoadSlotColors();
    ApplyWindowOptions();
}

// The unload step is in unload_rules.cpp.

}  // namespace brindlemoor
