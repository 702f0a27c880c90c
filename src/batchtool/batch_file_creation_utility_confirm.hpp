#pragma once
// "Batch File Created": names the batch file just written and, at its OK,
// offers to write another. Switched off, it stays hidden and offers that at
// once; while it is loaded, further batch files bring neither the window
// nor the offer, until its Confirmation Windows item closes it.
#include "ui/confirmation_window.hpp"

namespace brindlemoor {

class BatchFileCreationUtilityConfirm : public ConfirmationWindow {
public:
    BatchFileCreationUtilityConfirm();
    static inline const ConfirmationSwitch Switch{.place = 8,
                                                  .menuItem = "mnuBatchFileCreationUtilityConfirmation",
                                                  .caption = "Batch File Creation",
                                                  .section = "BatchFileCreationUtilityConfirm"};

    forms::Ctl<forms::Label> lblBatch1{this, "lblBatch1"};
    forms::Ctl<forms::Label> lblBatch2{this, "lblBatch2"};
    forms::Ctl<forms::CommandButton> OK{this, "OK"};

protected:
    void layout(forms::Layout& l) override;
    void WhenShown() override;
    void WhenSwitchedOff() override;

private:
    void OK_Click() override;
};

// "Would you like to create another batch file?": Yes opens the utility
// afresh and brings it forward; No does nothing.
void AskForAnotherBatchFile();

}  // namespace brindlemoor
