#pragma once
// The start-up form: never shown, it owns the tray icon and the tray menu.
// Loading it starts the program (its load step runs RunStartup).
//
// A click on the icon hides the board or shows it again (never closing it);
// the icon's menu repeats commands of the main window and runs the same
// functions they run.
#include "forms/forms.hpp"
#include "ui/board_commands.hpp"

namespace brindlemoor {

class BrindlemoorMonitor : public forms::Form {
public:
    BrindlemoorMonitor();

    forms::Ctl<forms::TrayIcon> qorSysTray1{this, "qorSysTray1"};
    // The menu's items that repeat a command of the main window take their
    // names from the command, whose enabled state they share.
    forms::Ctl<forms::MenuItem> mnuqorSysTray1{this, "mnuqorSysTray1"};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1LoadTrayIcononStartup{twin(commands::LoadTrayIconOnStartup)};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1AddNewGame{twin(commands::NewGame)};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1RemoveGame{twin(commands::RemoveGame)};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1ToBrindlemoorShell{twin(commands::ToBrindlemoorShell)};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1BacktoWindows95{twin(commands::BacktoWindows95)};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1About{twin(commands::AboutBrindlemoor)};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1Close{this, "mnuqorSysTray1Close"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;

private:
    forms::Ctl<forms::MenuItem> twin(const Command& c) { return {this, c.trayItem()}; }

    void qorSysTray1_TrayActivate();
    void qorSysTray1_TrayMenuRequest();

    void mnuqorSysTray1LoadTrayIcononStartup_Click();
    void mnuqorSysTray1AddNewGame_Click();
    void mnuqorSysTray1RemoveGame_Click();
    void mnuqorSysTray1Close_Click();

    // The start-up runs once per run of the program.
    bool startedUp_ = false;
};

}  // namespace brindlemoor
