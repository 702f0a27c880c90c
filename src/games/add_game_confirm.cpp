/*
 * Builds the two last New Game windows. Each passes its static Switch to ConfirmationWindow and
 * lays out its controls with twip bounds. When Game Added is shown, the game name stored by Add
 * Game is put into its AddedGame label. Its OK stores the show-window box, closes the window, then
 * loads Executing Games. Executing Games overrides only layout(), so its OK does whatever
 * ConfirmationWindow gives it.
 */
#include "games/add_game_confirm.hpp"

#include "games/add_game.hpp"
#include "platform/pictures.hpp"
#include "ui/board.hpp"
#include "ui/dialog.hpp"
#include "ui/game_list.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

// --- Game Added ----------------------------------------------------------------

AddGameConfirm::AddGameConfirm() : ConfirmationWindow("AddGameConfirm", Switch) {}

void AddGameConfirm::layout(forms::Layout& l) {
    DialogFrame(l, "Game Added").bounds(2925, 3330, 6690, 2295);
    // The button is the OK member, so its clicks reach the OK_Click() override.
    AddOK(l, OK).toolTip("Confirm Added Game").bounds(2640, 1320, 1215, 495).tabIndex(0);
    AddShowWindowBox(l).bounds(240, 2040, 2535, 195).tabIndex(1);
    AddNameLabel(l, AddedGame).font(look::kDialogFont).bounds(1920, 120, 2655, 375).tabIndex(2);
    l.add(AddedGameMessage)
        .caption(
            "This game has been added to Brindlemoor. Please click on the button to execute the game. "
            "Click OK to continue.")
        .font(look::kDialogFont)
        .bounds(240, 720, 6135, 495)
        .tabIndex(3);
}

void AddGameConfirm::WhenShown() {
    // The stored name is read through a lambda, so the read happens only when ShowChosenGameName
    // calls it, not when WhenShown starts.
    ShowChosenGameName([] { return option::AddedGameName.read(); }, AddedGame);
}

void AddGameConfirm::OK_Click() {
    // The box is stored and this window closed before the next one is loaded.
    StoreBoxAndClose();
    form<ExecutingGamesConfirm>().load();
}

// --- Executing Games -------------------------------------------------------------

ExecutingGamesConfirm::ExecutingGamesConfirm() : ConfirmationWindow("ExecutingGamesConfirm", Switch) {}

void ExecutingGamesConfirm::layout(forms::Layout& l) {
    DialogFrame(l, "Executing Games").bounds(2595, 2940, 7215, 2535);
    AddOK(l, cmdOK).bounds(3000, 1560, 1215, 495).tabIndex(0);
    AddShowWindowBox(l).bounds(240, 2280, 2535, 315).tabIndex(1);
    l.add(lblExecutingGames)
        .caption(
            "If your game does not execute or run correctly after clicking the appropriate game button, "
            "please try running the game from a batch file.  You can create a batch file by using the "
            "Batch File Creation Utility, which is an add-on to Brindlemoor.")
        .font(look::kDialogFont)
        .bounds(1200, 360, 5535, 975)
        .tabIndex(2);
    // 480 by 480 twips is 32 by 32 pixels at 15 twips to the pixel.
    l.add(Image1).bounds(360, 840, 480, 480).picture(platform::resource::questionIcon);
}

}  // namespace brindlemoor
