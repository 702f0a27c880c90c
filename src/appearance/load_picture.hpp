#pragma once
// Load Picture: the games on the board by name; OK asks, through the
// window's own open-file dialog, for one icon or picture per slot that holds
// the chosen name, stores its file name and puts it on the slot's button. A
// cancel ends the walk quietly and leaves the window open, the slots done
// before it kept; a file that does not load, or a store that refuses the
// write, ends it the same way, and is said.
#include "forms/forms.hpp"
#include "ui/game_list.hpp"

namespace brindlemoor {

class Load_Picture : public GameListDialog {
public:
    Load_Picture();

    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};

protected:
    void layout(forms::Layout& l) override;

private:
    void OK_Click() override;
    void PutPictureOnSlot(int slot);
};

}  // namespace brindlemoor
