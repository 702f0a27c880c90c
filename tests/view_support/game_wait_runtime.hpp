#pragma once
// The real Qt runtime with a hook at the moment the launcher begins to wait
// for a game: a test looks at the screen there, or acts as the user's hand
// while the game runs.
#include <functional>

#include "view/qt_runtime.hpp"

namespace testsupport {

class GameWaitRuntime : public view::QtRuntime {
public:
    using view::QtRuntime::QtRuntime;
    std::function<void()> atGameWait;
    forms::StartResult waitForProcess(forms::ProcessHandle& process) override {
        if (atGameWait) atGameWait();
        return view::QtRuntime::waitForProcess(process);
    }
};

}  // namespace testsupport
