#pragma once
// Every event from outside the program (a user's gesture, a timer's tick, a
// tray event) enters the model through dispatch(). Dispatch tracks how deep
// events are nested; when the outermost one returns, the form instances that
// were retired meanwhile are destroyed. A handler may therefore unload its
// own form and go on running.
//
// An error that escapes the event's handlers (any std::exception: a store
// that cannot be written, a window-system failure) is caught there and
// reported in a message box (OK, critical icon) that says what failed; the
// program keeps running with its windows usable. A cancelled common dialog
// that no one trapped ends the event quietly. The end of the program is no
// error and is never caught.
#include <functional>
#include <memory>
#include <string>

namespace forms {

struct FormInstance;

void dispatch(const std::function<void()>& handler, const std::string& what = {});

// Current nesting depth of events and of steps run by code (loads, unloads,
// events raised by property changes).
int dispatchDepth();

// Keeps retired instances alive while anything is nested; used by the steps
// that run handlers on behalf of code (errors pass through to the caller).
class NestingGuard {
public:
    NestingGuard();
    ~NestingGuard();
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

namespace detail {
void retire(std::unique_ptr<FormInstance> instance);
}

// The text of the box that reports an error no handler caught.
std::string describeError(const std::string& what, const std::exception& e);

}  // namespace forms
