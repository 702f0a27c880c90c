#include "tray/shell_mode_windows.hpp"

#include "platform/pictures.hpp"
#include "store/shell_mode.hpp"
#include "tray/shell_switches.hpp"
#include "tray/tray_commands.hpp"
#include "ui/board.hpp"
#include "ui/dialog.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

// In shell mode the task manager is the user's way to start anything else,
// Brindlemoor included.
namespace {
constexpr const char* kShellTaskManager = "c:\\windows\\taskman.exe";
}

// --- Brindlemoor Shell Mode ---------------------------------------------------------

BrindlemoorShellConfirm::BrindlemoorShellConfirm() : ConfirmationWindow("BrindlemoorShellConfirm", Switch) {}

void BrindlemoorShellConfirm::layout(forms::Layout& l) {
    DialogFrame(l, "Brindlemoor Shell Mode").bounds(3600, 3360, 5055, 2400);
    l.on(forms::Event::Activate, &BrindlemoorShellConfirm::Form_Activate);
    l.add(BrindlemoorShellModeLabel)
        .caption(
            "Welcome to Brindlemoor Shell Mode. This mode was designed to allow you more memory for memory "
            "hungry games. Have fun and enjoy!")
        .font(look::kDialogFont)
        .bounds(1200, 480, 3375, 615)
        .tabIndex(0);
    AddOK(l, cmdOK).bounds(1920, 1440, 1215, 495).tabIndex(1);
    AddShowWindowBox(l).bounds(240, 2160, 2535, 195).tabIndex(2);
    l.add(Image1).bounds(360, 600, 480, 480).picture(platform::resource::questionIcon);
}

void BrindlemoorShellConfirm::Form_Activate() {
    // Comes to the front whenever it is activated; being loaded and shown
    // already, nothing else changes.
    load();
    show();
}

// --- Exiting Brindlemoor --------------------------------------------------------------

BrindlemoorShellModeExit::BrindlemoorShellModeExit() : ConfirmationWindow("BrindlemoorShellModeExit", Switch) {}

void BrindlemoorShellModeExit::layout(forms::Layout& l) {
    DialogFrame(l, "Exiting Brindlemoor").startUp(forms::StartUpPosition::CenterScreen).size(7575, 2760);
    l.add(Label1)
        .caption(
            "You are currently in Brindlemoor Shell Mode. By closing Brindlemoor you will be unable to "
            "restart back to your original Windows configuration. If you decide to exit, Brindlemoor will "
            "automatically run the Windows 95 Task Manager (even if this window has been disabled) so that "
            "you could restart Brindlemoor to return to your original Windows configuration.")
        .font(look::kDialogFont)
        .bounds(840, 120, 5895, 975)
        .tabIndex(0);
    AddShowWindowBox(l).bounds(240, 2520, 2535, 255).tabIndex(1);
    l.add(cmdYes)
        .caption("&Yes")
        .bounds(2160, 1680, 1215, 495)
        .tabIndex(2)
        .onClick(&BrindlemoorShellModeExit::cmdYes_Click);
    l.add(cmdNo)
        .caption("&No")
        .bounds(4080, 1680, 1215, 495)
        .tabIndex(3)
        .onClick(&BrindlemoorShellModeExit::cmdNo_Click);
    l.add(Label2)
        .caption("Would you like to exit Brindlemoor now?")
        .font(look::kDialogFont)
        .bounds(840, 1200, 3135, 255)
        .tabIndex(4);
    l.add(Image1).bounds(120, 240, 480, 480).picture(platform::resource::questionIcon);
}

bool BrindlemoorShellModeExit::Ask() {
    startedTaskManager_ = false;
    load();
    return startedTaskManager_;
}

void BrindlemoorShellModeExit::WhenSwitchedOff() {
    OpenTaskManager(kShellTaskManager);
    startedTaskManager_ = true;
}

void BrindlemoorShellModeExit::cmdYes_Click() {
    // The question promises the task manager, whatever the mode reads now.
    OpenTaskManager(kShellTaskManager);
    EndAtUsersRequest(true);
}

void BrindlemoorShellModeExit::cmdNo_Click() {
    // Yes and No store nothing: the box only mirrors the menu item here.
    unload();
    ShowBoard();
}

void EndAtUsersRequest(bool taskManagerStarted) {
    try {
        SettleRebootMode();
    } catch (const std::exception&) {
        // The next start settles it again; the user asked to end.
    }
    if (!taskManagerStarted && (InShellMode() || LeavingShellMode())) OpenTaskManager(kShellTaskManager);
    forms::endProgram();
}

}  // namespace brindlemoor
