// The main window's unload step. In normal mode it does nothing. In shell
// mode the launcher is the user's whole desktop, so every unload first asks
// whether to leave (or, with the question switched off, starts the task
// manager); then an unload the program marked as its own (a launch's, or
// one the store's mark names) goes on quietly, and any other one ends the
// program unless it stays in the tray.
#include "app/brindlemoor.hpp"
#include "tray/tray_commands.hpp"
#include "store/shell_mode.hpp"
#include "tray/shell_mode_windows.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

void Brindlemoor::onUnload(int& cancel) {
    // An unload of the main window is never refused.
    cancel = 0;
    if (!(launchInShellMode_ ? *launchInShellMode_ : InShellMode())) return;

    // Returns at once: the answer comes later, from the message loop. A
    // question already open is left as it is.
    const bool taskManagerStarted = form<BrindlemoorShellModeExit>().Ask();

    // A launch has used up any mark in the store before its game started.
    if (launchInShellMode_) return;
    if (UnloadFlagIsSet()) {
        ConsumeUnloadFlag();
        return;
    }
    // Exit's own rule. Its unload of this window is the one under way, which
    // goes on when the icon stays; otherwise the program ends here, with the
    // task manager started once.
    ExitOrStayInTray(taskManagerStarted);
}

}  // namespace brindlemoor
