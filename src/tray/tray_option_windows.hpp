#pragma once
// The windows that follow a switch of the tray start-up option: a notice
// when it goes on (the icon comes with the next start), a question when it
// goes off (without the icon, a board left hidden cannot be reached again).
#include "ui/confirmation_window.hpp"

namespace brindlemoor {

class EnableTrayIcon : public ConfirmationWindow {
public:
    EnableTrayIcon();
    static inline const ConfirmationSwitch Switch{.place = 9,
                                                  .menuItem = "mnuEnableTrayIconConfirmation",
                                                  .caption = "Enable Tray Icon Confirmation",
                                                  .section = "TrayIconSettings",
                                                  .key = "Enable",
                                                  .box = "Check1"};

    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::CommandButton> cmdOK{this, "cmdOK"};
    forms::Ctl<forms::Image> Image1{this, "Image1"};

protected:
    void layout(forms::Layout& l) override;
    void WhenShown() override;
};

class DisableTrayIcon : public forms::Form {
public:
    DisableTrayIcon();

    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::CommandButton> cmdYes{this, "cmdYes"};
    forms::Ctl<forms::CommandButton> cmdNo{this, "cmdNo"};
    forms::Ctl<forms::Image> Image1{this, "Image1"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;

private:
    void cmdYes_Click();
    void cmdNo_Click();
};

// What follows ToggleLoadTrayIconOnStartup, from either menu: the notice
// when the option is now on, the question when it is now off.
void OpenTrayOptionWindow(bool nowOn);

}  // namespace brindlemoor
