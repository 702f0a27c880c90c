/*
 * Declares a form's window and controls in code and binds their event handlers. Layout::add
 * creates a control, gives ownership to the FormInstance through adopt, and returns a Row<T> that
 * refers to the new control, so setters can be chained on it. WindowRow writes straight into the
 * instance's WindowProps. Every handler shape goes through one of the detail::bind overloads,
 * which turn it into a Handler taking EventArgs&. Menus form a tree by name: each item stores the
 * name of its parent menu.
 */
#pragma once
// Declaring a form as data: the window's properties and one row per control,
// with handlers bound to named member functions of the form.
//
//   // add_game.hpp: each control declared once, as a typed handle
//   forms::Ctl<forms::CommandButton> OK{this, "OK"};
//   forms::Ctl<forms::MenuItem> mnuFile{this, "mnuFile"}, mnuExit{this, "mnuExit"};
//
//   void AddGame::layout(forms::Layout& l) {
//       l.window().caption("Add Game").dialogBorder(forms::BorderStyle::FixedSingle)
//           .bounds(3480, 2670, 5925, 4785);
//       l.add(OK).caption("&OK").bounds(1560, 1680, 1215, 495)
//           .toolTip("Confirm").tabIndex(1).onClick(&AddGame::OK_Click);
//       auto file = l.menu(mnuFile, "&File");
//       file.item(mnuExit, "E&xit").onClick(&AddGame::mnuExit_Click);
//   }
//
// The rows take the form's handles, so a layout cannot name a control the
// form does not declare, nor give it another kind. Adding by a name string
// (add<T>("X")) is left for forms made on the spot, as tests make them.
//
// Handlers may be member functions taking nothing, EventArgs&, the control's
// index (int), the key code (int&), the mouse arguments (button, shift, x, y)
// or the toolbar button; or any callable taking nothing or EventArgs&.
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "forms/basic_controls.hpp"
#include "forms/common_dialog.hpp"
#include "forms/ctl.hpp"
#include "forms/file_lists.hpp"
#include "forms/form.hpp"
#include "forms/menu.hpp"
#include "forms/status_bar.hpp"
#include "forms/tab_control.hpp"
#include "forms/timer.hpp"
#include "forms/toolbar.hpp"
#include "forms/tray_icon.hpp"

namespace forms {

// Row is defined before Layout but keeps a reference to one, so the name must be declared first.
class Layout;

namespace detail {

// The Form is cast unchecked to F, so the form given must really be an F. The handler keeps a raw
// pointer to it and must not be called after that form is gone.
template <class F>
Handler bind(Form& form, void (F::*m)()) {
    F* f = static_cast<F*>(&form);
    return [f, m](EventArgs&) { (f->*m)(); };
}
template <class F>
Handler bind(Form& form, void (F::*m)(EventArgs&)) {
    F* f = static_cast<F*>(&form);
    return [f, m](EventArgs& a) { (f->*m)(a); };
}
// Only the event's index reaches the handler, which suits members of a control array.
template <class F>
Handler bind(Form& form, void (F::*m)(int)) {
    F* f = static_cast<F*>(&form);
    return [f, m](EventArgs& a) { (f->*m)(a.index); };
}
// keyAscii is passed by reference, so a change the handler makes stays in the EventArgs once it
// returns.
template <class F>
Handler bind(Form& form, void (F::*m)(int&)) {
    F* f = static_cast<F*>(&form);
    return [f, m](EventArgs& a) { (f->*m)(a.keyAscii); };
}
template <class F>
Handler bind(Form& form, void (F::*m)(int, int, double, double)) {
    F* f = static_cast<F*>(&form);
    return [f, m](EventArgs& a) { (f->*m)(a.button, a.shift, a.x, a.y); };
}
// a.toolbarButton is dereferenced without a check, so this shape only fits events that set that
// pointer.
template <class F>
Handler bind(Form& form, void (F::*m)(const ToolbarButton&)) {
    F* f = static_cast<F*>(&form);
    return [f, m](EventArgs& a) { (f->*m)(*a.toolbarButton); };
}
// Member function pointers are excluded so that they pick one of the overloads above. The lambda
// is mutable so that a stateful callable can change its own stored copy.
template <class Fn>
    requires std::invocable<Fn&, EventArgs&> && (!std::is_member_function_pointer_v<Fn>)
Handler bind(Form&, Fn fn) {
    return [fn = std::move(fn)](EventArgs& a) mutable { fn(a); };
}
// The event arguments are dropped, which lets a plain lambda with no parameters serve as a
// handler.
template <class Fn>
    requires std::invocable<Fn&> && (!std::is_member_function_pointer_v<Fn>)
Handler bind(Form&, Fn fn) {
    return [fn = std::move(fn)](EventArgs&) mutable { fn(); };
}

}  // namespace detail

// One control's row. Each setter exists only for the kinds that have the
// property; with() reaches anything else.
template <class T>
class Row {
public:
    // Defined after Layout, because it calls layout.form() and that needs the complete type.
    Row(Layout& layout, T& control);
    // Returns a non-const reference even from a const Row, because the row only refers to a
    // control that the instance owns.
    T& control() const { return c_; }

