#pragma once
// The timer control and the schedule the runtimes fire it from.
//
// A timer ticks only while the program handles events (inside a runtime's
// waitEvents or doEvents). Ticks never pile up: when a long handler made a
// timer miss several intervals, it ticks once and then waits a whole
// interval again.
#include <optional>

#include "forms/control.hpp"

namespace forms {

class Timer : public Control {
public:
    Timer();
    ~Timer() override;
    int interval() const { return interval_; }   // milliseconds; 0 never ticks
    void setInterval(int ms);
    // Enabled is the control's Enabled; a timer counts from the moment it is
    // enabled or its interval is set.
    bool running() const;
    // When the next tick is due, on the runtime's monotonic clock.
    std::optional<double> due() const;

protected:
    void started() override;
    void retired() override;
    void enabledChanged() override;

private:
    friend void fireDueTimers();
    friend std::optional<double> nextTimerDue();
    void reschedule();
    int interval_ = 0;
    double due_ = 0;
    bool scheduled_ = false;
};

// The earliest time a running timer of a loaded form is due, if any.
std::optional<double> nextTimerDue();
// Ticks every running timer whose time has come, once each, each as an event
// of its own (errors are reported like those of any gesture).
void fireDueTimers();

}  // namespace forms
