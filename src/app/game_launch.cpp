// Launching a game: the button's command line is started, the board goes
// away while the game runs, and comes back, built anew, when it has ended.
// A command line that does not start is said, naming the reason.
#include <exception>
#include <utility>

#include "app/brindlemoor.hpp"
#include "forms/runtime.hpp"
#include "platform/settings_backend.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "store/shell_mode.hpp"
#include "ui/start_failure_box.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {

// Why a launch that needed the store first did not start: the user changed
// nothing, so the words are about the settings file, not a change.
std::string StoreRefusalReason(const platform::StoreError& e) {
    const std::string first = "Brindlemoor could not update its settings file before starting the game: ";
    if (dynamic_cast<const platform::StoreInUse*>(&e)) {
        return first + "another program is using it (" + platform::SettingsBackend::current().file().string() +
               ").\n\nClose that program, or wait until it has finished, and try again.";
    }
    return first + e.what();
}

}  // namespace

void Brindlemoor::Command_Click(int index) {
    const std::string cmdline = GameSlot(index).path();
    try {
        ExecCmd(cmdline);
    } catch (...) {
        // A failure on the way, said after the game's wait: the board comes
        // back all the same.
        ShowBoard();
        throw;
    }
    ShowBoard();
}

void Brindlemoor::ExecCmd(const std::string& cmdline) {
    forms::Runtime& rt = forms::runtime();
    // The board goes only for the game's length: this unload is the
    // program's own and never ends the program, in shell mode either (where
    // the exit question still comes up). It is marked here, not in the
    // store, so that a store another program holds never stands between a
    // click and its game. A mark another step left in the store for the next
    // unload is used up by this one, as that unload would have; the write
    // comes before the start, so a store that refuses it refuses the click
    // while nothing runs yet.
    bool shellMode = false;
    try {
        shellMode = InShellMode();
        if (shellMode && UnloadFlagIsSet()) ConsumeUnloadFlag();
    } catch (const platform::StoreError& e) {
        SayProgramDidNotStart("The game", cmdline, StoreRefusalReason(e));
        return;
    }
    forms::ProcessHandle process = rt.startProcess(cmdline);
    if (!process.started) {
        // Nothing runs, so the board stays as it is, and the user learns why.
        SayProgramDidNotStart("The game", cmdline, process.error);
        return;
    }
    // The game runs now: whatever fails on the way, it is waited for, so
    // that no ended game is left unreaped and no second one starts beside
    // it; the failure is reported after the wait.
    std::exception_ptr failure;
    launchInShellMode_ = shellMode;
    try {
        unload();
        // The board must really be off the screen, and the exit question on
        // it, before the launcher stops handling events for the length of
        // the game.
        rt.flushScreen();
    } catch (...) {
        failure = std::current_exception();
    }
    launchInShellMode_.reset();
    rt.waitForProcess(process);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace brindlemoor
