#pragma once
// The start-up form: never shown, it owns the tray icon and the tray menu.
// Loading it starts the program (its load step runs RunStartup).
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
};

}  // namespace brindlemoor
