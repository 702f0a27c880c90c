#pragma once
// The last windows of New Game: "Game Added" names the new game, and its OK
// brings the notice on games that will not run from their button. Both are
// confirmation windows that the user can switch off.
#include "ui/confirmation_window.hpp"

namespace brindlemoor {

class AddGameConfirm : public ConfirmationWindow {
public:
    AddGameConfirm();
    static inline const ConfirmationSwitch Switch{
        .place = 1, .menuItem = "mnuAddGameConfirmation", .caption = "Add Game", .section = "AddGameConfirm"};

    forms::Ctl<forms::Label> AddedGame{this, "AddedGame"};
    forms::Ctl<forms::Label> AddedGameMessage{this, "AddedGameMessage"};
    forms::Ctl<forms::CommandButton> OK{this, "OK"};

protected:
    void layout(forms::Layout& l) override;
    void WhenShown() override;

private:
    void OK_Click() override;
};

class ExecutingGamesConfirm : public ConfirmationWindow {
public:
    ExecutingGamesConfirm();
    static inline const ConfirmationSwitch Switch{.place = 5,
                                                  .menuItem = "mnuExecutingGamesConfirmation",
                                                  .caption = "Executing Games",
                                                  .section = "ExecutingGamesConfirm"};

    forms::Ctl<forms::Label> lblExecutingGames{this, "lblExecutingGames"};
    forms::Ctl<forms::Image> Image1{this, "Image1"};
    forms::Ctl<forms::CommandButton> cmdOK{this, "cmdOK"};

protected:
    void layout(forms::Layout& l) override;
};

}  // namespace brindlemoor
