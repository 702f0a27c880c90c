#include "ui/dialog.hpp"

#include "platform/pictures.hpp"

namespace brindlemoor {

forms::WindowRow DialogFrame(forms::Layout& l, std::string caption) {
    return l.window()
        .caption(std::move(caption))
        .dialogBorder(forms::BorderStyle::FixedSingle)
        .icon(platform::resource::programIcon);
}

}  // namespace brindlemoor
