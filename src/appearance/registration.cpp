/*
 * Hooks the appearance dialogs onto the board: each of four board commands opens its own dialog
 * through Open, and ApplyMessage is registered as a confirmation.
 */
#include "appearance/apply_message.hpp"
#include "appearance/change_color.hpp"
#include "appearance/change_font.hpp"
#include "appearance/load_picture.hpp"
#include "appearance/remove_picture.hpp"
#include "ui/board_commands.hpp"
#include "ui/registration.hpp"

namespace brindlemoor {

void RegisterAppearance(Registration& r) {
    r.command(commands::LoadPicture, Open<Load_Picture>);
    r.command(commands::RemovePicture, Open<Remove_Picture>);
    r.command(commands::ChangeFont, Open<Change_Font>);
    r.command(commands::BackgroundColor, Open<BrindlemoorGameButtonChangeColor>);
    r.confirmation<ApplyMessage>();
}

}  // namespace brindlemoor
