/*
 * Keeps a process-wide list of observers and tells each of them, in order of registration, about
 * form and property events. Each notify function walks a copy of the list and skips any observer
 * that was removed while a notification was running. An observer that registers during a
 * notification is not told about that one.
 */
#include "forms/observer.hpp"

#include <algorithm>
#include <vector>

namespace forms {

namespace {
// A function-local static is built on first use, so registering from another static initializer
// still finds it constructed.
std::vector<Observer*>& observers() {
    static std::vector<Observer*> o;
    return o;
}

template <class Fn>
void each(Fn fn) {
    // An observer may register or leave while it is told: work on a copy.
    auto copy = observers();
    for (Observer* o : copy) {
        auto& now = observers();
        // Checked against the live list, so an observer removed by an earlier callback in this
        // pass is not called.
        if (std::find(now.begin(), now.end(), o) != now.end()) fn(*o);
    }
}
}  // namespace

void addObserver(Observer* o) {
    auto& v = observers();
    // Null pointers and observers already in the list are ignored, so registering twice still
    // means one notification.
    if (o && std::find(v.begin(), v.end(), o) == v.end()) v.push_back(o);
}

// Removing an observer that is not registered does nothing.
void removeObserver(Observer* o) {
    auto& v = observers();
    v.erase(std::remove(v.begin(), v.end(), o), v.end());
}

namespace detail {
void notifyLoaded(Form& f) {
    each([&](Observer& o) { o.formLoaded(f); });
}
void notifyReady(Form& f) {
    each([&](Observer& o) { o.formReady(f); });
}
void notifyShown(Form& f) {
    each([&](Observer& o) { o.formShown(f); });
}
void notifyHidden(Form& f) {
    each([&](Observer& o) { o.formHidden(f); });
}
void notifyUnloaded(Form& f) {
    each([&](Observer& o) { o.formUnloaded(f); });
}
void notifyChanged(Form& f, Control* c, std::string_view p) {
    each([&](Observer& o) { o.propertyChanged(f, c, p); });
}
void notifyFocus(Form& f, Control* c) {
    each([&](Observer& o) { o.focusChanged(f, c); });
}
void notifyActivated(Form& f) {
    each([&](Observer& o) { o.formActivated(f); });
}
}  // namespace detail

}  // namespace forms
