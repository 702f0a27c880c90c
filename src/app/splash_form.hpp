#pragma once
// The splash window shown while the program starts. A key press or a click
// on its frame closes it early; the board still waits its full time.
#include "forms/forms.hpp"

namespace brindlemoor {

class Splash_Form : public forms::Form {
public:
    Splash_Form();

    forms::Ctl<forms::Label> lblProductName{this, "lblProductName"};
    forms::Ctl<forms::Label> lblVersion{this, "lblVersion"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;

private:
    void Form_KeyPress(int& keyAscii);
    void Frame1_Click();
};

}  // namespace brindlemoor
