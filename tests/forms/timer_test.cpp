// Timers tick only while events are handled, never pile up, stop with their
// form; and a real wait costs no CPU.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "forms/forms.hpp"
#include "support/blocking_runtime.hpp"
#include "support/scripted_runtime.hpp"

namespace {

using namespace forms;

// The timer is disabled in layout, so nothing ticks until a test enables it; each tick logs the
// runtime clock in seconds and then runs onTick, which lets a test act from inside the handler.
class Progress : public Form {
public:
    Progress() : Form("Progress") {}
    Ctl<Timer> Timer1{this, "Timer1"};
    std::vector<double> ticks;
    std::function<void()> onTick;

protected:
    void layout(Layout& l) override {
        l.add<Timer>("Timer1").enabled(false).onTimer([this] {
            ticks.push_back(runtime().now());
            if (onTick) onTick();
        });
    }
};

// rt is declared before form, so it is built first and destroyed last.
class FormsTimers : public ::testing::Test {
protected:
    testsupport::ScriptedRuntime rt;
    Progress form;

    // The interval is set before enabling, because a timer counts from the moment it is enabled.
    void start(int ms) {
        form.Timer1->setInterval(ms);
        form.Timer1->setEnabled(true);
    }
};

// The clock starts at 0 here: a 1000 ms interval over a 9-second wait gives ticks at 1, 2 and so
// on up to 9 seconds.
TEST_F(FormsTimers, ATimerTicksOnceAnIntervalWhileAWaitHandlesEvents) {
    start(1000);
    rt.waitEvents(rt.now() + 9);
    EXPECT_EQ(form.ticks, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(FormsTimers, ATimerDoesNotTickWhileNoEventsAreHandled) {
    start(1000);
    // busy moves the fake clock on without handling events, so no tick can run until doEvents.
    rt.busy(5);
    EXPECT_TRUE(form.ticks.empty());
    rt.doEvents();
    EXPECT_EQ(form.ticks.size(), 1u) << "five missed ticks are one tick";
}

TEST_F(FormsTimers, TicksMissedDuringALongHandlerDoNotPileUp) {
    start(1000);
    form.onTick = [&] {
        if (form.ticks.size() == 1) rt.busy(4.5);  // the first tick works for 4.5 seconds
    };
    rt.waitEvents(rt.now() + 8);
    // Tick at 1, busy until 5.5, one late tick then, then a whole interval on.
    EXPECT_EQ(form.ticks, (std::vector<double>{1, 5.5, 6.5, 7.5}));
}

// First half: the second tick disables the timer, so the 5-second wait ends with 2 ticks. Second
// half: re-enabled at 5 s, it ticks at 6 s, the unload at 6.5 s stops it, and afterwards no timer
// is due.
TEST_F(FormsTimers, DisablingOrUnloadingStopsATimer) {
    start(1000);
    form.onTick = [&] {
        if (form.ticks.size() == 2) form.Timer1->setEnabled(false);
    };
    rt.waitEvents(rt.now() + 5);
    EXPECT_EQ(form.ticks.size(), 2u);

    form.onTick = nullptr;
    form.ticks.clear();
    form.Timer1->setEnabled(true);
    rt.after(1.5, [&] { form.unload(); });
    rt.waitEvents(rt.now() + 5);
    EXPECT_EQ(form.ticks.size(), 1u);
    EXPECT_FALSE(nextTimerDue().has_value());
}

// Enabled at 10 s with a 2000 ms interval, the first tick is at 12 s, and idling until 13 s gives
// only that one.
TEST_F(FormsTimers, ATimerCountsFromWhenItIsEnabled) {
    rt.idle(10);
    start(2000);
    rt.idle(3);
    EXPECT_EQ(form.ticks, (std::vector<double>{12}));
}

// Starting 2 seconds before midnight, 3 seconds later the time of day wraps to 1.0.
TEST_F(FormsTimers, TheTimeOfDayFollowsTheFakeClockAcrossMidnight) {
    rt.setTimeOfDay(86400 - 2);
    rt.idle(3);
    EXPECT_DOUBLE_EQ(rt.timeOfDay(), 1.0);
}

// A real one-second wait: the process must sleep, not spin.
TEST(FormsRealWait, AWaitCostsNoCpu) {
    // BlockingRuntime waits in real time; at a 100 ms interval one second allows at most 10 ticks.
    testsupport::BlockingRuntime rt;
    Progress form;
    form.Timer1->setInterval(100);
    form.Timer1->setEnabled(true);
    timespec cpu0{}, cpu1{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
    double start = rt.now();
    rt.waitEvents(start + 1.0);
    double waited = rt.now() - start;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
    // A negative nanosecond difference is balanced by the seconds: from 1.9 s to 2.1 s it gives (2
    // - 1) + (0.1 - 0.9) = 0.2.
    double cpu = (cpu1.tv_sec - cpu0.tv_sec) + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e9;
    EXPECT_GE(waited, 1.0);
    EXPECT_LT(cpu, 0.1) << "a one-second wait used " << cpu << " s of CPU";
    EXPECT_GE(form.ticks.size(), 1u) << "timers still tick during the wait";
    EXPECT_LE(form.ticks.size(), 10u);
}

}  // namespace
