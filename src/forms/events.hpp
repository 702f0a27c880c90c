#pragma once
// Events of forms and controls, and the one handler shape they are stored in.
#include <functional>
#include <string_view>

namespace forms {

class ToolbarButton;

enum class Event {
    Click,
    DblClick,
    Change,
    KeyPress,
    MouseMove,
    MouseUp,
    Timer,
    GotFocus,
    Activate,
    ButtonClick,      // toolbar: args.button is the clicked button
    TrayActivate,
    TrayMenuRequest,
};

std::string_view eventName(Event e);

// Everything any handler may be given. KeyPress handlers may set keyAscii to
// 0 to swallow the key (a form with key preview sees it first).
struct EventArgs {
    int index = -1;              // the control's index in its array, -1 when not in one
    int keyAscii = 0;
    int button = 0;              // mouse button (forms::mouse) pressed or released
    int shift = 0;               // forms::shiftkey bits
    double x = 0;                // pointer position in twips, relative to the control
    double y = 0;
    int previousTab = -1;        // tab control Click: the tab shown before
    const ToolbarButton* toolbarButton = nullptr;
};

using Handler = std::function<void(EventArgs&)>;

}  // namespace forms
