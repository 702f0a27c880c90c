#pragma once
// Remove Picture: the games on the board by name; OK takes the picture off
// the button of every slot that holds the chosen name and stores the slot's
// picture placeholder. The button shows no picture until the board is next
// built, which gives it the program's icon again.
#include "forms/forms.hpp"

namespace brindlemoor {

class Remove_Picture : public forms::Form {
public:
    Remove_Picture();

    forms::Ctl<forms::Label> RemoveLabel{this, "RemoveLabel"};
    forms::Ctl<forms::ComboBox> RemovePictureResponse{this, "RemovePictureResponse"};
    forms::Ctl<forms::CommandButton> OK{this, "OK"};
    forms::Ctl<forms::CommandButton> Cancel{this, "Cancel"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;

private:
    void OK_Click();
    void Cancel_Click();
};

}  // namespace brindlemoor
