/*
 * Holds one form per class in a static map keyed by type, made by the given factory on first
 * lookup.
 */
#include "ui/the_forms.hpp"

#include <map>

namespace brindlemoor {

namespace {
std::map<std::type_index, std::unique_ptr<forms::Form>>& registry() {
    static std::map<std::type_index, std::unique_ptr<forms::Form>> forms;
    return forms;
}
}  // namespace

forms::Form& detail::formSlot(std::type_index type, const std::function<std::unique_ptr<forms::Form>()>& make) {
    auto& forms = registry();
    auto it = forms.find(type);
    // make runs only on a miss, so later calls return the same object.
    if (it == forms.end()) it = forms.emplace(type, make()).first;
    return *it->second;
}

void resetForms() { registry().clear(); }

}  // namespace brindlemoor