    Row& bounds(int left, int top, int width, int height) {
        c_.move(left, top, width, height);
        return *this;
    }
    Row& visible(bool v) {
        c_.setVisible(v);
        return *this;
    }
    Row& enabled(bool v) {
        c_.setEnabled(v);
        return *this;
    }
    Row& tabIndex(int v) {
        c_.setTabIndex(v);
        return *this;
    }
    Row& tabStop(bool v) {
        c_.setTabStop(v);
        return *this;
    }
    Row& toolTip(std::string v) {
        c_.setToolTipText(std::move(v));
        return *this;
    }
    Row& font(Font f) {
        c_.setFont(std::move(f));
        return *this;
    }
    // Builds a new Font, so any Font field other than these four keeps its default, not the
    // control's current value.
    Row& font(std::string name, double size, bool bold = false, bool italic = false) {
        Font f;
        f.name = std::move(name);
        f.size = size;
        f.bold = bold;
        f.italic = italic;
        c_.setFont(std::move(f));
        return *this;
    }
    Row& backColor(Color c) {
        c_.setBackColor(c);
        return *this;
    }
    Row& foreColor(Color c) {
        c_.setForeColor(c);
        return *this;
    }
    // Places the control in a frame, or on one tab (0-based) of a tab control.
    Row& inside(std::string container, int tab = -1) {
        c_.setContainer(std::move(container), tab);
        return *this;
    }
    // Uses only the handle's name. The tab argument works as it does in the string overload.
    template <class C>
    Row& inside(const Ctl<C>& container, int tab = -1) {
        return inside(container.name(), tab);
    }

    // Available for any control type that has a setCaption. The setters further down are limited
    // to one exact type instead.
    Row& caption(std::string v)
        requires requires(T& t) { t.setCaption(std::string{}); }
    {
        c_.setCaption(std::move(v));
        return *this;
    }
    Row& text(std::string v)
        requires requires(T& t) { t.setText(std::string{}); }
    {
        c_.setText(std::move(v));
        return *this;
    }
    Row& picture(Picture v)
        requires requires(T& t) { t.setPicture(Picture{}); }
    {
        c_.setPicture(std::move(v));
        return *this;
    }
    Row& style(ButtonStyle v)
        requires std::same_as<T, CommandButton>
    {
        c_.setStyle(v);
        return *this;
    }
    Row& alignment(Alignment v)
        requires std::same_as<T, Label>
    {
        c_.setAlignment(v);
        return *this;
    }
    Row& autoSize(bool v)
        requires std::same_as<T, Label>
    {
        c_.setAutoSize(v);
        return *this;
    }
    Row& wordWrap(bool v)
        requires std::same_as<T, Label>
    {
        c_.setWordWrap(v);
        return *this;
    }
    Row& border(ControlBorder v)
        requires requires(T& t) { t.setBorderStyle(ControlBorder::None); }
    {
        c_.setBorderStyle(v);
        return *this;
    }
    Row& stretch(bool v)
        requires std::same_as<T, Image>
    {
        c_.setStretch(v);
        return *this;
    }
    Row& value(int v)
        requires std::same_as<T, CheckBox>
    {
        c_.setValue(v);
        return *this;
    }
    // The order keeps min at or below max at every step. Example: with a current range of 0..100,
    // range(200, 300) sets max to 300 first and then min to 200. With range(10, 50), min is set
    // first.
    Row& range(double min, double max)
        requires std::same_as<T, ProgressBar>
    {
        if (min > c_.max()) {
            c_.setMax(max);
            c_.setMin(min);
        } else {
            c_.setMin(min);
            c_.setMax(max);
        }
        return *this;
    }
    Row& interval(int ms)
        requires std::same_as<T, Timer>
    {
        c_.setInterval(ms);
        return *this;
    }
    Row& pattern(const std::string& v)
        requires std::same_as<T, FileListBox>
    {
        c_.setPattern(v);
        return *this;
    }
    Row& ends(int x1, int y1, int x2, int y2)
        requires std::same_as<T, Line>
    {
        c_.setEnds(x1, y1, x2, y2);
        return *this;
    }
    Row& item(std::string v)
        requires std::same_as<T, ComboBox>
    {
        c_.addItem(std::move(v));
        return *this;
    }
    Row& trayIcon(Picture p)
        requires std::same_as<T, TrayIcon>
    {
        c_.setTrayIcon(std::move(p));
        return *this;
    }
    Row& trayTip(std::string v)
        requires std::same_as<T, TrayIcon>
    {
        c_.setTrayTip(std::move(v));
        return *this;
    }
    Row& tab(std::string caption, Picture p = {})
        requires std::same_as<T, TabControl>
    {
        c_.addTab(std::move(caption), std::move(p));
        return *this;
    }
    Row& button(std::string key, int image, std::string toolTip, std::string description)
        requires std::same_as<T, Toolbar>
    {
        c_.addButton(std::move(key), image, std::move(toolTip), std::move(description));
        return *this;
    }
    // A count of zero or less adds nothing.
    Row& separators(int count = 1)
        requires std::same_as<T, Toolbar>
    {
        for (int i = 0; i < count; ++i) c_.addSeparator();
        return *this;
    }
    Row& imageList(std::string name)
        requires std::same_as<T, Toolbar>
    {
        c_.setImageList(std::move(name));
        return *this;
    }
    Row& image(Picture p)
        requires std::same_as<T, ImageList>
    {
        c_.addImage(std::move(p));
        return *this;
    }
    // Setting a mask colour also turns on its use, so one call is enough.
    Row& maskColor(Color c)
        requires std::same_as<T, ImageList>
    {
        c_.setMaskColor(c);
        c_.setUseMaskColor(true);
        return *this;
    }
    Row& panel(PanelStyle style, int width, std::string toolTip, std::string text = {})
        requires std::same_as<T, StatusBar>
    {
        c_.addPanel(style, width, std::move(toolTip), std::move(text));
        return *this;
    }
    Row& align(Align a)
        requires requires(T& t) { t.setAlign(Align::Top); }
    {
        c_.setAlign(a);
        return *this;
    }

