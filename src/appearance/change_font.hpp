#pragma once
// Change Font: the games on the board by name; OK asks, through the window's
// own font dialog, for one font per slot that holds the chosen name, puts its
// bold, italic, face and size on the slot's button and stores them. A cancel
// ends the walk quietly, the slots done before it kept; every way out closes
// the window.
#include <string>

#include "forms/forms.hpp"

namespace brindlemoor {

class Change_Font : public forms::Form {
public:
    Change_Font();

    forms::Ctl<forms::CommandButton> OK{this, "OK"};
    forms::Ctl<forms::CommandButton> Cancel{this, "Cancel"};
    forms::Ctl<forms::Label> FontLabel{this, "FontLabel"};
    forms::Ctl<forms::ComboBox> GameFontResponse{this, "GameFontResponse"};
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;

private:
    void OK_Click();
    void Cancel_Click();
    void ChangeSlotFont(int slot);
};

// A point size as the store keeps it: the single-precision value in its
// shortest text of at most seven significant digits, "." before a fraction
// ("8", "9.75").
std::string StoredFontSizeText(double size);

}  // namespace brindlemoor
