/*
 * Base of every control: name, index, geometry, colours, font, focus, container and event
 * handlers. Each setter stores its value through assign and calls changed, which tells the form
 * only while active(); before that, values are stored without notice. raise calls the handler for
 * an event, also only while active, with the control's array index filled in. Hiding or disabling
 * the focused control leaves its form with no focus.
 */
#include "forms/control.hpp"

#include "forms/assign.hpp"
#include "forms/dispatch.hpp"
#include "forms/form.hpp"
#include "forms/form_instance.hpp"
#include "forms/observer.hpp"
#include "forms/tab_control.hpp"

namespace forms {

using detail::assign;

// A value outside the enum gives "Control".
std::string_view kindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::CommandButton: return "CommandButton";
    case ControlKind::Label: return "Label";
    case ControlKind::TextBox: return "TextBox";
    case ControlKind::ComboBox: return "ComboBox";
    case ControlKind::CheckBox: return "CheckBox";
    case ControlKind::Frame: return "Frame";
    case ControlKind::Image: return "Image";
    case ControlKind::Line: return "Line";
    case ControlKind::Timer: return "Timer";
    case ControlKind::ProgressBar: return "ProgressBar";
    case ControlKind::Toolbar: return "Toolbar";
    case ControlKind::ImageList: return "ImageList";
    case ControlKind::StatusBar: return "StatusBar";
    case ControlKind::Menu: return "Menu";
    case ControlKind::TabControl: return "TabControl";
    case ControlKind::DriveList: return "DriveListBox";
    case ControlKind::DirList: return "DirListBox";
    case ControlKind::FileList: return "FileListBox";
    case ControlKind::CommonDialog: return "CommonDialog";
    case ControlKind::TrayIcon: return "TrayIcon";
    }
    return "Control";
}

std::string_view eventName(Event e) {
    switch (e) {
    case Event::Click: return "Click";
    case Event::DblClick: return "DblClick";
    case Event::Change: return "Change";
    case Event::KeyPress: return "KeyPress";
    case Event::MouseMove: return "MouseMove";
    case Event::MouseUp: return "MouseUp";
    case Event::Timer: return "Timer";
    case Event::GotFocus: return "GotFocus";
    case Event::Activate: return "Activate";
    case Event::ButtonClick: return "ButtonClick";
    case Event::TrayActivate: return "TrayActivate";
    case Event::TrayMenuRequest: return "TrayMenuRequest";
    }
    return "Event";
}

Control::Control(ControlKind kind) : kind_(kind) {}
Control::~Control() = default;

std::string Control::displayName() const {
    // A control outside an array (index below 0) is named plainly; index 2 of txtDrive gives
    // "txtDrive(2)".
    if (index_ < 0) return name_;
    return name_ + "(" + std::to_string(index_) + ")";
}

// isLive asks only that the instance is not retired; active, which gates notifications, focus and
// events, asks the instance's own live().
bool Control::isLive() const { return instance_ && !instance_->retired; }
bool Control::active() const { return instance_ && instance_->live(); }

void Control::changed(std::string_view property) {
    if (active()) detail::notifyChanged(*form_, this, property);
}

void Control::setLeft(int v) {
    if (assign(left_, v)) changed("left");
}
void Control::setTop(int v) {
    if (assign(top_, v)) changed("top");
}
void Control::setWidth(int v) {
    if (assign(width_, v)) changed("width");
}
void Control::setHeight(int v) {
    if (assign(height_, v)) changed("height");
}
void Control::move(int left, int top, int width, int height) {
    // Each part is set on its own, so a move that changes all four sends four notifications, and
    // one that changes nothing sends none.
    setLeft(left);
    setTop(top);
    setWidth(width);
    setHeight(height);
}

void Control::setVisible(bool v) {
    if (!assign(visible_, v)) return;
    changed("visible");
    // A control that goes away gives up the focus; the form keeps none then,
    // as the old runtime did until the user moved it.
    if (!v && hasFocus()) setFocusTo(*form_, nullptr);
}
void Control::setEnabled(bool v) {
    if (!assign(enabled_, v)) return;
    changed("enabled");
    enabledChanged();
    if (!v && hasFocus()) setFocusTo(*form_, nullptr);
}
void Control::setTabIndex(int v) {
    if (assign(tabIndex_, v)) changed("tabIndex");
}
void Control::setTabStop(bool v) {
    if (assign(tabStop_, v)) changed("tabStop");
}
void Control::setToolTipText(std::string v) {
    if (assign(toolTip_, std::move(v))) changed("toolTipText");
}
void Control::setFont(Font f) {
    if (assign(font_, std::move(f))) changed("font");
}
void Control::setFontName(std::string name) {
    if (assign(font_.name, std::move(name))) changed("font");
}
void Control::setFontSize(double points) {
    if (assign(font_.size, points)) changed("font");
}
void Control::setFontBold(bool v) {
    if (assign(font_.bold, v)) changed("font");
}
void Control::setFontItalic(bool v) {
    if (assign(font_.italic, v)) changed("font");
}
void Control::setBackColor(Color c) {
    if (assign(backColor_, c)) changed("backColor");
}
void Control::setForeColor(Color c) {
    if (assign(foreColor_, c)) changed("foreColor");
}

void Control::setContainer(std::string name, int tab) {
    // Both are assigned before the test, so a change of tab alone is stored even when the name
    // stays the same.
    bool a = assign(container_, std::move(name));
    bool b = assign(containerTab_, tab);
    if (a || b) changed("container");
}

bool Control::canTakeFocus() const {
    if (!takesFocus() || !visible_ || !enabled_ || !instance_) return false;
    const Control* child = this;
    // Walk up the containers: each must be shown, and a tab control must be
    // showing the child's tab.
    for (int depth = 0; depth < 32 && !child->container_.empty(); ++depth) {
        // Each container is looked up by name on the same instance; a name with no control ends
        // the walk as reachable, and the cap of 32 bounds a chain that loops.
        const Control* holder = instance_->find(child->container_, -1);
        if (!holder) break;
        if (!holder->visible_ || !holder->enabled_) return false;
        // A text box on tab 1 of a tab control now showing tab 0 is refused; a containerTab of -1
        // skips this check.
        if (child->containerTab_ >= 0) {
            auto* tabs = dynamic_cast<const TabControl*>(holder);
            if (tabs && tabs->tab() != child->containerTab_) return false;
        }
        child = holder;
    }
    return true;
}

bool Control::hasFocus() const { return instance_ && instance_->focus == this; }

void Control::setFocus() {
    if (!active()) return;
    setFocusTo(*form_, this);
}

// One handler per event: a second call replaces the first.
void Control::setHandler(Event e, Handler h) { handlers_[e] = std::move(h); }
bool Control::hasHandler(Event e) const { return handlers_.count(e) != 0; }

void Control::raise(Event e) {
    EventArgs args;
    raise(e, args);
}

void Control::raise(Event e, EventArgs& args) {
    if (!active()) return;
    auto it = handlers_.find(e);
    if (it == handlers_.end()) return;
    // The index lets one handler shared by a control array tell which element fired.
    args.index = index_;
    // Copy the handler: it may rebind or retire this very control.
    Handler h = it->second;
    NestingGuard guard;
    h(args);
}

}  // namespace forms
