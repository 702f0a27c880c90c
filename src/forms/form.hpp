#pragma once
// A form: one object for the whole run, and while it is loaded one instance
// (its controls and window properties with their state).
//
// load() does nothing when loaded; otherwise it creates a fresh instance from
// layout(), counts the form as loaded, then runs onLoad() and tells the
// observers that it has ended (formReady). A nested load of
// a form that is still loading does nothing. unload() does nothing when not
// loaded; otherwise it runs onUnload() (which may cancel) and retires the
// instance; retired instances are destroyed only when control returns to the
// outermost event, so a handler may unload its own form and go on. Members
// of the Form subclass are the form's own variables and survive an unload.
//
// Load on touch: every accessor of a control or window property loads the
// form first when it is not loaded (running its load step).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/control.hpp"
#include "forms/events.hpp"
#include "forms/types.hpp"

namespace forms {

class Layout;
class MenuItem;

enum class BorderStyle {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5,
};
enum class StartUpPosition { Manual = 0, CenterOwner = 1, CenterScreen = 2, WindowsDefault = 3 };
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// The window's properties. Left and top place the window on the screen;
// width and height are those of the client area; all in twips.
struct WindowProps {
    std::string caption;
    BorderStyle borderStyle = BorderStyle::Sizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool showInTaskbar = true;
    StartUpPosition startUpPosition = StartUpPosition::Manual;
    WindowState windowState = WindowState::Normal;
    int left = 0;
    int top = 0;
    int width = 4800;
    int height = 3600;
    Color backColor = syscolor::buttonFace;
    Picture picture;          // drawn at the client area's top-left corner
    Picture icon;
    Font font;
    bool keyPreview = false;  // the form sees key presses before its controls
};

class Form {
public:
    explicit Form(std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }

    // Life cycle.
    void load();
    void unload();
    void show();
    void hide();
    bool visible();             // loads on touch; a fresh form reads hidden
    void setVisible(bool v);
    bool isLoaded() const { return instance_ != nullptr; }   // never loads
    bool isLoading() const;
    bool isShown() const;                                     // never loads

    // Window properties (load on touch).
    const WindowProps& props();
    std::string caption() { return props().caption; }
    void setCaption(std::string v);
    Color backColor() { return props().backColor; }
    void setBackColor(Color c);
    Picture picture() { return props().picture; }
    void setPicture(Picture p);
    Picture icon() { return props().icon; }
    void setIcon(Picture p);
    WindowState windowState() { return props().windowState; }
    void setWindowState(WindowState s);
    void move(int left, int top, int width, int height);
    bool keyPreview() { return props().keyPreview; }
    void setKeyPreview(bool v);
    // The window's handle: a number unique to the current instance.
    std::int32_t hWnd();
    // Makes the shown window the active one (see activateForm).
    void setFocus();

    // Controls of the current instance (load on touch). Throws
    // std::out_of_range when there is no such control, std::logic_error when
    // it is of another kind.
    Control& control(std::string_view name, int index = -1);
    template <class T>
    T& control(std::string_view name, int index = -1) {
        Control& c = control(name, index);
        T* t = dynamic_cast<T*>(&c);
        if (!t) throwWrongKind(c);
        return *t;
    }

    // For the renderer and tests: these never load.
    Control* findControl(std::string_view name, int index = -1) const;
    std::vector<Control*> controls() const;    // creation (z) order; empty when not loaded
    std::vector<MenuItem*> menuItems(std::string_view parentMenu) const;  // "" = the menu bar's
    Control* activeControl() const;
    const WindowProps* currentProps() const;   // null when not loaded

    // Pops up one of this form's menus (usually a hidden top-level one) at
    // the pointer; the item chosen raises its Click. Loads on touch.
    void popupMenu(std::string_view menuName);

    // Handlers of the form's own events (KeyPress, MouseMove, MouseUp,
    // GotFocus, Activate, Click), normally bound in layout().
    void setHandler(Event e, Handler h);
    bool hasHandler(Event e) const;
    void raise(Event e);
    void raise(Event e, EventArgs& args);  // the handler may change args (keyAscii)

protected:
    // Declares the window and its controls; runs at every load.
    virtual void layout(Layout& l) = 0;
    // The load step, run after the fresh instance is in place.
    virtual void onLoad() {}
    // The unload step; a nonzero cancel keeps the form loaded.
    virtual void onUnload(int& cancel) { (void)cancel; }
    // Pictures decoded apart have been judged since (see picturesJudged).
    virtual void onPicturesJudged() {}

private:
    friend class Control;
    friend struct FormInstance;
    friend class Layout;
    friend void activateForm(Form&);
    friend void setFocusTo(Form&, Control*);
    friend void picturesJudged();
    FormInstance& instance();   // loads on touch
    void notify(Control* c, std::string_view property);
    [[noreturn]] static void throwWrongKind(const Control& c);
    void focusFirst();

    std::string name_;
    std::unique_ptr<FormInstance> instance_;
};

// The form that has the focus, if any (never loads).
Form* activeForm();
// Makes the form the active window: Activate, then the focus goes to the
// control that had it, else to the first control in tab order that can take
// it; when none can, the form itself gets GotFocus. Nothing when it is
// already active or not shown.
void activateForm(Form& f);
// Moves the focus to a control of a loaded form (nullptr: the form itself).
void setFocusTo(Form& f, Control* c);

// Every Form object that exists, in order of construction.
std::vector<Form*> allForms();

// Pictures decoded apart (platform::glancePicture) have been judged: each
// loaded form's onPicturesJudged runs, as one event. The renderer calls it
// on its own thread whenever the decoders say so.
void picturesJudged();

// When the active form went away (hidden or unloaded), the most recently
// active form that is still shown becomes active, as the window system
// would do once the current event is over. The outermost dispatch and the
// runtimes' event handling call this.
void settleActivation();

}  // namespace forms
