#pragma once
// A handler's own error trap, for the dialogs that ask the user through a
// common dialog. The handler switches the dialog's CancelError on, then runs
// the rest of its work through TrapErrors. The errors such a handler expects
// end that work at once and without a message: a cancelled common dialog, a
// file that does not load as a picture, a store that cannot be read or
// written.
// Whatever was done before stays done; what the handler does afterwards
// (close its window or leave it open) is its own choice. Any other error is
// a fault and goes on to the runtime's report like every error no one traps.
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/pictures.hpp"

namespace forms {
class CommonDialog;
class Form;
}  // namespace forms

namespace brindlemoor {

// Raised by LoadPictureFile: the file is missing or holds no picture. The
// message names the file and says which, in words for the user.
class PictureLoadFailed : public std::runtime_error {
public:
    PictureLoadFailed(const std::string& fileName, platform::PictureProblem problem);
};

// Says, in a box titled with the dialog's caption (OK, exclamation), which
// file did not load and why.
void SayPictureDoesNotLoad(forms::Form& dialog, const PictureLoadFailed& failure);

// Runs the work; true when it ran to its end, false when a trapped error
// ended it.
bool TrapErrors(const std::function<void()>& work);

// The way every handler here opens its window's common dialog: CancelError
// switched on, then the trap armed, then the dialog's flags set (259: the
// same bits for the open-file, font and colour dialogs); the work then sets
// what else its dialog needs (a file filter) and shows it once per slot.
bool TrapDialogErrors(forms::CommonDialog& dialog, const std::function<void()>& work);

}  // namespace brindlemoor
