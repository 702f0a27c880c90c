#include "forms/dispatch.hpp"

#include <cstdio>
#include <vector>

#include "forms/action_words.hpp"
#include "forms/common_dialog.hpp"
#include "forms/form.hpp"
#include "forms/form_instance.hpp"
#include "forms/message_box.hpp"
#include "forms/runtime.hpp"
#include "platform/app_info.hpp"
#include "platform/settings_backend.hpp"

namespace forms {

namespace {

int depth = 0;

std::vector<std::unique_ptr<FormInstance>>& retiredInstances() {
    static std::vector<std::unique_ptr<FormInstance>> r;
    return r;
}

void destroyRetired() {
    // Destroying an instance runs no handler, but take the list first so
    // that nothing retired meanwhile is lost.
    while (!retiredInstances().empty()) {
        auto batch = std::move(retiredInstances());
        retiredInstances().clear();
        batch.clear();
    }
}

void report(const std::string& what, const std::exception& e) {
    std::string text = describeError(what, e);
    try {
        if (hasRuntime()) {
            runtime().messageBox(text, mbstyle::okOnly | mbstyle::critical, platform::AppInfo::title());
            return;
        }
    } catch (const std::exception& again) {
        std::fprintf(stderr, "%s\n(the error box failed too: %s)\n", text.c_str(), again.what());
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace

NestingGuard::NestingGuard() { ++depth; }
NestingGuard::~NestingGuard() {
    if (--depth == 0) destroyRetired();
}

int dispatchDepth() { return depth; }

void detail::retire(std::unique_ptr<FormInstance> instance) {
    if (depth == 0) return;  // nothing is running on it: let it go now
    retiredInstances().push_back(std::move(instance));
}

std::string describeError(const std::string& what, const std::exception& e) {
    // Written for the user already: the action's inner name would only confuse.
    if (dynamic_cast<const platform::StoreInUse*>(&e)) return e.what();
    std::string text = couldNotComplete(what);
    text += "\n\n";
    text += e.what();
    return text;
}

void dispatch(const std::function<void()>& handler, const std::string& what) {
    bool outermost = depth == 0;
    {
        NestingGuard guard;
        try {
            handler();
        } catch (const DialogCancelled&) {
            // A cancel that no handler trapped ends the action quietly.
        } catch (const std::exception& e) {
            report(what, e);
        }
    }
    if (outermost) settleActivation();
}

}  // namespace forms
