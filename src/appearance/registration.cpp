#include "appearance/change_font.hpp"
#include "appearance/load_picture.hpp"
#include "appearance/remove_picture.hpp"
#include "ui/board_commands.hpp"
#include "ui/registration.hpp"

namespace brindlemoor {

namespace {
// Apply Changes confirms the colour dialog, which is not part of the program
// yet; its item already keeps its flag.
const ConfirmationSwitch kApplyChanges{
    .place = 4, .menuItem = "mnuApplyConfirmation", .caption = "Apply Changes", .section = "ApplyConfirm"};
}  // namespace

void RegisterAppearance(Registration& r) {
    r.command(commands::LoadPicture, Open<Load_Picture>);
    r.command(commands::RemovePicture, Open<Remove_Picture>);
    r.command(commands::ChangeFont, Open<Change_Font>);
    r.confirmationItem(kApplyChanges);
}

}  // namespace brindlemoor
