#pragma once
// Every form of the program exists once, for the whole run, and is reached
// by its class: form<AddGame>().load(), form<Brindlemoor>().Command[7].
// The object is made on first use; what makes it appear is its load.
#include <functional>
#include <memory>
#include <typeindex>

#include "forms/form.hpp"

namespace brindlemoor {

namespace detail {
forms::Form& formSlot(std::type_index type, const std::function<std::unique_ptr<forms::Form>()>& make);
}

template <class T>
T& form() {
    return static_cast<T&>(detail::formSlot(typeid(T), [] { return std::make_unique<T>(); }));
}

// Unloads every form (no unload step runs) and forgets them all, so that the
// next use starts from nothing, the forms' own variables included. For tests
// that need a fresh program in the same process.
void resetForms();

}  // namespace brindlemoor
