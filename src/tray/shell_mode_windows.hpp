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
    static inline const ConfirmationSwitch Switch{.place = 6,
                                                  .menuItem = "mnuBrindlemoorShellConfirmation",
                                                  .caption = "Brindlemoor Shell",
                                                  .section = "BrindlemoorShellConfirm"};

    forms::Ctl<forms::Label> BrindlemoorShellModeLabel{this, "BrindlemoorShellModeLabel"};
    forms::Ctl<forms::CommandButton> cmdOK{this, "cmdOK"};
    forms::Ctl<forms::Image> Image1{this, "Image1"};

protected:
    void layout(forms::Layout& l) override;

private:
    void Form_Activate();
};

class BrindlemoorShellModeExit : public ConfirmationWindow {
public:
    BrindlemoorShellModeExit();
    static inline const ConfirmationSwitch Switch{.place = 7,
                                                  .menuItem = "mnuBrindlemoorShellModeExitConfirmation",
                                                  .caption = "Brindlemoor Shell Mode Exit",
                                                  .section = "BrindlemoorShellModeExit"};

    // Loads the question (a question already loaded is left as it is): it
    // shows itself, or, switched off, starts the task manager in its place.
    // True when this load started the task manager.
    bool Ask();

    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::CommandButton> cmdYes{this, "cmdYes"};
    forms::Ctl<forms::CommandButton> cmdNo{this, "cmdNo"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::Image> Image1{this, "Image1"};

protected:
    void layout(forms::Layout& l) override;
    // Switched off, the question gives way to the task manager at once.
    void WhenSwitchedOff() override;

private:
    void cmdYes_Click();
    void cmdNo_Click();

    bool startedTaskManager_ = false;
};

// Ends the program at the user's request: Exit, the close box, the tray's
// Close, the exit question's Yes. In shell mode the launcher is the user's
// whole desktop, so the task manager is started first, once: not again when
// the caller has just started it. A switch cut short by this end leaves the
// stored mode as the shell line says.
[[noreturn]] void EndAtUsersRequest(bool taskManagerStarted = false);

}  // namespace brindlemoor
