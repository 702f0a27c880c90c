#pragma once
// New Game's second window: the directory and file name of the game's
// program, typed or browsed, given to every slot that holds a name but no
// command line yet.
#include <string>

#include "forms/forms.hpp"
#include "ui/dialog.hpp"

namespace brindlemoor {

class WriteBatch;

class Input_Location : public OkCancelDialog {
public:
    Input_Location();

    forms::Ctl<forms::Label> Game_Path{this, "Game_Path"};
    forms::Ctl<forms::TextBox> GameLocation{this, "GameLocation"};
    forms::Ctl<forms::CommandButton> Browse{this, "Browse"};

protected:
    void layout(forms::Layout& l) override;

private:
    void OK_Click() override;
    void Browse_Click();
};

// Gathers the text as the Path of every pending slot (a game's name, no
// command line yet), all 63 visited.
void AssignPendingPaths(WriteBatch& batch, const std::string& path);

}  // namespace brindlemoor
