#pragma once
// What a renderer listens to: forms loaded, shown, hidden, unloaded, and every
// change of a property of a form or of one of its controls. Several
// observers may register; each is told in order of registration.
#include <string_view>

namespace forms {

class Form;
class Control;

class Observer {
public:
    virtual ~Observer() = default;
    // A fresh instance exists (its controls can be enumerated); the load step
    // has not run yet.
    virtual void formLoaded(Form&) {}
    // The load step has ended (or failed) and the form is still loaded: the
    // changes it made can be shown at once.
    virtual void formReady(Form&) {}
    virtual void formShown(Form&) {}
    virtual void formHidden(Form&) {}
    // The instance is retired: its controls are no longer reachable.
    virtual void formUnloaded(Form&) {}
    // control is null for a property of the window itself. Property names are
    // the getters' names ("caption", "visible", "text", "button(3).enabled").
    virtual void propertyChanged(Form&, Control*, std::string_view) {}
    // The focus moved to a control (null: the form itself).
    virtual void focusChanged(Form&, Control*) {}
    // The form became the active window.
    virtual void formActivated(Form&) {}
};

void addObserver(Observer* o);
void removeObserver(Observer* o);

namespace detail {
void notifyLoaded(Form& f);
void notifyReady(Form& f);
void notifyShown(Form& f);
void notifyHidden(Form& f);
void notifyUnloaded(Form& f);
void notifyChanged(Form& f, Control* c, std::string_view property);
void notifyFocus(Form& f, Control* c);
void notifyActivated(Form& f);
}  // namespace detail

}  // namespace forms
