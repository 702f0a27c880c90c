#pragma once
// Load Picture: the games on the board by name; OK asks, through the
// window's own open-file dialog, for one icon or picture per slot that holds
// the chosen name, puts it on the slot's button and stores its file name. A
// cancel or a file that does not load ends the walk quietly and leaves the
// window open, the slots done before it kept.
#include "forms/forms.hpp"

namespace brindlemoor {

class Load_Picture : public forms::Form {
public:
    Load_Picture();

    forms::Ctl<forms::Label> GNameLabel{this, "GNameLabel"};
    forms::Ctl<forms::ComboBox> GamePictureResponse{this, "GamePictureResponse"};
    forms::Ctl<forms::CommandButton> OK{this, "OK"};
    forms::Ctl<forms::CommandButton> Cancel{this, "Cancel"};
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;

private:
    void OK_Click();
    void Cancel_Click();
    void PutPictureOnSlot(int slot);
};

}  // namespace brindlemoor
