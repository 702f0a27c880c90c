#include "platform/processes.hpp"
#include "support/temp_drives.hpp"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using testsupport::TempDrives;

class Processes : public ::testing::Test {
protected:
    void SetUp() override {
        script("games/exit3.exe", "#!/bin/sh\nexit 3\n");
        // Writes its arguments, one a line, to the file named by the first.
        script("games/echoargs", "#!/bin/sh\nout=$1\nshift\nfor a in \"$@\"; do echo \"$a\"; done > \"$out\"\n");
        // Records its current directory and a variable of the launcher.
        script("games/where", "#!/bin/sh\npwd > \"$1\"\necho \"$BM_PROBE\" >> \"$1\"\n");
        // Records what its open descriptors lead to.
        script("games/fds", "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > \"$1\"\n");
        ::chmod(t.makeFile("games/plain.exe", "#!/bin/sh\nexit 0\n").c_str(), 0644);
        ::chmod(t.makeFile("games/garbage.exe",
                           "\x7f"
                           "ELF not really")
                    .c_str(),
                0755);
    }
    void script(std::string_view relative, std::string_view text) {
        ::chmod(t.makeFile(relative, text).c_str(), 0755);
    }
    TempDrives t;
};

// A host path as one argument of a command line: between quotes, as the
// test folder's path may hold blanks.
std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

TEST_F(Processes, StartAndWaitReportsTheOutcome) {
    struct Case {
        std::string line;
        bool started;
        int exitCode;
    } cases[] = {
        {"true", true, 0},
        {"false", true, 1},
        {"c:\\GAMES\\exit3.exe", true, 3},
        {"c:\\games\\exit3", true, 3},
        {"", false, -1},
        {"no-such-program-anywhere", false, -1},
        {"c:\\games\\plain.exe", false, -1},     // not executable
        {"c:\\games\\garbage.exe", false, -1},   // exec fails
        {"Command7", false, -1},
        // As long as a Windows command line can be, and one more.
        {"true" + std::string(platform::kMaxCommandLine - 4, ' '), true, 0},
        {"true" + std::string(platform::kMaxCommandLine - 3, ' '), false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40) + " (" + std::to_string(c.line.size()) + " characters)");
        const platform::StartResult r = platform::startAndWait(c.line);
        EXPECT_EQ(r.started, c.started);
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (!c.started) {
            EXPECT_NE(r.error, 0);
        }
    }
}

TEST_F(Processes, ArgumentsReachTheProgramUnchanged) {
    const auto r = platform::startAndWait("c:\\games\\echoargs " + quoted(t.host("args.txt")) +
                                          " a \"b c\" \\\"d \"\" $HOME;`x`");
    ASSERT_TRUE(r.started);
    EXPECT_EQ(t.read("args.txt"), "a\nb c\n\"d\n\n$HOME;`x`\n");  // no shell saw them
}

TEST_F(Processes, ProgramGetsTheLaunchersDirectoryAndEnvironment) {
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(t.host("games"));
    setenv("BM_PROBE", "probe value", 1);
    const auto r = platform::startAndWait("c:\\games\\where " + quoted(t.host("where.txt")));
    std::filesystem::current_path(old);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(t.read("where.txt"), t.host("games").string() + "\nprobe value\n");
}

TEST_F(Processes, LaunchersDescriptorsStayBehind) {
    const std::string marker = t.makeFile("leak-marker", "x").string();
    const int leaked = ::open(marker.c_str(), O_RDONLY);  // deliberately without O_CLOEXEC
    ASSERT_GE(leaked, 3);
    const auto r = platform::startAndWait("c:\\games\\fds " + quoted(t.host("fds.txt")));
    ::close(leaked);
    ASSERT_TRUE(r.started);
    const std::string listed = t.read("fds.txt");
    EXPECT_NE(listed.find("fds.txt"), std::string::npos) << listed;  // the listing itself worked
    EXPECT_EQ(listed.find("leak-marker"), std::string::npos) << listed;
}

TEST_F(Processes, SignalEndedProgram) {
    script("games/killself", "#!/bin/sh\nkill -TERM $$\n");
    const auto r = platform::startAndWait("c:\\games\\killself");
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.signal, SIGTERM);
}

TEST_F(Processes, StartDetachedLeavesNoChildBehind) {
    script("games/marker", "#!/bin/sh\necho started > \"$1\"\n");
    EXPECT_TRUE(platform::startDetached("c:\\games\\marker " + quoted(t.host("marker.txt"))));
    // The program was handed over: this process has no child to reap or to
    // leave as a zombie.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    EXPECT_FALSE(platform::startDetached("no-such-program-anywhere"));
    EXPECT_FALSE(platform::startDetached("c:\\games\\garbage.exe"));
    EXPECT_FALSE(platform::startDetached("true" + std::string(platform::kMaxCommandLine - 3, ' ')));
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(Processes, StartDetachedDoesNotDisturbAWait) {
    EXPECT_TRUE(platform::startDetached("true"));
    const auto r = platform::startAndWait("c:\\games\\exit3.exe");
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 3);
}

}  // namespace
