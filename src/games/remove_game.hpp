#pragma once
// Remove Game: the games on the board by name; OK empties every slot that
// holds the chosen name and hides its button. The board is built again by
// the confirmation that OK opens over the removal (RemoveGameConfirm).
#include "forms/forms.hpp"
#include "ui/dialog.hpp"

namespace brindlemoor {

class Remove_Game : public OkCancelDialog {
public:
    Remove_Game();

    forms::Ctl<forms::Label> RGame{this, "RGame"};
    forms::Ctl<forms::ComboBox> Response{this, "Response"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;

private:
    void OK_Click() override;
};

}  // namespace brindlemoor
