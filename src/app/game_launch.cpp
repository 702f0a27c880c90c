// Launching a game: the button's command line is started, the board goes
// away while the game runs, and comes back, built anew, when it has ended.
// A command line that does not start is said, naming the reason.
#include "app/brindlemoor.hpp"
#include "ui/start_failure_box.hpp"
#include "forms/runtime.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "store/shell_mode.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

void Brindlemoor::Command_Click(int index) {
    const std::string cmdline = GameSlot(index).path();
    ExecCmd(cmdline);
    ShowBoard();
}

void Brindlemoor::ExecCmd(const std::string& cmdline) {
    forms::Runtime& rt = forms::runtime();
    forms::ProcessHandle process = rt.startProcess(cmdline);
    if (!process.started) {
        // Nothing runs, so the board stays as it is, and the user learns why.
        SayProgramDidNotStart("The game", cmdline, process.error);
        return;
    }
    // The board goes only for the game's length: this unload is the
    // program's own and never ends the program, in shell mode either (where
    // the exit question still comes up).
    WriteUnloadFlag();
    unload();
    // The board must really be off the screen, and the exit question on it,
    // before the launcher stops handling events for the length of the game.
    rt.flushScreen();
    rt.waitForProcess(process);
}

}  // namespace brindlemoor
