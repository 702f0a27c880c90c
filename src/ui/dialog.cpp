/*
 * Builds the two row shapes the dialogs share: the window row with caption, fixed single border
 * and program icon, and the white, centred, bordered name label.
 */
#include "ui/dialog.hpp"

#include "platform/pictures.hpp"
#include "ui/look.hpp"

namespace brindlemoor {

forms::WindowRow DialogFrame(forms::Layout& l, std::string caption) {
    return l.window()
        .caption(std::move(caption))
        .dialogBorder(forms::BorderStyle::FixedSingle)
        .icon(platform::resource::programIcon);
}

forms::Row<forms::Label> AddNameLabel(forms::Layout& l, const forms::Ctl<forms::Label>& label) {
    return l.add(label)
        .backColor(look::kWhite)
        .alignment(forms::Alignment::Center)
        .border(forms::ControlBorder::FixedSingle);
}

}  // namespace brindlemoor
