#pragma once
// Remove Picture: the games on the board by name; OK takes the picture off
// the button of every slot that holds the chosen name and stores the slot's
// picture placeholder. The button shows no picture until the board is next
// built, which gives it the program's icon again.
#include "forms/forms.hpp"
#include "ui/game_list.hpp"

namespace brindlemoor {

class Remove_Picture : public GameListDialog {
public:
    Remove_Picture();

protected:
    void layout(forms::Layout& l) override;

private:
    void OK_Click() override;
};

}  // namespace brindlemoor
