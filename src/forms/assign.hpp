#pragma once
// Setting a property: true when the value really changed, so that only a real
// change notifies the view or raises an event.
#include <utility>

namespace forms::detail {

template <class V>
bool assign(V& field, V value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace forms::detail
