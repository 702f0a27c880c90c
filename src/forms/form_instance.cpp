/*
 * Builds a form's loaded instance: each instance takes the next window handle in steps of 4, so
 * two instances never share one. adopt files each declared control under its key and links it back
 * to the form and instance; start ends building and tells every control; retire runs at most once.
 */
#include "forms/form_instance.hpp"

#include <stdexcept>

namespace forms {

namespace {
std::int32_t nextHwnd = 0x00010010;
}

FormInstance::FormInstance(Form& f) : form(f), hwnd(nextHwnd) { nextHwnd += 4; }
FormInstance::~FormInstance() = default;

// Key is the bare name, or name#index for an array member: "Text1" with index 2 gives "Text1#2",
// and index -1 gives "Text1".
std::string FormInstance::key(std::string_view name, int index) {
    std::string k(name);
    if (index >= 0) {
        k += '#';
        k += std::to_string(index);
    }
    return k;
}

void FormInstance::adopt(std::unique_ptr<Control> c, std::string name, int index) {
    std::string k = key(name, index);
    if (byKey.count(k)) {
        throw std::logic_error("form " + form.name() + " declares " + k + " twice");
    }
    c->name_ = std::move(name);
    c->index_ = index;
    c->form_ = &form;
    c->instance_ = this;
    byKey.emplace(std::move(k), c.get());
    controls.push_back(std::move(c));
}

Control* FormInstance::find(std::string_view name, int index) const {
    auto it = byKey.find(key(name, index));
    return it == byKey.end() ? nullptr : it->second;
}

void FormInstance::start() {
    building = false;
    for (auto& c : controls) c->started();
}

void FormInstance::retire() {
    if (retired) return;
    retired = true;
    focus = nullptr;
    for (auto& c : controls) c->retired();
}

}  // namespace forms
