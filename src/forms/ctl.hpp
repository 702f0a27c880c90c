#pragma once
// Typed handles to a form's controls, kept as members of the form class:
//
//   forms::Ctl<forms::TextBox> GameName{this, "GameName"};
//   forms::CtlArray<forms::CommandButton> Command{this, "Command"};
//   GameName->setText("Chess");  Command[7]->setCaption("Maze");
//
// A handle holds no pointer to the control: each use loads the form when it
// is not loaded and finds the control in the current instance, so a handle
// stays right across unloads and reloads.
#include <string>

#include "forms/form.hpp"

namespace forms {

template <class T>
class Ctl {
public:
    Ctl(Form* form, std::string name, int index = -1) : form_(form), name_(std::move(name)), index_(index) {}
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    T& get() const { return form_->control<T>(name_, index_); }
    Form& form() const { return *form_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }

private:
    Form* form_;
    std::string name_;
    int index_;
};

template <class T>
class CtlArray {
public:
    CtlArray(Form* form, std::string name) : form_(form), name_(std::move(name)) {}
    Ctl<T> operator[](int index) const { return Ctl<T>(form_, name_, index); }
    const std::string& name() const { return name_; }

private:
    Form* form_;
    std::string name_;
};

}  // namespace forms
