/*
 * BlockingRuntime stands in as the forms runtime for tests, installing itself on construction and
 * putting the previous runtime back on destruction. post queues tasks under a mutex and wakes any
 * waitEvents sleeper. doEvents settles activation, drains posted tasks, then fires due timers.
 * waitEvents repeats that until its deadline, sleeping until the earlier of the deadline or the
 * next timer, or until a task is posted. Message boxes are recorded and answered with the style's
 * default.
 */
#include "support/blocking_runtime.hpp"

#include <algorithm>
#include <ctime>

#include "forms/dispatch.hpp"
#include "forms/form.hpp"
#include "forms/message_box.hpp"
#include "forms/timer.hpp"
#include "platform/processes.hpp"

namespace testsupport {

BlockingRuntime::BlockingRuntime() : start_(std::chrono::steady_clock::now()) {
    previous_ = forms::setRuntime(this);
}

BlockingRuntime::~BlockingRuntime() {
    // Restores only when this is still the current runtime, so a runtime installed later stays in
    // place.
    if (forms::hasRuntime() && &forms::runtime() == this) forms::setRuntime(previous_);
}

void BlockingRuntime::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
    }
    wake_.notify_one();
}

double BlockingRuntime::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double BlockingRuntime::timeOfDay() {
    auto sys = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(sys);
    std::tm local{};
    localtime_r(&t, &local);
    double frac = std::chrono::duration<double>(sys.time_since_epoch()).count();
    // Keeps only the sub-second part of the epoch seconds, e.g. 1000.25 becomes 0.25.
    frac -= static_cast<double>(static_cast<long long>(frac));
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + frac;
}

forms::Date BlockingRuntime::today() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return forms::Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void BlockingRuntime::runPosted() {
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex_);
            if (posted_.empty()) return;
            // The lock is released before the task runs, so a task may post more, and this loop
            // drains those too.
            task = std::move(posted_.front());
            posted_.pop_front();
        }
        forms::dispatch(task, "a posted task");
    }
}

void BlockingRuntime::doEvents() {
    forms::settleActivation();
    runPosted();
    forms::fireDueTimers();
}

void BlockingRuntime::waitEvents(double deadline) {
    for (;;) {
        doEvents();
        double t = now();
        if (t >= deadline) return;
        double until = deadline;
        // Deadlines and timer times are seconds since start_, the same scale now() returns.
        if (auto due = forms::nextTimerDue()) until = std::min(until, *due);
        auto wakeAt = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(until));
        std::unique_lock lock(mutex_);
        wake_.wait_until(lock, wakeAt, [this] { return !posted_.empty(); });
    }
}

int BlockingRuntime::messageBox(const std::string& text, int style, const std::string&) {
    boxes_.push_back(text);
    return forms::defaultAnswer(style);
}

bool BlockingRuntime::startProgram(const std::string& commandLine, int) {
    return platform::startDetached(commandLine);
}

}  // namespace testsupport
