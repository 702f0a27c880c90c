#pragma once
// "Apply Changes": the reminder that the colour dialog brings up as it opens,
// asking the user to click Apply after each setting. It has the shape of a
// confirmation window, flag ApplyConfirm, nothing added.
#include "ui/confirmation_window.hpp"

namespace brindlemoor {

class ApplyMessage : public ConfirmationWindow {
public:
    ApplyMessage();

    forms::Ctl<forms::Label> ApplyLabel{this, "ApplyLabel"};
    forms::Ctl<forms::Image> Image1{this, "Image1"};
    forms::Ctl<forms::CommandButton> OK{this, "OK"};
    forms::Ctl<forms::CheckBox> ShowWindow{this, "ShowWindow"};

protected:
    void layout(forms::Layout& l) override;
    forms::MenuItem& menuItem() override;

private:
    void OK_Click();
};

}  // namespace brindlemoor
