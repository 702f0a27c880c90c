// Launching a game: the button's command line is started, the board goes
// away while the game runs, and comes back, built anew, when it has ended.
#include "app/brindlemoor.hpp"
#include "forms/runtime.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

void Brindlemoor::Command_Click(int index) {
    const std::string cmdline = ReadSetting(SlotSection(index), SlotKey::Path, "");
    ExecCmd(cmdline);
    ShowBoard();
}

void Brindlemoor::ExecCmd(const std::string& cmdline) {
    forms::Runtime& rt = forms::runtime();
    // A start that fails is not reported: the board goes and comes back.
    forms::ProcessHandle process = rt.startProcess(cmdline);
    unload();
    // The board must really be off the screen before the launcher stops
    // handling events for the length of the game.
    rt.flushScreen();
    rt.waitForProcess(process);
}

void ShowBoard() {
    form<Brindlemoor>().load();
    form<Brindlemoor>().show();
}

}  // namespace brindlemoor
