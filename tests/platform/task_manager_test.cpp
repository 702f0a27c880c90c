// The task manager's stand-in on drive c:: it opens the host's task manager
// when there is one and fails, saying so, when there is none; the launcher
// can tell the second case before it starts the stand-in.
#include "platform/processes.hpp"
#include "platform/provisioning.hpp"
#include "platform/task_manager.hpp"
#include "support/scoped_variable.hpp"
#include "support/temp_drives.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using testsupport::ScopedVariable;
using testsupport::TempDrives;

struct HostCase {
    const char* name;
    std::vector<std::string> programs;  // executables in the one PATH folder
    std::optional<std::string> found;   // what hostTaskManager names
};

const HostCase kHosts[] = {
    {"None", {}, std::nullopt},
    {"OnlyATerminal", {"x-terminal-emulator"}, std::nullopt},
    {"TerminalAndTop", {"x-terminal-emulator", "top"}, "x-terminal-emulator -e top"},
    {"DesktopsOwn", {"top", "xfce4-taskmanager"}, "xfce4-taskmanager"},
    {"FirstInTheListWins", {"lxtask", "ksysguard"}, "ksysguard"},
};

class TaskManagerStandIn : public ::testing::TestWithParam<HostCase> {
protected:
    void SetUp() override {
        launcher = t.makeFile("host/bin/brindlemoor", "#!/bin/sh\n");
        platform::provision(platform::Drives::current(), launcher, /*helpText=*/"");
        for (const std::string& program : GetParam().programs) {
            // Each exits at once with a status of its own.
            const fs::path p = t.makeFile("host/path/" + program, "#!/bin/sh\nexit 7\n");
            ::chmod(p.c_str(), 0755);
        }
        t.makeFolder("host/path");
    }
    TempDrives t;
    fs::path launcher;
};

// The stand-in, run as the launcher would run it, opens what is there or
// fails with its reason; the launcher's look ahead agrees with it.
TEST_P(TaskManagerStandIn, OpensTheHostsOrFailsAndTheLauncherKnowsBeforehand) {
    ScopedVariable path("PATH", t.host("host/path").string());
    EXPECT_EQ(platform::hostTaskManager(), GetParam().found);

    const platform::StartResult run = platform::startAndWait("c:\\windows\\taskman.exe");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, GetParam().found ? 7 : 1);

    const std::optional<std::string> missing = platform::taskManagerMissing("C:\\WINDOWS\\TASKMAN.EXE");
    EXPECT_EQ(missing.has_value(), !GetParam().found);
    if (missing) {
        EXPECT_EQ(missing->rfind("No task manager is installed on this system", 0), 0u) << *missing;
        EXPECT_NE(missing->find("xfce4-taskmanager"), std::string::npos) << *missing;
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, TaskManagerStandIn, ::testing::ValuesIn(kHosts),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the stand-in is judged ahead: a program of the user's own in its
// place, or one missing, is left to its start.
TEST(TaskManagerMissing, OnlyTheStandInIsJudgedAhead) {
    TempDrives t;
    ScopedVariable path("PATH", t.makeFolder("empty").string());
    const fs::path taskman = t.makeFile("windows/taskman.exe", "#!/bin/sh\nexec my-own-monitor\n");
    ::chmod(taskman.c_str(), 0755);
    EXPECT_EQ(platform::taskManagerMissing("c:\\windows\\taskman.exe"), std::nullopt);
    EXPECT_EQ(platform::taskManagerMissing("c:\\windows\\nothing.exe"), std::nullopt);
    // The stand-in an earlier version left, which ended quietly when it
    // found nothing, is known too.
    t.makeFile("windows/taskman.exe",
               "#!/bin/sh\n"
               "# Opens the desktop's task manager, standing in for the Windows one.\n"
               "for tm in gnome-system-monitor; do\n"
               "    if command -v \"$tm\" >/dev/null 2>&1; then exec \"$tm\"; fi\n"
               "done\n"
               "exit 0\n");
    EXPECT_NE(platform::taskManagerMissing("c:\\windows\\taskman.exe"), std::nullopt);
}

}  // namespace
