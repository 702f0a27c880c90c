#pragma once
// "Apply Changes": the reminder that the colour dialog brings up as it opens,
// asking the user to click Apply after each setting. It has the shape of a
// confirmation window, flag ApplyConfirm, nothing added.
#include "ui/confirmation_window.hpp"

namespace brindlemoor {

class ApplyMessage : public ConfirmationWindow {
public:
    ApplyMessage();
    static inline const ConfirmationSwitch Switch{
        .place = 4, .menuItem = "mnuApplyConfirmation", .caption = "Apply Changes", .section = "ApplyConfirm"};

    forms::Ctl<forms::Label> ApplyLabel{this, "ApplyLabel"};
    forms::Ctl<forms::Image> Image1{this, "Image1"};
    forms::Ctl<forms::CommandButton> OK{this, "OK"};

protected:
    void layout(forms::Layout& l) override;
};

}  // namespace brindlemoor
