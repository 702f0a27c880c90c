#pragma once
// What a subsystem folder brings to the main window: the actions of the
// board's commands whose windows it owns, and its confirmation windows
// (whose items make up the View menu's Confirmation Windows). Each folder
// has one function taking a Registration; the main window's folder lists
// those functions in one place (app/subsystems.cpp), so a new dialog is
// added by its own folder alone.
//
//   void RegisterGames(Registration& r) {
//       r.command(commands::NewGame, BeginAddGame);
//       r.confirmation<AddGameConfirm>();
//   }
#include <functional>
#include <span>

#include "ui/command.hpp"
#include "ui/confirmation_window.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

// One item of the Confirmation Windows menu: the switch, and the window it
// governs (null while the program has no such window).
struct ConfirmationEntry {
    const ConfirmationSwitch* confirmation;
    forms::Form& (*window)();
};

class Registration {
public:
    void command(Command& c, std::function<void()> action) { c.runs(std::move(action)); }

    template <class Window>
    void confirmation() {
        add({&Window::Switch, []() -> forms::Form& { return form<Window>(); }});
    }

private:
    void add(ConfirmationEntry entry);
};

// Opening a dialog is loading it: its own load step shows it, and loading
// one that is open does nothing, so a second choice neither opens a second
// window nor refills its list. For a command: r.command(c, Open<Dialog>).
template <class Window>
void Open() {
    form<Window>().load();
}

// The registered confirmation items in menu order.
std::span<const ConfirmationEntry> ConfirmationEntries();

}  // namespace brindlemoor
