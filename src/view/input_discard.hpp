#pragma once
// Input the launcher was given while it handled no events (the wait for a
// game) is dropped, not acted on late: the clicks, keys and wheel turns
// given to its windows and the clicks on its tray icon. Everything else
// pending (timers, repaints, the window system's news) is handled as usual.
#include <QObject>
#include <memory>

#include "view/renderer.hpp"

namespace view {

// While it lives, the user's input is dropped as it comes, and no gesture
// reaches the model (a tray icon's click may come by other ways than a
// mouse event).
class InputDropped {
public:
    explicit InputDropped(Renderer& renderer);
    ~InputDropped();
    InputDropped(const InputDropped&) = delete;
    InputDropped& operator=(const InputDropped&) = delete;

private:
    std::unique_ptr<QObject> eater_;
    Renderer::Quiet quiet_;
};

// Handles what is pending now and drops the user's input among it.
void discardPendingInput(Renderer& renderer);

}  // namespace view
