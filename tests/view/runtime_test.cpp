// The real runtime: waits that block, timers, the main loop, program starts,
// restart and the end of the program.
#include <ctime>
#include <filesystem>
#include <fstream>

#include "view_fixture.hpp"

namespace viewtest {
namespace {

using forms::Layout;

// CPU time used by all threads of the process, not wall time, in seconds with nanoseconds as a
// fraction.
double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// A status bar with a text panel and a time panel, so the idle-wait test runs with a clock panel
// on screen.
void clockLayout(TestForm&, Layout& l) {
    l.window().size(6000, 3000);
    l.add<forms::StatusBar>("StatusBar1")
        .bounds(0, 0, 6000, 255)
        .panel(forms::PanelStyle::Text, 2000, "")
        .panel(forms::PanelStyle::Time, 1930, "");
}

TEST_F(ViewTest, AWaitWithNoEventsUsesNoCpu) {
    TestForm form("Idle", clockLayout);
    showForm(form);
    const double start = runtime.now();
    const double cpuBefore = processCpuSeconds();
    // The wait ends at the deadline in runtime seconds. Less than 0.1 seconds of CPU over 1 second
    // of waiting shows it blocked instead of polling.
    runtime.waitEvents(start + 1.0);
    const double cpu = processCpuSeconds() - cpuBefore;
    EXPECT_GE(runtime.now(), start + 1.0);
    EXPECT_LT(cpu, 0.1);
}

TEST_F(ViewTest, ModelTimersTickDuringARealWait) {
    int ticks = 0;
    TestForm form("Ticking", [&](TestForm&, Layout& l) {
        l.add<forms::Timer>("Timer1").interval(100).onTimer([&] { ++ticks; });
    });
    forms::dispatch([&] { form.load(); });
    // A 100-millisecond timer over half a second must tick at least once and at most five times.
    runtime.waitEvents(runtime.now() + 0.5);
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, 5);  // never more than the intervals that passed
}

TEST_F(ViewTest, TheMainLoopEndsWhenNoFormIsLoaded) {
    TestForm form("Last", [](TestForm& f, Layout& l) {
        // The timer unloads its own form after 50 milliseconds, leaving no form loaded, which must
        // end run with 0.
        l.add<forms::Timer>("Timer1").interval(50).onTimer([&f] { f.unload(); });
    });
    forms::dispatch([&] { form.show(); });
    EXPECT_EQ(runtime.run(), 0);
    EXPECT_FALSE(form.isLoaded());
}

// Offscreen there is no notification area: a program whose last window has
// gone hidden, though its forms stay loaded, can never be reached again.
TEST_F(ViewTest, TheMainLoopEndsWhenTheUserCanReachNothing) {
    TestForm hidden("Hidden", [](TestForm&, Layout& l) { l.add<forms::TrayIcon>("Tray").trayTip("tip"); });
    TestForm shown("Shown", [](TestForm& f, Layout& l) {
        // This form hides itself while staying loaded. The other form shows only a tray icon,
        // which offscreen gives the user nothing to reach.
        l.add<forms::Timer>("Timer1").interval(50).onTimer([&f] { f.hide(); });
    });
    forms::dispatch([&] {
        hidden.load();
        hidden.control<forms::TrayIcon>("Tray").setTrayIconShown(true);
        shown.show();
    });
    EXPECT_EQ(runtime.run(), 0);
    EXPECT_TRUE(hidden.isLoaded());
    EXPECT_TRUE(shown.isLoaded());
    EXPECT_FALSE(shown.isShown());
}

TEST_F(ViewTest, TheClockReadsLocalTime) {
    const double t = runtime.timeOfDay();
    EXPECT_GE(t, 0.0);
    // With 797, timeOfDay is seconds since midnight, in the range 0 up to 86400.
    EXPECT_LT(t, 86400.0);
    const forms::Date d = runtime.today();
    EXPECT_GE(d.year, 2000);
    EXPECT_GE(d.month, 1);
    EXPECT_LE(d.month, 12);
}

// When started is false, exitCode is never compared.
struct StartCase {
    const char* commandLine;
    bool started;
    int exitCode;
};

class ViewProgramStarts : public ViewTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ViewProgramStarts, StartAndWaitGivesTheProgramsEnd) {
    const StartCase c = GetParam();
    forms::ProcessHandle h = runtime.startProcess(c.commandLine);
    const forms::StartResult r = runtime.waitForProcess(h);
    EXPECT_EQ(r.started, c.started);
    if (c.started) {
        EXPECT_EQ(r.exitCode, c.exitCode);
    }
}

// The first command line exits 3 through the shell. The third names a program that is not there,
// so it must report not started.
INSTANTIATE_TEST_SUITE_P(Each, ViewProgramStarts,
                         ::testing::Values(StartCase{"z:\\bin\\sh -c \"exit 3\"", true, 3},
                                           StartCase{"z:\\bin\\true", true, 0},
                                           StartCase{"c:\\no\\such\\game.exe", false, 0}));

TEST_F(ViewTest, StartProgramDoesNotWait) {
    // startProgram only reports whether the program started, without waiting for it.
    EXPECT_TRUE(runtime.startProgram("z:\\bin\\true", 1));
    EXPECT_FALSE(runtime.startProgram("c:\\windows\\nothing.exe", 1));
}

using ViewDeathTest = ViewTest;

TEST_F(ViewDeathTest, EndingTheProgramEndsTheProcessAtOnce) {
    // The threadsafe style runs each death test in a freshly started copy of the test binary, so
    // the child does not inherit the Qt threads of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestForm form("Open", [](TestForm&, Layout& l) { l.window().size(3000, 1500); });
    showForm(form);
    // Each call must end the child with exactly the code passed.
    EXPECT_EXIT(runtime.endProgram(0), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(runtime.endProgram(1), ::testing::ExitedWithCode(1), "");
}

// After a restart the system "boots": the launcher starts again only when
// the shell line names it.
class ViewRestart : public ViewTest {
protected:
    // Writes a shell script on drive c: that exits 7 and makes it executable for its owner. Exit
    // code 7 can only come from this script.
    std::filesystem::path launcher() {
        const auto exe = home.driveC() / "brindlemoor" / "launcher.sh";
        std::filesystem::create_directories(exe.parent_path());
        std::ofstream(exe) << "#!/bin/sh\nexit 7\n";
        std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
        return exe;
    }
    void shellLine(const std::string& shell) {
        std::filesystem::create_directories(home.driveC() / "windows");
        // A system.ini whose [boot] section names the shell, with CRLF line ends.
        std::ofstream(home.driveC() / "windows" / "system.ini") << "[boot]\r\nshell=" << shell << "\r\n";
    }
};

TEST_F(ViewRestart, TheLauncherStartsAgainWhenTheShellLineNamesIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto exe = launcher();
    shellLine("c:\\brindlemoor\\launcher.sh");
    // Ending with 7 shows the restart ran the launcher named by the shell line.
    EXPECT_EXIT(
        {
            view::QtRuntime rt(renderer, exe);
            rt.requestRestart();
        },
        ::testing::ExitedWithCode(7), "");
}

TEST_F(ViewRestart, AnotherShellEndsEverything) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto exe = launcher();
    shellLine("Explorer.exe");
    // With another shell named, the restart ends the process with 0 and starts nothing.
    EXPECT_EXIT(
        {
            view::QtRuntime rt(renderer, exe);
            rt.requestRestart();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace viewtest
