#pragma once
// The user's gestures, as the renderer (and tests) hand them to the model.
// Each is one event: it goes through forms::dispatch, so an error in its
// handlers is reported and the program goes on. Gestures on a form that is
// not shown, or on a control that is hidden or disabled, do nothing: the
// user cannot reach such a control. The exceptions come to forms that are
// loaded but hidden: items of a pop-up menu (under a hidden top-level
// menu), tray events and timer ticks. Names are the controls' names, with
// the index for a member of a control array; a name the loaded form does
// not have throws std::invalid_argument. Where the caller holds a control's
// handle, it passes that instead of a name.
#include <string>

#include "forms/ctl.hpp"

namespace forms {

class Form;

namespace gesture {

// A click: command button, label, frame, image (Click); check box (its value
// toggles, which raises Click); menu item (Click; nothing for a separator,
// a hidden or disabled item or one under a hidden or disabled menu).
void click(Form& f, const std::string& name, int index = -1);
void clickMenu(Form& f, const std::string& name, int index = -1);
// A menu shortcut ("Ctrl+C", "F1") typed while the form is active: the
// same as choosing the item that carries it, if that item can be chosen.
void shortcut(Form& f, const std::string& keys);
void clickToolbarButton(Form& f, const std::string& toolbar, int buttonIndex);
// The button whose key is `key`; an unknown key throws std::invalid_argument.
void clickToolbarButton(Form& f, const std::string& toolbar, const std::string& key);
void selectTab(Form& f, const std::string& tabControl, int tab);
void doubleClick(Form& f, const std::string& name, int index = -1);

// Typing: the text box's or combo box's text becomes text (Change).
void changeText(Form& f, const std::string& name, const std::string& text, int index = -1);
void setCheck(Form& f, const std::string& name, int value, int index = -1);

// Lists. A combo box takes the item as its text and raises Click; a drive
// list chooses that drive (Change, not-ready drives included); a directory
// or file list highlights the entry (Click).
void selectListItem(Form& f, const std::string& name, int listIndex, int index = -1);
// Directory list: the entry becomes the path (Change). File list: the entry
// is selected (Click) and then DblClick.
void doubleClickListItem(Form& f, const std::string& name, int listIndex, int index = -1);

// A typed character. It goes to the form first when it has key preview (a
// handler may swallow it by setting the key to 0), then to the focused
// control, or to the form itself when no control has the focus. Returns the
// key as the handlers left it: 0 when one swallowed it (the renderer then
// does not type it).
int keyPress(Form& f, int keyAscii);
// The focus moves to a control (the user tabbed or clicked into it).
void focus(Form& f, const std::string& name, int index = -1);

// Mouse over the bare form (name empty) or over a control; x, y in twips.
void mouseMove(Form& f, const std::string& name, double x, double y, int button = 0, int shift = 0, int index = -1);
void mouseUp(Form& f, const std::string& name, int button, double x, double y, int shift = 0, int index = -1);

// The title bar's close box: unloads the form (its unload step runs).
void closeBox(Form& f);
// The window system made the form the active window.
void activate(Form& f);
// The user maximised, restored or minimised the form's window through the
// window manager: the form's WindowState reads it from then on.
void windowState(Form& f, WindowState state);

// The tray icon of a tray control.
void trayActivate(Form& f, const std::string& trayControl);
void trayMenuRequest(Form& f, const std::string& trayControl);

// One tick of a timer (for runtimes that keep their own timers; others call
// forms::fireDueTimers).
void timerTick(Form& f, const std::string& timer, int index = -1);

// The same gestures on a control's handle.
template <class T>
void click(const Ctl<T>& c) {
    click(c.form(), c.name(), c.index());
}
template <class T>
void clickMenu(const Ctl<T>& c) {
    clickMenu(c.form(), c.name(), c.index());
}
template <class T>
void doubleClick(const Ctl<T>& c) {
    doubleClick(c.form(), c.name(), c.index());
}
template <class T>
void changeText(const Ctl<T>& c, const std::string& text) {
    changeText(c.form(), c.name(), text, c.index());
}
template <class T>
void setCheck(const Ctl<T>& c, int value) {
    setCheck(c.form(), c.name(), value, c.index());
}
template <class T>
void selectListItem(const Ctl<T>& c, int listIndex) {
    selectListItem(c.form(), c.name(), listIndex, c.index());
}
template <class T>
void doubleClickListItem(const Ctl<T>& c, int listIndex) {
    doubleClickListItem(c.form(), c.name(), listIndex, c.index());
}
template <class T>
void focus(const Ctl<T>& c) {
    focus(c.form(), c.name(), c.index());
}
template <class T>
void selectTab(const Ctl<T>& c, int tab) {
    selectTab(c.form(), c.name(), tab);
}
template <class T>
void clickToolbarButton(const Ctl<T>& c, const std::string& key) {
    clickToolbarButton(c.form(), c.name(), key);
}
template <class T>
void trayActivate(const Ctl<T>& c) {
    trayActivate(c.form(), c.name());
}
template <class T>
void trayMenuRequest(const Ctl<T>& c) {
    trayMenuRequest(c.form(), c.name());
}

}  // namespace gesture
}  // namespace forms
