#pragma once
// The steps every game-choosing dialog shares: its list is filled from the
// buttons on the board (names from the store), the chosen name is matched
// against the store alone, and the windows that name a game take its name
// from the buttons' captions. Each walks all 63 slots in ascending order.
#include <functional>
#include <string>

#include "forms/basic_controls.hpp"
#include "forms/ctl.hpp"
#include "forms/form.hpp"

namespace brindlemoor {

// Shows the dialog, then appends the stored Caption of every slot whose
// button is visible, unsorted and with duplicates kept; when button 1 is
// visible, slot 1's name also becomes the list's text.
void FillGameList(forms::Form& dialog, const forms::Ctl<forms::ComboBox>& list);

// Runs action(N) for every slot N whose stored Caption equals the list's
// text exactly, visible or not, lowest first; the text is read afresh for
// each slot. A dialog with a further condition passes it as alsoRequired,
// tested per slot together with the name.
void MatchGameSlots(const forms::Ctl<forms::ComboBox>& list, const std::function<void(int)>& action,
                    const std::function<bool(int)>& alsoRequired = {});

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

}  // namespace brindlemoor
