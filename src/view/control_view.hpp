#pragma once
// One control's widget: made with its form's window, then brought in line
// with the control's whole state once a load step has run and each time one
// of its properties changes after. A view holds the control's name, never a
// pointer to it: the control dies with its form's instance, while the widget
// may outlive it for a moment, or serve the form's next instance.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "forms/control.hpp"

namespace forms {
class Form;
}

namespace view {

class FormWindow;

class ControlView {
public:
    ControlView(FormWindow& window, const forms::Control& c);
    virtual ~ControlView();
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    const std::string& name() const { return name_; }
    int index() const { return index_; }
    forms::ControlKind kind() const { return kind_; }
    QWidget* widget() const { return widget_; }
    // The widget that holds the controls placed inside this one; null when
    // this kind holds none.
    virtual QWidget* childHost() const { return nullptr; }
    // Labels, images and lines are drawn on their container, under every
    // control that has a window of its own.
    virtual bool lightweight() const { return false; }
    // Bars docked to an edge follow the client area's size.
    virtual bool docked() const { return false; }

    // Brings the widget in line with the control's state.
    void apply(const forms::Control& c);

protected:
    void setWidget(QWidget* w);
    // The kind's own properties.
    virtual void applyOwn(const forms::Control& c) = 0;
    // Where the widget goes, in pixels of its container.
    virtual QRect placement(const forms::Control& c) const;
    // Hands a user's gesture on this control to the model, then brings the
    // widget back in line with what the model made of it.
    void gesture(const std::function<void(forms::Form&, const std::string&, int)>& g);

    FormWindow& window_;

private:
    std::string name_;
    int index_;
    forms::ControlKind kind_;
    QPointer<QWidget> widget_;
    forms::Font appliedFont_;
    bool fontApplied_ = false;
    std::string appliedTip_;
    bool tipApplied_ = false;
};

// The view of a control, or null for kinds without a widget of their own
// (timers, image lists, common dialogs, tray icons; menus have theirs).
std::unique_ptr<ControlView> makeControlView(FormWindow& window, const forms::Control& c);

}  // namespace view
