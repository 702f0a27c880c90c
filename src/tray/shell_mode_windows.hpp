#pragma once
// The two windows of shell mode: the welcome after Windows has started the
// launcher as its shell, and the question put when the main window closes
// in shell mode, which offers the task manager as the way on (without it
// the user would be left with no desktop at all).
#include "ui/confirmation_window.hpp"

namespace brindlemoor {

class BrindlemoorShellConfirm : public ConfirmationWindow {
public:
    BrindlemoorShellConfirm();

    forms::Ctl<forms::Label> BrindlemoorShellModeLabel{this, "BrindlemoorShellModeLabel"};
    forms::Ctl<forms::CommandButton> cmdOK{this, "cmdOK"};
    forms::Ctl<forms::CheckBox> ShowWindow{this, "ShowWindow"};
    forms::Ctl<forms::Image> Image1{this, "Image1"};

protected:
    void layout(forms::Layout& l) override;
    forms::MenuItem& menuItem() override;

private:
    void cmdOK_Click();
    void Form_Activate();
};

class BrindlemoorShellModeExit : public ConfirmationWindow {
public:
    BrindlemoorShellModeExit();

    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::CheckBox> ShowWindow{this, "ShowWindow"};
    forms::Ctl<forms::CommandButton> cmdYes{this, "cmdYes"};
    forms::Ctl<forms::CommandButton> cmdNo{this, "cmdNo"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::Image> Image1{this, "Image1"};

protected:
    void layout(forms::Layout& l) override;
    // Switched off, the question gives way to the task manager at once.
    void WhenSwitchedOff() override;
    forms::MenuItem& menuItem() override;

private:
    void cmdYes_Click();
    void cmdNo_Click();
};

}  // namespace brindlemoor
