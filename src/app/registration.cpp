// The main window's own commands: the help file and the about box.
#include "app/about_box.hpp"
#include "app/main_menu_commands.hpp"
#include "ui/board_commands.hpp"
#include "ui/registration.hpp"

namespace brindlemoor {

namespace {
// Apply Changes confirms the colour dialog, which is not part of the program
// yet; its item already keeps its flag.
const ConfirmationSwitch kApplyChanges{
    .place = 4, .menuItem = "mnuApplyConfirmation", .caption = "Apply Changes", .section = "ApplyConfirm"};
}  // namespace

void RegisterBoard(Registration& r) {
    r.command(commands::GameHelp, OpenHelpFile);
    r.command(commands::ContactingtheAuthor, [] { OpenHelpTopic(kHelpContactTopic); });
    r.command(commands::LicenseAgreement, [] { OpenHelpTopic(kHelpLicenseTopic); });
    r.command(commands::AboutBrindlemoor, [] { form<About_Box>().load(); });
    r.confirmationItem(kApplyChanges);
}

}  // namespace brindlemoor
