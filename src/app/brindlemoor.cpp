#include "app/brindlemoor.hpp"

#include "store/settings_store.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

void Brindlemoor::onLoad() {
    unjudged_.clear();
    FirstRunTest();
    // The build reads some 550 values: one consistent store serves them all.
    ReadScope reads;
    LoadSlotCaptions();
    LoadSlotFonts();
    LoadSlotColors();
    ApplyWindowOptions();
}

// The unload step is in unload_rules.cpp.

void Brindlemoor::Toolbar1_ButtonClick(const forms::ToolbarButton& button) {
    // A key matches only as it is written, case included; a key that
    // matches nothing does nothing.
    if (const brindlemoor::Command* command = brindlemoor::Command::OfToolKey(button.key())) command->run();
}

}  // namespace brindlemoor
