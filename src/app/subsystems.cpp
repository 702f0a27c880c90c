// The subsystems of the program, listed once: each folder registers its
// commands' actions and its confirmation windows (its registration.cpp).
// A new folder adds its function here, declared and listed; a new dialog in
// a folder adds nothing here.
#include "ui/registration.hpp"

namespace brindlemoor {

void RegisterBoard(Registration& r);
void RegisterGames(Registration& r);
void RegisterPaths(Registration& r);
void RegisterAppearance(Registration& r);
void RegisterTray(Registration& r);
void RegisterBatchTool(Registration& r);

void RegisterSubsystems() {
    static const bool registered = [] {
        Registration r;
        for (auto* subsystem :
             {RegisterBoard, RegisterGames, RegisterPaths, RegisterAppearance, RegisterTray, RegisterBatchTool})
            subsystem(r);
        return true;
    }();
    (void)registered;
}

}  // namespace brindlemoor