    // Menus: a child item of this menu, a separator, the shortcut, the check mark.
    Row<MenuItem> item(std::string name, std::string caption)
        requires std::same_as<T, MenuItem>;
    // The child gets the handle's name. Its parent is this item's name, so it nests under this
    // menu.
    Row<MenuItem> item(const Ctl<MenuItem>& handle, std::string caption)
        requires std::same_as<T, MenuItem>
    {
        return item(handle.name(), std::move(caption));
    }
    // A separator is a menu item whose caption is "-", which MenuItem::isSeparator recognises. It
    // still needs a name of its own.
    Row<MenuItem> separator(std::string name)
        requires std::same_as<T, MenuItem>
    {
        return item(std::move(name), "-");
    }
    Row& shortcut(std::string v)
        requires std::same_as<T, MenuItem>
    {
        c_.setShortcut(std::move(v));
        return *this;
    }
    Row& checked(bool v)
        requires std::same_as<T, MenuItem>
    {
        c_.setChecked(v);
        return *this;
    }

    // Calls fn with the control itself, for properties that have no setter on Row.
    template <class Fn>
    Row& with(Fn&& fn) {
        fn(c_);
        return *this;
    }

    // Binds against the row's form, so a member-function handler runs on the form that owns the
    // layout.
    template <class H>
    Row& on(Event e, H h) {
        c_.setHandler(e, detail::bind(form_, std::move(h)));
        return *this;
    }
    // Each of these only fixes the Event for on().
    template <class H> Row& onClick(H h) { return on(Event::Click, std::move(h)); }
    template <class H> Row& onDblClick(H h) { return on(Event::DblClick, std::move(h)); }
    template <class H> Row& onChange(H h) { return on(Event::Change, std::move(h)); }
    template <class H> Row& onKeyPress(H h) { return on(Event::KeyPress, std::move(h)); }
    template <class H> Row& onMouseMove(H h) { return on(Event::MouseMove, std::move(h)); }
    template <class H> Row& onMouseUp(H h) { return on(Event::MouseUp, std::move(h)); }
    template <class H> Row& onTimer(H h) { return on(Event::Timer, std::move(h)); }
    template <class H> Row& onButtonClick(H h) { return on(Event::ButtonClick, std::move(h)); }
    template <class H> Row& onTrayActivate(H h) { return on(Event::TrayActivate, std::move(h)); }
    template <class H> Row& onTrayMenuRequest(H h) { return on(Event::TrayMenuRequest, std::move(h)); }

private:
    // Used only by item(), which adds child menus through the layout.
    Layout& layout_;
    // Taken once from layout.form() in the constructor so that on() can bind handlers to it.
    Form& form_;
    // Refers to a control owned by the FormInstance, so a row is only valid while that instance
    // holds the control.
    T& c_;
};

// The window's own row.
class WindowRow {
public:
    // Keeps a reference, so the WindowProps must outlive the row.
    explicit WindowRow(WindowProps& p) : p_(p) {}
    WindowRow& caption(std::string v) {
        p_.caption = std::move(v);
        return *this;
    }
    WindowRow& border(BorderStyle v) {
        p_.borderStyle = v;
        return *this;
    }
    // A dialog's frame: this border, without minimize and maximize boxes.
    WindowRow& dialogBorder(BorderStyle v) {
        // Later calls win: a minButton(true) after dialogBorder turns the minimize box back on.
        border(v);
        p_.minButton = false;
        p_.maxButton = false;
        return *this;
    }
    WindowRow& controlBox(bool v) {
        p_.controlBox = v;
        return *this;
    }
    WindowRow& minButton(bool v) {
        p_.minButton = v;
        return *this;
    }
    WindowRow& maxButton(bool v) {
        p_.maxButton = v;
        return *this;
    }
    WindowRow& showInTaskbar(bool v) {
        p_.showInTaskbar = v;
        return *this;
    }
    WindowRow& startUp(StartUpPosition v) {
        p_.startUpPosition = v;
        return *this;
    }
    WindowRow& state(WindowState v) {
        p_.windowState = v;
        return *this;
    }
    WindowRow& bounds(int left, int top, int width, int height) {
        p_.left = left;
        p_.top = top;
        p_.width = width;
        p_.height = height;
        return *this;
    }
    // Unlike bounds(), this leaves left and top as they were.
    WindowRow& size(int width, int height) {
        p_.width = width;
        p_.height = height;
        return *this;
    }
    WindowRow& backColor(Color c) {
        p_.backColor = c;
        return *this;
    }
    WindowRow& picture(Picture v) {
        p_.picture = std::move(v);
        return *this;
    }
    WindowRow& icon(Picture v) {
        p_.icon = std::move(v);
        return *this;
    }
    // Overwrites only these four fields of the window's current font, unlike Row::font, which
    // builds a new Font.
    WindowRow& font(std::string name, double size, bool bold = false, bool italic = false) {
        p_.font.name = std::move(name);
        p_.font.size = size;
        p_.font.bold = bold;
        p_.font.italic = italic;
        return *this;
    }
    WindowRow& keyPreview(bool v) {
        p_.keyPreview = v;
        return *this;
    }

private:
    WindowProps& p_;
};

// Holds references to both the form, for binding handlers, and the instance, which owns the
// controls. Both must outlive the layout and every row it returns.
class Layout {
public:
    Layout(Form& form, FormInstance& instance) : form_(form), inst_(instance) {}

