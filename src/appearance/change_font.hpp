#pragma once
// Change Font: the games on the board by name; OK asks, through the window's
// own font dialog, for one font per slot that holds the chosen name, stores
// its bold, italic, face and size together and puts them on the slot's
// button. A cancel ends the walk quietly and closes the window, the slots
// done before it kept; a store that refuses the font ends the walk with a
// message and leaves the window open.
#include <string>

#include "forms/forms.hpp"
#include "ui/game_list.hpp"

namespace brindlemoor {

class Change_Font : public GameListDialog {
public:
    Change_Font();

    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};

protected:
    void layout(forms::Layout& l) override;

private:
    void OK_Click() override;
    void ChangeSlotFont(int slot);
};

}  // namespace brindlemoor
