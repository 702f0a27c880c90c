#pragma once
// The steps every game-choosing dialog shares: its list is filled from the
// buttons on the board (names from the store), the chosen name is matched
// against the store alone, and the windows that name a game take its name
// from the buttons' captions. Each walks all 63 slots in ascending order.
#include <functional>
#include <string>
#include <vector>

#include "forms/basic_controls.hpp"
#include "forms/ctl.hpp"
#include "forms/form.hpp"
#include "forms/layout.hpp"
#include "ui/dialog.hpp"
#include "ui/look.hpp"

namespace brindlemoor {

// Appends the stored Caption of every slot whose button is visible,
// unsorted and with duplicates kept (when button 1 is visible, slot 1's name
// also becomes the list's text), then shows the dialog: it opens whole or,
// should the store not be read, not at all (it is unloaded again and the
// error goes on).
void FillGameList(forms::Form& dialog, const forms::Ctl<forms::ComboBox>& list);

// Runs action(N) for every slot N whose stored Caption equals the list's
// text exactly, visible or not, lowest first; the text is read afresh for
// each slot. A dialog with a further condition passes it as alsoRequired,
// tested per slot together with the name.
void MatchGameSlots(const forms::Ctl<forms::ComboBox>& list, const std::function<void(int)>& action,
                    const std::function<bool(int)>& alsoRequired = {});

// The slots MatchGameSlots acts on, lowest first: for a change stored for
// all of them in one write before any button shows it.
std::vector<int> ChosenSlots(const forms::Ctl<forms::ComboBox>& list);

// True when some slot holds a game (its slot is not free) whose stored
// Caption equals the name exactly.
bool GameOnBoardNamed(const std::string& name);
// Says, in a box titled with the dialog's caption, that no game of that
// name is on the board: OK, exclamation icon.
void SayNoGameNamed(forms::Form& dialog, const std::string& name);

// Puts into the label the stored Caption of the highest slot whose button's
// caption equals the chosen name (read afresh for each slot) and is not the
// slot's placeholder. Without a match the label keeps its text.
void ShowChosenGameName(const std::function<std::string()>& chosenName, const forms::Ctl<forms::Label>& label);

// The same with no chosen name: every button that carries a game's name
// matches, so the label ends with the highest such slot's stored Caption.
void ShowLastGameName(const forms::Ctl<forms::Label>& label);

// The shape of the dialogs that act on one game's buttons (Load Picture,
// Remove Picture, Change Font): a question, the list of the games on the
// board, OK and Cancel. Loading it shows it and fills the list; its OK walks
// the slots that bear the chosen name. The derived dialog gives the two
// controls their names (once, to the constructor), places them, and gives
// the step.
class GameListDialog : public OkCancelDialog {
public:
    forms::Ctl<forms::Label> Question;
    forms::Ctl<forms::ComboBox> GameList;

protected:
    GameListDialog(std::string name, std::string questionName, std::string listName)
        : OkCancelDialog(std::move(name)),
          Question(this, std::move(questionName)),
          GameList(this, std::move(listName)) {}

    forms::Row<forms::Label> AddQuestion(forms::Layout& l, std::string text) {
        return l.add(Question).caption(std::move(text)).font(look::kDialogFont);
    }
    forms::Row<forms::ComboBox> AddGameList(forms::Layout& l) { return l.add(GameList).font(look::kDialogFont); }
    void onLoad() override { FillGameList(*this, GameList); }
    // step(N) for every slot that bears the chosen name (MatchGameSlots).
    void ForEachChosenSlot(const std::function<void(int)>& step) { MatchGameSlots(GameList, step); }
    std::vector<int> ChosenSlots() const { return brindlemoor::ChosenSlots(GameList); }
};

}  // namespace brindlemoor
