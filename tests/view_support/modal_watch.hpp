#pragma once
// Tests that meet a modal window only where they said they would.
//
// A modal window runs its own event loop, so a test can answer it only from
// a timer; a test whose answer does not close the window, or that did not
// expect the window at all (an error box from a fault), would otherwise wait
// until CTest kills it. The watch answers each modal window with the answer
// the test queued for its kind, and fails the test at once, with the
// window's title and text, on a modal window nobody queued an answer for,
// closing it so the test goes on. A window still up a few seconds after its
// answer fails and is closed the same way; an answer still queued when the
// test ends fails too, naming what the test waited for.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

using namespace std::chrono_literals;

// How long a test waits for a window or a state before it fails.
inline constexpr std::chrono::milliseconds kWaitDeadline = 5s;

// Handles events until `done` holds; fails naming `what` after `deadline`.
// Sleeps between rounds rather than spinning.
bool waitUntil(const std::function<bool()>& done, const std::string& what,
               std::chrono::milliseconds deadline = kWaitDeadline);

// The title and text of a window, as the failure messages quote it.
std::string describeWindow(QWidget* w);

class ModalWatch {
public:
    ModalWatch();
    ~ModalWatch();
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // Queues the answer to the next modal window of kind W; `what` names it
    // in the failure when none comes up.
    template <class W>
    void answer(std::string what, std::function<void(W*)> work) {
        pending_.push_back({std::move(what), [](QWidget* w) { return dynamic_cast<W*>(w) != nullptr; },
                            [work = std::move(work)](QWidget* w) { work(dynamic_cast<W*>(w)); }});
    }
    // Fails for each queued answer no window came up for, and drops them.
    void verifyAnswered();

private:
    struct Pending {
        std::string what;
        std::function<bool(QWidget*)> fits;
        std::function<void(QWidget*)> work;
    };
    void check();
    void run(QWidget* window, const std::function<void(QWidget*)>& work);

    QTimer timer_;
    std::deque<Pending> pending_;
    // Windows whose answer is running (it may wait, or bring up a window of
    // its own, which is answered in turn).
    std::vector<QPointer<QWidget>> answering_;
    QPointer<QWidget> answered_;
    std::chrono::steady_clock::time_point answeredAt_;
};

}  // namespace testsupport
