/*
 * Lays out the "Apply Changes" reminder from the shared dialog parts: a frame, a message label, an
 * icon, OK and the box for showing the window again. ConfirmationWindow, given Switch, does the
 * rest.
 */
#include "appearance/apply_message.hpp"

#include "platform/pictures.hpp"
#include "ui/dialog.hpp"
#include "ui/look.hpp"

namespace brindlemoor {

ApplyMessage::ApplyMessage() : ConfirmationWindow("ApplyMessage", Switch) {}

void ApplyMessage::layout(forms::Layout& l) {
    DialogFrame(l, "Apply Changes").bounds(2595, 3750, 7485, 1665);
    l.add(ApplyLabel)
        .caption("Please click Apply after each setting to allow changes to take effect")
        .font(look::kDialogFont)
        .bounds(1080, 240, 6015, 375)
        .tabIndex(0);
    l.add(Image1).picture(platform::resource::applyReminderIcon).bounds(240, 480, 480, 480);
    AddOK(l, OK).toolTip("Confirm Apply Changes").bounds(3360, 720, 1215, 495).tabIndex(1);
    AddShowWindowBox(l).bounds(240, 1440, 2535, 195).tabIndex(2);
}

}  // namespace brindlemoor
