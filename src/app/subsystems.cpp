// The board as the subsystems reach it, installed once, and the subsystems
// of the program, listed once: each folder registers its commands' actions
// and its confirmation windows (its registration.cpp). A new folder adds its
// function here, declared and listed; a new dialog in a folder adds nothing
// here.
#include "app/brindlemoor.hpp"
#include "app/startup.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "ui/board.hpp"
#include "ui/registration.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

void RegisterBoard(Registration& r);
void RegisterGames(Registration& r);
void RegisterPaths(Registration& r);
void RegisterAppearance(Registration& r);
void RegisterTray(Registration& r);
void RegisterBatchTool(Registration& r);

void InstallBrindlemoor() {
    static const bool installed = [] {
        InstallBoard({
            .window = []() -> forms::Form& { return form<Brindlemoor>(); },
            .toolbar = []() -> forms::Toolbar& { return *form<Brindlemoor>().Toolbar1; },
            .gameButton = [](int n) { return form<Brindlemoor>().Command[n]; },
            .show =
                [] {
            form<Brindlemoor>().load();
            form<Brindlemoor>().show();
        },
            .trayWindow = []() -> forms::Form& { return form<BrindlemoorMonitor>(); },
            .runStartup = StartupSteps,
        });
        Registration r;
        for (auto* subsystem :
             {RegisterBoard, RegisterGames, RegisterPaths, RegisterAppearance, RegisterTray, RegisterBatchTool})
            subsystem(r);
        return true;
    }();
    (void)installed;
}

}  // namespace brindlemoor
