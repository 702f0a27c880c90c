#pragma once
// The please-wait windows of the two shell switches. Each shows itself when
// loaded; the switch that loaded it also closes it.
#include "forms/forms.hpp"
#include "ui/dialog.hpp"

namespace brindlemoor {

class RestartBrindlemoorShell : public Dialog {
public:
    RestartBrindlemoorShell();
    forms::Ctl<forms::Label> RestartLabel{this, "RestartLabel"};

protected:
    void layout(forms::Layout& l) override;
};

class RestartWindows95 : public Dialog {
public:
    RestartWindows95();
    forms::Ctl<forms::Label> RestartLabel1{this, "RestartLabel1"};

protected:
    void layout(forms::Layout& l) override;
};

}  // namespace brindlemoor
