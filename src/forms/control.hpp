#pragma once
// The base of every control: name, place, common properties, handlers.
//
// A control belongs to one instance of its form. Code reaches it through the
// form (forms::Ctl, Form::control), never through a saved pointer: after an
// unload the instance is retired, and a retired control neither notifies the
// view nor raises events.
#include <map>
#include <string>
#include <string_view>

#include "forms/events.hpp"
#include "forms/types.hpp"

namespace forms {

class Form;
struct FormInstance;

enum class ControlKind {
    CommandButton,
    Label,
    TextBox,
    ComboBox,
    CheckBox,
    Frame,
    Image,
    Line,
    Timer,
    ProgressBar,
    Toolbar,
    ImageList,
    StatusBar,
    Menu,
    TabControl,
    DriveList,
    DirList,
    FileList,
    CommonDialog,
    TrayIcon,
};

std::string_view kindName(ControlKind kind);

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }           // -1 when not in a control array
    std::string displayName() const;               // "OK", "Command(7)"
    Form& form() const { return *form_; }

    // Place and size in twips, relative to the container (form, frame or tab control).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void move(int left, int top, int width, int height);

    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);

    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int v);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool v);

    const std::string& toolTipText() const { return toolTip_; }
    void setToolTipText(std::string v);

    const Font& font() const { return font_; }
    void setFont(Font f);
    void setFontName(std::string name);
    void setFontSize(double points);
    void setFontBold(bool v);
    void setFontItalic(bool v);

    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);

    // The control that holds this one (a frame or a tab control; empty for the
    // form itself) and, on a tab control, the tab (0-based) it belongs to.
    const std::string& container() const { return container_; }
    int containerTab() const { return containerTab_; }
    void setContainer(std::string name, int tab = -1);

    // Whether this kind of control can hold the focus at all.
    virtual bool takesFocus() const { return false; }
    // Whether it can take the focus now: visible, enabled, and on a shown
    // container (a frame that is visible, the tab control's current tab).
    bool canTakeFocus() const;
    bool hasFocus() const;
    void setFocus();

    void setHandler(Event e, Handler h);
    bool hasHandler(Event e) const;
    // Runs the handler of e, if any, as part of the current event: an error it
    // throws goes to the caller. Nothing runs for a retired control.
    void raise(Event e);
    void raise(Event e, EventArgs& args);  // the handler may change args (keyAscii)

    // False once the control's form instance has been retired by an unload.
    bool isLive() const;

protected:
    explicit Control(ControlKind kind);
    // Tells the observers that a property changed (not while the layout builds).
    void changed(std::string_view property);
    // Whether events and notifications are live (not building, not retired).
    bool active() const;
    // Called once when the instance is retired (timers stop, tray icons go).
    virtual void retired() {}
    // Called once when the instance is complete, before the load step.
    virtual void started() {}
    // Called after Enabled changed.
    virtual void enabledChanged() {}

private:
    friend struct FormInstance;
    ControlKind kind_;
    std::string name_;
    int index_ = -1;
    Form* form_ = nullptr;
    FormInstance* instance_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    std::string toolTip_;
    Font font_;
    Color backColor_ = syscolor::buttonFace;
    Color foreColor_ = syscolor::buttonText;
    std::string container_;
    int containerTab_ = -1;
    std::map<Event, Handler> handlers_;
};

}  // namespace forms
