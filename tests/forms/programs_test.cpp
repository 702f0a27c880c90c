// Starting programs through the runtime: a game is started, the caller does
// its work, then waits; the task manager is started and left to run.
#include <gtest/gtest.h>

#include "forms/runtime.hpp"
#include "support/scripted_runtime.hpp"
#include "support/temp_drives.hpp"

namespace {

using testsupport::ScriptedRuntime;

// starts() keeps one record per start in call order, and the failed start below is recorded too,
// so the task manager's record is at index 2.
TEST(FormsPrograms, StartsAndWaitsAreRecordedInOrder) {
    ScriptedRuntime rt;
    forms::ProcessHandle game = rt.startProcess("c:\\games\\maze.exe -fast");
    ASSERT_EQ(rt.starts().size(), 1u);
    EXPECT_TRUE(rt.starts()[0].started);
    EXPECT_FALSE(rt.starts()[0].waitedFor) << "nothing has waited yet";
    // The flush stands for the caller's work between start and wait; a count of 1 afterwards shows
    // the wait added no flush of its own.
    rt.flushScreen();
    forms::StartResult r = rt.waitForProcess(game);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(rt.starts()[0].waitedFor);
    EXPECT_EQ(rt.flushes(), 1);

    // The failed start still adds a record, but its handle reports not started, and waiting on it
    // returns at once with started false.
    rt.failNextStart();
    forms::ProcessHandle missing = rt.startProcess("c:\\nothing.exe");
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(rt.waitForProcess(missing).started) << "a start that failed needs no wait";

    // startProgram does not wait: its record keeps waited false and stores the window style passed
    // in, 1 here.
    EXPECT_TRUE(rt.startProgram("c:\\windows\\taskman.exe", 1));
    ASSERT_EQ(rt.starts().size(), 3u);
    EXPECT_FALSE(rt.starts()[2].waited);
    EXPECT_EQ(rt.starts()[2].windowStyle, 1);

    rt.requestRestart();
    EXPECT_EQ(rt.restarts(), 1);
}

// With real starts the lines run as host processes, so "true" and "false" exit with 0 and 1, while
// a program that cannot be found reports not started and exit code -1.
TEST(FormsPrograms, RealStartsRunThePlatformsProcesses) {
    testsupport::TempDrives drives;
    ScriptedRuntime rt;
    rt.realStarts(true);
    struct Row {
        const char* commandLine;
        bool started;
        int exitCode;
    };
    const std::vector<Row> rows = {{"true", true, 0}, {"false", true, 1}, {"c:\\no\\such.exe", false, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.commandLine);
        forms::ProcessHandle h = rt.startProcess(row.commandLine);
        forms::StartResult r = rt.waitForProcess(h);
        EXPECT_EQ(r.started, row.started);
        EXPECT_EQ(r.exitCode, row.exitCode);
    }
    EXPECT_EQ(rt.starts().size(), 3u);
    EXPECT_TRUE(rt.starts()[0].waitedFor);
}

}  // namespace
