/*
 * Schedules timers through one static list of timer pointers. reschedule() takes the timer off the
 * list and puts it back only while it is active, enabled and has a positive interval, with a due
 * time of now + interval / 1000 seconds. nextTimerDue() returns the earliest due time on the list,
 * and fireDueTimers() raises every overdue timer once, earliest first, through dispatch(). The
 * destructor and retired() remove the timer from the list, so the list never points at a timer
 * that has been destroyed or retired.
 */
#include "forms/timer.hpp"

#include <algorithm>
#include <vector>

#include "forms/action_words.hpp"
#include "forms/dispatch.hpp"
#include "forms/form.hpp"
#include "forms/runtime.hpp"

namespace forms {

namespace {
// Running timers of loaded forms.
std::vector<Timer*>& schedule() {
    static std::vector<Timer*> s;
    return s;
}
void drop(Timer* t) {
    auto& s = schedule();
    s.erase(std::remove(s.begin(), s.end(), t), s.end());
}
}  // namespace

Timer::Timer() : Control(ControlKind::Timer) {}
Timer::~Timer() { drop(this); }

void Timer::setInterval(int ms) {
    // A negative interval is stored as 0, and 0 takes the timer off the schedule.
    if (ms < 0) ms = 0;
    if (interval_ == ms) return;
    interval_ = ms;
    changed("interval");
    reschedule();
}

bool Timer::running() const { return isLive() && enabled() && interval_ > 0; }

std::optional<double> Timer::due() const {
    if (!scheduled_) return std::nullopt;
    return due_;
}

void Timer::reschedule() {
    // Dropping first means a timer appears on the list at most once.
    drop(this);
    scheduled_ = false;
    if (!active() || !enabled() || interval_ <= 0) return;
    // Example: an interval of 250 ms makes the timer due 0.25 seconds from now on the runtime
    // clock.
    due_ = runtime().now() + interval_ / 1000.0;
    scheduled_ = true;
    schedule().push_back(this);
}

void Timer::started() { reschedule(); }
void Timer::enabledChanged() { reschedule(); }

void Timer::retired() {
    drop(this);
    scheduled_ = false;
}

std::optional<double> nextTimerDue() {
    std::optional<double> best;
    for (Timer* t : schedule()) {
        if (!best || t->due_ < *best) best = t->due_;
    }
    return best;
}

void fireDueTimers() {
    // An empty schedule returns before the clock is read.
    if (schedule().empty()) return;
    double now = runtime().now();
    std::vector<Timer*> due;
    // Due timers are copied out first, because handlers run inside the loop can add timers to the
    // schedule or remove them from it.
    for (Timer* t : schedule()) {
        if (t->due_ <= now) due.push_back(t);
    }
    std::sort(due.begin(), due.end(), [](Timer* a, Timer* b) { return a->due_ < b->due_; });
    for (Timer* t : due) {
        // An earlier tick's handler may have stopped or unloaded this one.
        auto& s = schedule();
        // The due_ > now test skips a timer whose earlier handler already gave it a new due time.
        if (std::find(s.begin(), s.end(), t) == s.end() || t->due_ > now) continue;
        // One tick however late it is; the next comes a whole interval on.
        t->due_ = runtime().now() + t->interval_ / 1000.0;
        dispatch([t] { t->raise(Event::Timer); }, actionWords(t->form(), t, Act::Timer));
    }
}

}  // namespace forms
