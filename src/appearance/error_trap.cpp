/*
 * Turns a picture-loading problem into the message the user reads, shows that message in an
 * exclamation box titled with the dialog's caption, and runs a handler's work so that a cancelled
 * common dialog or a failed picture load ends it quietly with false. PictureLoadFailed builds its
 * text once, at construction, through pictureFailure, and SayPictureDoesNotLoad only shows what().
 * TrapDialogErrors switches CancelError on before anything runs, so that a cancel arrives as a
 * DialogCancelled that TrapErrors swallows.
 */
#include "appearance/error_trap.hpp"

#include "forms/common_dialog.hpp"
#include "forms/form.hpp"
#include "forms/message_box.hpp"
#include "forms/runtime.hpp"

namespace brindlemoor {

namespace {
constexpr long kDialogFlags = 259;
}  // namespace

namespace {
// Quotes the name, then picks the sentence by problem; any problem without its own case falls to
// the generic one. For example, Missing for a.bmp gives: The file "a.bmp" could not be found.
std::string pictureFailure(const std::string& fileName, platform::PictureProblem problem) {
    const std::string named = "\"" + fileName + "\"";
    switch (problem) {
    case platform::PictureProblem::Missing: return "The file " + named + " could not be found.";
    case platform::PictureProblem::NotAFile: return named + " is not a file, so it cannot be loaded as a picture.";
    case platform::PictureProblem::Unanswered:
        return named + " could not be read in time, so it was not loaded. Nothing has been changed.";
    case platform::PictureProblem::TooLarge:
        return named +
               " is too large a picture to load: showing it would take more memory than Brindlemoor may "
               "use. Nothing has been changed.";
    default: return named + " is not a picture that can be loaded.";
    }
}
}  // namespace

PictureLoadFailed::PictureLoadFailed(const std::string& fileName, platform::PictureProblem problem)
    : std::runtime_error(pictureFailure(fileName, problem)) {}

void SayPictureDoesNotLoad(forms::Form& dialog, const PictureLoadFailed& failure) {
    forms::messageBox(failure.what(), forms::mbstyle::okOnly | forms::mbstyle::exclamation, dialog.caption());
}

// Only these two exceptions are swallowed and any other goes on to the caller unchanged; whatever
// the work did before the throw stays done.
bool TrapErrors(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const forms::DialogCancelled&) {
    } catch (const PictureLoadFailed&) {}
    return false;
}

bool TrapDialogErrors(forms::CommonDialog& dialog, const std::function<void()>& work) {
    dialog.setCancelError(true);
    return TrapErrors([&] {
        // The flags are set inside the trapped work, after CancelError, on every run of the trap.
        dialog.setFlags(kDialogFlags);
        work();
    });
}

}  // namespace brindlemoor
