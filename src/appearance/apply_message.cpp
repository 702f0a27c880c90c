#include "appearance/apply_message.hpp"

#include "app/brindlemoor.hpp"
#include "platform/pictures.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

ApplyMessage::ApplyMessage() : ConfirmationWindow("ApplyMessage", {"ApplyConfirm"}) {}

void ApplyMessage::layout(forms::Layout& l) {
    l.window()
        .caption("Apply Changes")
        .dialogBorder(forms::BorderStyle::FixedSingle)
        .icon(platform::resource::programIcon)
        .bounds(2595, 3750, 7485, 1665);
    l.add<forms::Label>("ApplyLabel")
        .caption("Please click Apply after each setting to allow changes to take effect")
        .font("MS Sans Serif", 9.75).bounds(1080, 240, 6015, 375).tabIndex(0);
    l.add<forms::Image>("Image1").picture(platform::resource::applyReminderIcon).bounds(240, 480, 480, 480);
    l.add<forms::CommandButton>("OK").caption("&OK").toolTip("Confirm Apply Changes")
        .bounds(3360, 720, 1215, 495).tabIndex(1).onClick(&ApplyMessage::OK_Click);
    AddShowWindowBox(l).bounds(240, 1440, 2535, 195).tabIndex(2);
}

void ApplyMessage::OK_Click() { StoreBoxAndClose(); }

forms::MenuItem& ApplyMessage::menuItem() { return *form<Brindlemoor>().mnuApplyConfirmation; }

}  // namespace brindlemoor
