// The toolbar's one click handler: the clicked button's key picks the
// command, and the command runs exactly what its menu item runs.
#include "app/brindlemoor.hpp"
#include "app/main_menu_commands.hpp"

namespace brindlemoor {

void Brindlemoor::Toolbar1_ButtonClick(const forms::ToolbarButton& button) {
    // A key matches only as it is written, case included; a key that
    // matches nothing does nothing.
    const MenuCommand* command = CommandOfToolKey(button.key());
    if (command && command->action) command->action();
}

}  // namespace brindlemoor
