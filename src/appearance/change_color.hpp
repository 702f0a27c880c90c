#pragma once
// The colour dialog: two tabs, one for the board (a picture behind it, or a
// colour) and one for the buttons of a game chosen by name. A choice button
// asks through the window's own common dialog and records which action is
// now pending (in the store, so it outlasts the window); what was chosen
// waits in the common dialog. Apply carries the pending action out on the
// main window and in the store; OK carries out a choice of this opening that
// Apply has not, then closes and clears the pending action.
#include <functional>
#include <optional>
#include <string>

#include "forms/forms.hpp"
#include "store/stored_option.hpp"

namespace brindlemoor {

class PictureLoadFailed;
class WriteBatch;

// The action a choice left for Apply, stored as its number.
enum class PendingColor { Nothing, WindowPicture, WindowColor, ButtonColor, RemovePicture };

namespace stored {
using PendingColorChoice = Choice<PendingColor, 5>;
}  // namespace stored

namespace option {
// Nothing when none was ever recorded; text that names no action does
// nothing either.
inline constexpr TypedOption<stored::PendingColorChoice> PendingColorAction{"BackgroundColor", "Image/Color", "0"};
// Each choice button's record that it was pressed: the number of the action
// it leaves, kept as the dialog always kept it.
inline constexpr TypedOption<stored::PendingColorChoice> AddImageRecord{"AddImage", "Picture"};
inline constexpr TypedOption<stored::PendingColorChoice> WindowColorRecord{"ChangeColor", "Brindlemoor"};
inline constexpr TypedOption<stored::PendingColorChoice> ButtonColorRecord{"ChangeColor", "GameButtons"};
}  // namespace option

class BrindlemoorGameButtonChangeColor : public forms::Form {
public:
    BrindlemoorGameButtonChangeColor();

    forms::Ctl<forms::TabControl> SSTab1{this, "SSTab1"};
    // "Brindlemoor Color"
    forms::Ctl<forms::Label> TressickColorLabel{this, "TressickColorLabel"};
    forms::Ctl<forms::CommandButton> AddImage{this, "AddImage"};
    forms::Ctl<forms::CommandButton> RemoveImage{this, "RemoveImage"};
    forms::Ctl<forms::CommandButton> ChngeColor{this, "ChngeColor"};
    // "Game Button Color"
    forms::Ctl<forms::Label> ChangeColorLabel{this, "ChangeColorLabel"};
    forms::Ctl<forms::ComboBox> GameColorResponse{this, "GameColorResponse"};
    forms::Ctl<forms::CommandButton> ChangeColor{this, "ChangeColor"};
    // Below the tabs
    forms::Ctl<forms::CommandButton> OK{this, "OK"};
    forms::Ctl<forms::CommandButton> Cancel{this, "Cancel"};
    forms::Ctl<forms::CommandButton> Apply{this, "Apply"};
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;

private:
    // The choices (change_color.cpp).
    void AddImage_Click();
    void ChngeColor_Click();
    void ChangeColor_Click();
    void RemoveImage_Click();
    void Cancel_Click();
    // The button's record is written first (the action's number); then the
    // dialog is asked under the error trap. Completed, the choice becomes the
    // pending action and Apply is offered; cancelled or failed, Apply is
    // withdrawn and the pending action stays what it was.
    void Choose(const TypedOption<stored::PendingColorChoice>& record, PendingColor pending,
                const std::function<void()>& ask);
    void ChoiceMade(PendingColor pending);

    // Carrying the choice out (change_color_apply.cpp).
    void Apply_Click();
    void OK_Click();
    // The stored pending action: its writes gathered into the batch, and
    // returned, what the main window is to show once the batch is stored.
    // Throws PictureLoadFailed, gathering nothing, when the chosen picture
    // does not load.
    std::function<void()> CarryOut(std::optional<PendingColor> pending, WriteBatch& batch);

    // A choice completed in this opening that neither Apply nor OK has
    // carried out yet.
    bool unapplied_ = false;
};

}  // namespace brindlemoor
