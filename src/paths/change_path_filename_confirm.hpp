#pragma once
// "Path/Filename Changed": names the game whose command line has just been
// changed. A confirmation window the user can switch off; the dialog opens
// it before storing the new path, while its list still holds the choice.
#include "ui/confirmation_window.hpp"

namespace brindlemoor {

class ChangePathFilenameConfirm : public ConfirmationWindow {
public:
    ChangePathFilenameConfirm();
    static inline const ConfirmationSwitch Switch{.place = 3,
                                                  .menuItem = "mnuChangePathFilenameConfirmation",
                                                  .caption = "Change Path/Filename",
                                                  .section = "ChangePathFilenameConfirm"};

    forms::Ctl<forms::Label> ChangedGame{this, "ChangedGame"};
    forms::Ctl<forms::Label> ChangedGameMessage{this, "ChangedGameMessage"};
    forms::Ctl<forms::CommandButton> OK{this, "OK"};

protected:
    void layout(forms::Layout& l) override;
    void WhenShown() override;
};

}  // namespace brindlemoor
