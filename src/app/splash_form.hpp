#pragma once
// The splash window shown while the program starts. A key press or a click
// on its frame closes it early; the board still waits its full time.
#include "forms/forms.hpp"

namespace brindlemoor {

class Splash_Form : public forms::Form {
public:
    Splash_Form();

    forms::Ctl<forms::Frame> Frame1{this, "Frame1"};
    forms::Ctl<forms::Image> imgLogo{this, "imgLogo"};
    forms::Ctl<forms::Label> lblProductName{this, "lblProductName"};
    forms::Ctl<forms::Label> lblPlatform{this, "lblPlatform"};
    forms::Ctl<forms::Label> lblVersion{this, "lblVersion"};
    forms::Ctl<forms::Label> lblNotice{this, "lblNotice"};
    forms::Ctl<forms::Label> lblMaker{this, "lblMaker"};
    forms::Ctl<forms::Label> lblWarning{this, "lblWarning"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;

private:
    void Form_KeyPress(int& keyAscii);
    void Frame1_Click();
};

}  // namespace brindlemoor
