#include "app/startup.hpp"

#include "app/brindlemoor.hpp"
#include "app/splash_form.hpp"
#include "forms/dispatch.hpp"
#include "forms/runtime.hpp"
#include "games/remove_game.hpp"
#include "games/remove_game_confirm.hpp"
#include "platform/processes.hpp"
#include "store/shell_mode.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "tray/shell_mode_windows.hpp"
#include "tray/shell_switches.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

void StartBrindlemoor(const std::function<void()>& prepare) {
    // A full disk or a file size limit must be a failed write that is said,
    // not a death by signal before any window.
    platform::ignoreFileSizeSignal();
    bool failed = false;
    forms::dispatch([&] {
        try {
            InstallBrindlemoor();
            if (prepare) prepare();
            form<BrindlemoorMonitor>().load();
        } catch (const std::exception&) {
            failed = true;
            throw;  // said by the dispatch, once
        }
    }, "the start of Brindlemoor");
    if (failed) forms::endProgram(kFailedStart);
}

void StartupSteps() {
    // A switch cut short by an end or a kill left the stored mode apart from
    // the shell line; the start goes by what the system will really do.
    SettleRebootMode();

    // The load step writes the first run's defaults when needed and builds
    // the board; the window stays hidden until the splash has had its time.
    form<Brindlemoor>().load();

    form<Splash_Form>().load();
    form<Splash_Form>().show();
    WaitSeconds(6);
    form<Splash_Form>().unload();
    form<Remove_Game>().unload();
    form<RemoveGameConfirm>().unload();

    form<Brindlemoor>().show();

    if (InShellMode()) form<BrindlemoorShellConfirm>().load();
}

}  // namespace brindlemoor
