#pragma once
// "Game Removed": names the game being removed and, at its OK, builds the
// board again from the store. Switched off, it stays hidden and rebuilds
// the board as soon as the removal is stored.
#include "ui/confirmation_window.hpp"

namespace brindlemoor {

class RemoveGameConfirm : public ConfirmationWindow {
public:
    RemoveGameConfirm();
    static inline const ConfirmationSwitch Switch{.place = 2,
                                                  .menuItem = "mnuRemoveGameConfirmation",
                                                  .caption = "Remove Game",
                                                  .section = "RemoveGameConfirm",
                                                  .itemSetsBox = true};

    forms::Ctl<forms::Label> RemovedGame{this, "RemovedGame"};
    forms::Ctl<forms::Label> RemovedGameMessage{this, "RemovedGameMessage"};
    forms::Ctl<forms::CommandButton> OK{this, "OK"};

protected:
    void layout(forms::Layout& l) override;
    void WhenShown() override;
    void WhenSwitchedOff() override;

private:
    void OK_Click() override;
};

}  // namespace brindlemoor
