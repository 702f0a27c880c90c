#pragma once
// The about box: the program's name and version, one line on what it does,
// and its logo. Opened by loading it; OK or the close box closes it.
#include "forms/forms.hpp"
#include "ui/dialog.hpp"

namespace brindlemoor {

class About_Box : public Dialog {
public:
    About_Box();

    forms::Ctl<forms::Label> About_Box_Title{this, "About_Box_Title"};
    forms::Ctl<forms::Label> lblNotice{this, "lblNotice"};
    forms::Ctl<forms::Label> lblCredit{this, "lblCredit"};
    forms::Ctl<forms::Label> Application_Description{this, "Application_Description"};
    forms::Ctl<forms::Image> Image1{this, "Image1"};
    forms::Ctl<forms::Line> Line1{this, "Line1"};
    forms::Ctl<forms::CommandButton> OK{this, "OK"};

protected:
    void layout(forms::Layout& l) override;

private:
    void OK_Click();
};

}  // namespace brindlemoor
