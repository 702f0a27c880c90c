// The main window's own commands: the help file and the about box.
#include "app/about_box.hpp"
#include "app/main_menu_commands.hpp"
#include "ui/board_commands.hpp"
#include "ui/registration.hpp"

namespace brindlemoor {

void RegisterBoard(Registration& r) {
    r.command(commands::GameHelp, OpenHelpFile);
    r.command(commands::ContactingtheAuthor, [] { OpenHelpTopic(kHelpContactTopic); });
    r.command(commands::LicenseAgreement, [] { OpenHelpTopic(kHelpLicenseTopic); });
    r.command(commands::AboutBrindlemoor, Open<About_Box>);
}

}  // namespace brindlemoor
