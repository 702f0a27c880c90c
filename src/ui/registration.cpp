/*
 * Holds the confirmation entries in one static list, kept sorted by each switch's place.
 */
#include "ui/registration.hpp"

#include <algorithm>
#include <vector>

namespace brindlemoor {

namespace {
std::vector<ConfirmationEntry>& entries() {
    static std::vector<ConfirmationEntry> list;
    return list;
}
}  // namespace

void Registration::add(ConfirmationEntry entry) {
    auto& list = entries();
    // The new entry goes before the first larger place, so equal places keep registration order: a
    // new 3 into 1, 3, 5 lands between 3 and 5.
    auto at = std::find_if(list.begin(), list.end(), [&](const ConfirmationEntry& e) {
        return e.confirmation->place > entry.confirmation->place;
    });
    list.insert(at, entry);
}

std::span<const ConfirmationEntry> ConfirmationEntries() { return entries(); }

}  // namespace brindlemoor
