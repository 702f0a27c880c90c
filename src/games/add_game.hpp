#pragma once
// New Game's first window: the game's name, given to the lowest free slot,
// whose button then shows it on the board. The location comes next
// (Input_Location).
#include <optional>
#include <string>

#include "forms/forms.hpp"
#include "store/stored_option.hpp"
#include "ui/dialog.hpp"

namespace brindlemoor {

namespace option {
// The name last typed into Add Game, which Game Added shows.
inline constexpr StoredOption AddedGameName{"GameName", "Response"};
}  // namespace option

class AddGame : public OkCancelDialog {
public:
    AddGame();

    forms::Ctl<forms::Label> GName{this, "GName"};
    forms::Ctl<forms::TextBox> GameResponse{this, "GameResponse"};

protected:
    void layout(forms::Layout& l) override;

private:
    void OK_Click() override;
};

// The lowest free slot for a game of this name, if any. Slot 1 is judged by
// the store; slots 2 to 63 must be free both on their button and in the
// store, so a button that merely shows its placeholder never gets a stored
// game overwritten. An absent Caption reads as the name itself.
std::optional<int> FindFreeSlot(const std::string& name);

// Brings buttons first to 63 into line with the store: caption (an absent
// Caption reads as the name), bold, and shown unless the caption is the
// slot's placeholder.
void RefreshButtonsFrom(int first, const std::string& name);

}  // namespace brindlemoor
