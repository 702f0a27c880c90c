#pragma once
// The start-up form: never shown, it owns the tray icon and the tray menu.
// Loading it starts the program (its load step runs RunStartup).
//
// A click on the icon hides the board or shows it again (never closing it);
// the icon's menu repeats commands of the main window and runs the same
// functions they run.
#include "forms/forms.hpp"

namespace brindlemoor {

class BrindlemoorMonitor : public forms::Form {
public:
    BrindlemoorMonitor();

    forms::Ctl<forms::TrayIcon> qorSysTray1{this, "qorSysTray1"};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1{this, "mnuqorSysTray1"};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1LoadTrayIcononStartup{this, "mnuqorSysTray1LoadTrayIcononStartup"};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1AddNewGame{this, "mnuqorSysTray1AddNewGame"};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1RemoveGame{this, "mnuqorSysTray1RemoveGame"};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1ToBrindlemoorShell{this, "mnuqorSysTray1ToBrindlemoorShell"};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1BacktoWindows95{this, "mnuqorSysTray1BacktoWindows95"};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1About{this, "mnuqorSysTray1About"};
    forms::Ctl<forms::MenuItem> mnuqorSysTray1Close{this, "mnuqorSysTray1Close"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;

private:
    void qorSysTray1_TrayActivate();
    void qorSysTray1_TrayMenuRequest();

    void mnuqorSysTray1LoadTrayIcononStartup_Click();
    void mnuqorSysTray1AddNewGame_Click();
    void mnuqorSysTray1RemoveGame_Click();
    void mnuqorSysTray1About_Click();
    void mnuqorSysTray1Close_Click();

    // The start-up runs once per run of the program.
    bool startedUp_ = false;
};

}  // namespace brindlemoor