    WindowRow window();

    // An index of -1 is the default, for a control that is not an element of an array. The name
    // and index go unchanged to the instance.
    template <class T>
    Row<T> add(std::string name, int index = -1) {
        auto owned = std::make_unique<T>();
        // The reference is taken before the unique_ptr is moved away. The object itself stays
        // where it is, so ref stays valid once the instance owns it.
        T& ref = *owned;
        adopt(std::move(owned), std::move(name), index);
        return Row<T>(*this, ref);
    }

    // The row of a control the form declares: one handle, or one element of
    // a control array.
    template <class T>
    Row<T> add(const Ctl<T>& handle) {
        // Name and index both come from the handle, so the layout cannot give the control a
        // different name or array slot.
        return add<T>(handle.name(), handle.index());
    }
    template <class T>
    Row<T> add(const CtlArray<T>& array, int index) {
        // The array supplies the name, and the element is chosen by the index given.
        return add<T>(array.name(), index);
    }

    // A top-level menu of the menu bar (or, hidden, a pop-up menu).
    Row<MenuItem> menu(std::string name, std::string caption, std::string parent = {});
    // Passes no parent, so the menu is a top-level menu.
    Row<MenuItem> menu(const Ctl<MenuItem>& handle, std::string caption) {
        return menu(handle.name(), std::move(caption));
    }

    // Handlers of the form's own events.
    template <class H>
    Layout& on(Event e, H h) {
        // The handler goes to the form itself, not to a control, and is bound to that same form.
        form_.setHandler(e, detail::bind(form_, std::move(h)));
        return *this;
    }

    Form& form() const { return form_; }

private:
    void adopt(std::unique_ptr<Control> c, std::string name, int index);
    Form& form_;
    FormInstance& inst_;
};

// form_ is cached here from the layout, so on() does not have to go back through layout_.
template <class T>
Row<T>::Row(Layout& layout, T& control) : layout_(layout), form_(layout.form()), c_(control) {}

// Defined after Layout, because it calls layout_.menu and that needs the complete type. Example:
// an item added under mnuFile gets "mnuFile" as its parent.
template <class T>
Row<MenuItem> Row<T>::item(std::string name, std::string caption)
    requires std::same_as<T, MenuItem>
{
    return layout_.menu(std::move(name), std::move(caption), c_.name());
}

}  // namespace forms
