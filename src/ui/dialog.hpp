#pragma once
// The plain dialog shapes. A Dialog shows itself when loaded, so opening it
// is loading it, and its Cancel closes it with nothing changed. An
// OkCancelDialog adds the two buttons every asking dialog has: OK takes the
// dialog's step (OK_Click), Cancel closes it. A dialog's layout places the
// buttons with AddOK and AddCancel, which give them caption, tooltip and
// handler.
#include <string>

#include "forms/forms.hpp"

namespace brindlemoor {

// The window row of most of the launcher's windows: the caption, a fixed
// single border without minimize and maximize boxes, the program's icon.
forms::WindowRow DialogFrame(forms::Layout& l, std::string caption);

// The row of a label that shows a name (a game, a file, a folder): the text
// centred on white in a single border. The caller places it.
forms::Row<forms::Label> AddNameLabel(forms::Layout& l, const forms::Ctl<forms::Label>& label);

class Dialog : public forms::Form {
protected:
    using forms::Form::Form;
    void onLoad() override { show(); }
    void Cancel_Click() { unload(); }
};

class OkCancelDialog : public Dialog {
public:
    forms::Ctl<forms::CommandButton> OK{this, "OK"};
    forms::Ctl<forms::CommandButton> Cancel{this, "Cancel"};

protected:
    using Dialog::Dialog;
    virtual void OK_Click() = 0;

    forms::Row<forms::CommandButton> AddOK(forms::Layout& l, std::string toolTip) {
        return l.add(OK).caption("&OK").toolTip(std::move(toolTip)).onClick([this] { OK_Click(); });
    }
    forms::Row<forms::CommandButton> AddCancel(forms::Layout& l, std::string toolTip = "Back to Brindlemoor") {
        return l.add(Cancel).caption("&Cancel").toolTip(std::move(toolTip)).onClick([this] { Cancel_Click(); });
    }
};

}  // namespace brindlemoor
