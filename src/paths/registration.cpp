/*
 * Hooks the Change Path/Filename command to opening its dialog, and registers that dialog's
 * confirmation window.
 */
#include "paths/change_path_filename.hpp"
#include "paths/change_path_filename_confirm.hpp"
#include "ui/board_commands.hpp"
#include "ui/registration.hpp"

namespace brindlemoor {

void RegisterPaths(Registration& r) {
    r.command(commands::ChangePathFilename, Open<ChangePathFilename>);
    r.confirmation<ChangePathFilenameConfirm>();
}

}  // namespace brindlemoor
