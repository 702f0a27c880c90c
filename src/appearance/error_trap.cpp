#include "appearance/error_trap.hpp"

#include "forms/common_dialog.hpp"

namespace brindlemoor {

namespace {
constexpr long kDialogFlags = 259;
}  // namespace

PictureLoadFailed::PictureLoadFailed(const std::string& fileName)
    : std::runtime_error("\"" + fileName + "\" is not a picture that can be loaded.") {}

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
        dialog.setFlags(kDialogFlags);
        work();
    });
}

}  // namespace brindlemoor
