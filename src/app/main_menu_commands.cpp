// The Help menu's actions: the help file, whole or at a topic.
#include "app/main_menu_commands.hpp"

#include <string>

#include "app/brindlemoor.hpp"
#include "store/options.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {

// The stored install directory ends in a backslash.
std::string helpFile() { return option::InstallDirectory.read() + "moorvale.hlp"; }

}  // namespace

void OpenHelpFile() {
    forms::CommonDialog& dialog = *form<Brindlemoor>().CommonDialog1;
    dialog.setHelpCommand(forms::helpcmd::forceFile);
    dialog.setHelpFile(helpFile());
    dialog.ShowHelp();
}

void OpenHelpTopic(long context) {
    forms::CommonDialog& dialog = *form<Brindlemoor>().CommonDialog1;
    dialog.setHelpCommand(forms::helpcmd::context);
    dialog.setHelpContext(context);
    dialog.setHelpFile(helpFile());
    dialog.ShowHelp();
}

}  // namespace brindlemoor
