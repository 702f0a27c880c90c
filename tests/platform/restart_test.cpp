/*
 * Tests bootDecision, which reads the shell line of [boot] in drive c:'s system.ini and answers
 * whether the launcher should start again or stop. Also tests relaunch, which replaces the running
 * process with a given program. The fixture provisions drive c: for a scratch launcher and adds a
 * second link to it in a folder with blanks, plus an unrelated program. Each case then rewrites
 * system.ini and asks for a decision.
 */
#include "platform/provisioning.hpp"
#include "platform/restart.hpp"
#include "support/temp_drives.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;
using platform::RestartDecision;
using testsupport::TempDrives;

class BootDecision : public ::testing::Test {
protected:
    void SetUp() override {
        launcher = t.makeFile("host/brindlemoor", "#!/bin/sh\n");
        ::chmod(launcher.c_str(), 0755);
        // Provisioning makes windows/system.ini and the brindlemoor/moorvale.exe link that later
        // cases name or replace.
        platform::provision(t.drives(), launcher, /*helpText=*/"");
        // The launcher installed in a folder with blanks in its name, as the
        // switch to shell mode names it then: unquoted.
        fs::create_directories(t.host("program files/moor vale"));
        fs::create_symlink(launcher, t.host("program files/moor vale/moorvale.exe"));
        ::chmod(t.makeFile("program files/other.exe", "#!/bin/sh\n").c_str(), 0755);
    }
    // Deletes the previous file first so that each decision rests on the given text alone.
    RestartDecision withShellLine(const std::string& iniText) {
        fs::remove(t.host("windows/system.ini"));
        t.makeFile("windows/system.ini", iniText);
        return platform::bootDecision(t.drives(), launcher);
    }
    TempDrives t;
    fs::path launcher;
};

// Names count as the launcher regardless of letter case, '/' or doubled separators, quotes, a z:
// prefix, a bare host path or trailing arguments. In an unquoted line with blanks, the shortest
// prefix that names an existing file is taken. So "c:\program files\other.exe c:\...\moorvale.exe"
// resolves to other.exe and stops. A bare name is looked up only in c:\windows, and an empty or
// absent shell key stops.
TEST_F(BootDecision, ShellLineDecides) {
    const std::string ownPath = launcher.string();
    struct Case {
        std::string ini;
        RestartDecision decision;
    } cases[] = {
        {"[boot]\r\nshell=c:\\brindlemoor\\moorvale.exe\r\n", RestartDecision::StartLauncherAgain},
        {"[Boot]\r\nSHELL=C:\\BrindleMoor\\MOORVALE.EXE\r\n", RestartDecision::StartLauncherAgain},
        {"[BOOT]\nShell = c:/brindlemoor//moorvale.exe\n", RestartDecision::StartLauncherAgain},
        {"[boot]\r\nshell=\"c:\\brindlemoor\\moorvale.exe\"\r\n", RestartDecision::StartLauncherAgain},
        {"[boot]\r\nshell=z:" + ownPath + "\r\n", RestartDecision::StartLauncherAgain},
        {"[boot]\r\nshell=" + ownPath + "\r\n", RestartDecision::StartLauncherAgain},
        {"[boot]\r\nshell=\"" + ownPath + "\" -x\r\n", RestartDecision::StartLauncherAgain},
        {"[boot]\r\nshell=c:\\program files\\moor vale\\moorvale.exe\r\n", RestartDecision::StartLauncherAgain},
        {"[boot]\r\nshell=C:\\PROGRAM FILES\\Moor Vale\\moorvale.exe -x\r\n", RestartDecision::StartLauncherAgain},
        {"[boot]\r\nshell=\"c:\\program files\\moor vale\\moorvale.exe\"\r\n", RestartDecision::StartLauncherAgain},
        // The first file the blanks lead to is the shell, launcher or not.
        {"[boot]\r\nshell=c:\\program files\\other.exe c:\\program files\\moor vale\\moorvale.exe\r\n",
         RestartDecision::Stop},
        {"[boot]\r\nshell=c:\\program files\\moor vale\\none.exe\r\n", RestartDecision::Stop},
        {"[boot]\r\nshell=Explorer.exe\r\n", RestartDecision::Stop},
        {"[boot]\r\nshell=moorvale.exe\r\n", RestartDecision::Stop},   // not in c:\windows
        {"[boot]\r\nshell=c:\\windows\\taskman.exe\r\n", RestartDecision::Stop},
        {"[boot]\r\nshell=c:\\games\\moorvale.exe\r\n", RestartDecision::Stop},
        {"[boot]\r\nshell=\r\n", RestartDecision::Stop},
        {"[boot]\r\nsystem.drv=system.drv\r\n", RestartDecision::Stop},
        {"[other]\r\nshell=c:\\brindlemoor\\moorvale.exe\r\n", RestartDecision::Stop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        // Each failure is traced with its ini text.
        EXPECT_EQ(withShellLine(c.ini), c.decision);
    }
}

TEST_F(BootDecision, LauncherCopiedIntoTheWindowsFolderCounts) {
    // With a link in the windows folder, the bare "moorvale.exe" now leads to the launcher.
    fs::create_symlink(launcher, t.host("windows/moorvale.exe"));
    EXPECT_EQ(withShellLine("[boot]\r\nshell=moorvale.exe\r\n"), RestartDecision::StartLauncherAgain);
}

TEST_F(BootDecision, StaleInstallLinkStillNamesTheLauncher) {
    // The install path counts by its place even when its link points somewhere stale.
    fs::remove(t.host("brindlemoor/moorvale.exe"));
    fs::create_symlink("/nowhere/old-build", t.host("brindlemoor/moorvale.exe"));
    EXPECT_EQ(withShellLine("[boot]\r\nshell=c:\\brindlemoor\\moorvale.exe\r\n"),
              RestartDecision::StartLauncherAgain);
}

// A missing system.ini and a drive c: whose folder is absent both give Stop rather than an
// exception.
TEST_F(BootDecision, MissingSystemIniOrDriveStops) {
    fs::remove(t.host("windows/system.ini"));
    EXPECT_EQ(platform::bootDecision(t.drives(), launcher), RestartDecision::Stop);
    const platform::Drives notReady({{'c', t.host("absent")}});
    EXPECT_EQ(platform::bootDecision(notReady, launcher), RestartDecision::Stop);
}

TEST(Relaunch, ReplacesTheProcess) {
    TempDrives t;
    const fs::path exe = t.makeFile("fresh", "#!/bin/sh\nexit 7\n");
    ::chmod(exe.c_str(), 0755);
    // EXPECT_EXIT runs relaunch in a child. Exit code 7 can come only from the script, so the
    // process image was replaced. A missing program instead throws system_error in the caller.
    EXPECT_EXIT(platform::relaunch(exe), ::testing::ExitedWithCode(7), "");
    EXPECT_THROW(platform::relaunch(t.host("missing")), std::system_error);
}

}  // namespace
