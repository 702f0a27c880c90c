#pragma once
// One loaded life of a form: its window properties, its controls in
// creation order, and the handlers of the form's own events. Internal to
// the forms runtime.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "forms/control.hpp"
#include "forms/form.hpp"

namespace forms {

struct FormInstance {
    explicit FormInstance(Form& f);
    ~FormInstance();

    Form& form;
    WindowProps props;
    bool visible = false;
    bool building = true;     // the layout is being declared: no events, no notices
    bool retired = false;
    bool loading = false;     // the load step is running
    bool unloading = false;   // the unload step is running
    std::int32_t hwnd = 0;
    std::vector<std::unique_ptr<Control>> controls;
    std::unordered_map<std::string, Control*> byKey;
    std::map<Event, Handler> handlers;
    Control* focus = nullptr;

    void adopt(std::unique_ptr<Control> c, std::string name, int index);
    Control* find(std::string_view name, int index) const;
    bool live() const { return !building && !retired; }
    // Called once the layout is complete / when the instance is retired.
    void start();
    void retire();

    static std::string key(std::string_view name, int index);
};

}  // namespace forms
