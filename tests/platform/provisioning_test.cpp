#include "platform/processes.hpp"
#include "platform/provisioning.hpp"
#include "platform/profile_string.hpp"
#include "support/temp_drives.hpp"
#include "support/unprivileged.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {
namespace fs = std::filesystem;
using testsupport::TempDrives;

// The program gives its own; provisioning writes whatever it is given.
constexpr std::string_view kHelpText = "[topic 1] Help\nThe contents.\n";

class Provisioning : public ::testing::Test {
protected:
    void SetUp() override {
        // drive c: that does not exist yet, below a folder of the test's own
        launcher = t.makeFile("host/bin/brindlemoor", "#!/bin/sh\n");
        ::chmod(launcher.c_str(), 0755);
        driveC = t.host("host/fresh_drive_c");
        platform::Drives::setCurrent(platform::Drives({{'c', driveC}, {'z', "/"}}));
    }
    platform::Provisioned provision() {
        return platform::provision(platform::Drives::current(), launcher, kHelpText);
    }
    std::string read(const fs::path& p) { return t.read(fs::relative(p, t.driveC()).string()); }
    TempDrives t;
    fs::path launcher;
    fs::path driveC;
};

TEST_F(Provisioning, CreatesTheDriveOnFirstUse) {
    EXPECT_EQ(provision().installDirectory, "c:\\brindlemoor\\");

    const fs::path ini = driveC / "windows/system.ini";
    EXPECT_EQ(platform::readProfileString(ini, "boot", "shell"), "Explorer.exe");
    const std::string iniText = read(ini);
    EXPECT_EQ(iniText.rfind("[boot]\r\nshell=Explorer.exe\r\n", 0), 0u);
    EXPECT_EQ(iniText.find('\n'), iniText.find("\r\n") + 1);  // CR LF lines

    const fs::path taskman = driveC / "windows/taskman.exe";
    EXPECT_EQ(read(taskman).rfind("#!/bin/sh\n", 0), 0u);
    EXPECT_EQ(::access(taskman.c_str(), X_OK), 0);

    const fs::path exe = driveC / "brindlemoor/moorvale.exe";
    ASSERT_TRUE(fs::is_symlink(exe));
    EXPECT_TRUE(fs::equivalent(exe, launcher));

    EXPECT_EQ(read(driveC / "brindlemoor/moorvale.hlp"), kHelpText);
}

TEST_F(Provisioning, RunsAgainWithoutChangingAnything) {
    provision();
    const std::string before = read(driveC / "windows/system.ini");
    const auto stamp = fs::last_write_time(driveC / "windows/system.ini");
    EXPECT_EQ(provision().installDirectory, "c:\\brindlemoor\\");
    EXPECT_EQ(read(driveC / "windows/system.ini"), before);
    EXPECT_EQ(fs::last_write_time(driveC / "windows/system.ini"), stamp);
}

TEST_F(Provisioning, NeverOverwritesWhatIsThere) {
    // the user's own files, some in another letter case, one link gone stale
    t.makeFile("host/fresh_drive_c/Windows/SYSTEM.INI", "[boot]\r\nshell=c:\\brindlemoor\\moorvale.exe\r\n");
    t.makeFile("host/fresh_drive_c/Windows/TaskMan.exe", "mine");
    t.makeFile("host/fresh_drive_c/BRINDLEMOOR/Moorvale.hlp", "my help");
    fs::create_symlink("/nowhere/old-build", driveC / "BRINDLEMOOR/moorvale.exe");

    provision();

    EXPECT_EQ(read(driveC / "Windows/SYSTEM.INI"), "[boot]\r\nshell=c:\\brindlemoor\\moorvale.exe\r\n");
    EXPECT_EQ(read(driveC / "Windows/TaskMan.exe"), "mine");
    EXPECT_EQ(read(driveC / "BRINDLEMOOR/Moorvale.hlp"), "my help");
    EXPECT_EQ(fs::read_symlink(driveC / "BRINDLEMOOR/moorvale.exe"), "/nowhere/old-build");
    // nothing was added beside them in another spelling
    EXPECT_FALSE(fs::exists(driveC / "windows"));
    EXPECT_FALSE(fs::exists(driveC / "brindlemoor"));
    EXPECT_EQ(std::distance(fs::directory_iterator(driveC / "Windows"), fs::directory_iterator()), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(driveC / "BRINDLEMOOR"), fs::directory_iterator()), 2);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// What cannot be made is listed, one line each with its reason, and the
// rest is made all the same.
TEST_F(Provisioning, WhatCannotBeMadeIsListed) {
    // In this order: the first row leaves drive c: where the second makes it.
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> listed;  // the start of each line
        std::vector<const char*> made;    // relative to drive c:
    } rows[] = {
        {"a file where c:\\windows should be",
         [&] { t.makeFile("host/fresh_drive_c/windows", "x"); },
         {"c:\\windows: a file of that name is in the way",
          "c:\\windows\\system.ini: a part of its path is not a folder",
          "c:\\windows\\taskman.exe: a part of its path is not a folder"},
         {"brindlemoor/moorvale.exe", "brindlemoor/moorvale.hlp"}},
        {"drive c: cannot be made",
         [&] {
        t.makeFile("host/blocked", "a file where a folder should be");
        driveC = t.host("host/blocked/drive_c");
        platform::Drives::setCurrent(platform::Drives({{'c', driveC}}));
    },
         {"c:\\"},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        const platform::Provisioned made = provision();
        EXPECT_EQ(made.installDirectory, "c:\\brindlemoor\\");
        ASSERT_EQ(made.notCreated.size(), row.listed.size()) << joined(made.notCreated);
        for (std::size_t i = 0; i < row.listed.size(); ++i)
            EXPECT_EQ(made.notCreated[i].rfind(row.listed[i], 0), 0u) << made.notCreated[i];
        for (const char* file : row.made) EXPECT_TRUE(fs::exists(fs::symlink_status(driveC / file))) << file;
    }
}

// A full drive: no file can grow (a file size limit of 0 stands in, and
// binds the superuser too), so every file is listed; folders and the link
// need no room of that kind and are made. The child is set up as the
// program's start-up sets itself up, and no further.
TEST_F(Provisioning, AFullDriveListsEveryFile) {
    const std::string listed = testsupport::inChild([&] {
        platform::ignoreFileSizeSignal();
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        return joined(provision().notCreated);
    });
    EXPECT_EQ(listed,
              "c:\\windows\\system.ini: the file would grow beyond the largest size allowed\n"
              "c:\\windows\\taskman.exe: the file would grow beyond the largest size allowed\n"
              "c:\\brindlemoor\\moorvale.hlp: the file would grow beyond the largest size allowed\n");
    EXPECT_TRUE(fs::is_symlink(driveC / "brindlemoor/moorvale.exe"));
    EXPECT_FALSE(fs::exists(driveC / "windows/system.ini"));
}

// A read-only drive c:. Permissions do not bind the superuser, so a test run
// as root checks this in a child that has given root up.
TEST_F(Provisioning, AReadOnlyDriveListsWhatItLacks) {
    const TempDrives reachable(testsupport::FolderFor::AChildWithoutRoot);
    driveC = reachable.host("fresh_drive_c");
    platform::Drives::setCurrent(platform::Drives({{'c', driveC}, {'z', "/"}}));
    fs::create_directories(driveC);
    testsupport::reachableByEveryone(driveC);
    ::chmod(driveC.c_str(), 0555);
    const std::string listed = testsupport::inChild([&] {
        if (!testsupport::giveUpRoot()) return std::string("root");
        return joined(provision().notCreated);
    });
    ::chmod(driveC.c_str(), 0755);
    if (listed == "root") GTEST_SKIP() << "runs as root and cannot give it up";
    EXPECT_EQ(listed,
              "c:\\windows: permission to use it was refused\n"
              "c:\\windows\\system.ini: the folder it goes in was not found\n"
              "c:\\windows\\taskman.exe: the folder it goes in was not found\n"
              "c:\\brindlemoor\\: permission to use it was refused\n"
              "c:\\brindlemoor\\moorvale.exe: the folder it goes in was not found\n"
              "c:\\brindlemoor\\moorvale.hlp: the folder it goes in was not found\n");
}

// A write cut short by a kill leaves a hidden temporary file beside its
// target; the next start removes those of processes gone, and only those.
TEST_F(Provisioning, StaleTemporaryFilesAreRemoved) {
    const pid_t gone = [] {
        const pid_t child = ::fork();
        if (child == 0) _exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }();
    const std::string stale = ".brindlemoor.tmp" + std::to_string(gone) + "_0";
    const std::string live = ".brindlemoor.tmp" + std::to_string(::getpid()) + "_7";
    for (const std::string& name : {stale, live, std::string(".brindlemoor.tmpX_1"), std::string("mine.tmp1_1")})
        t.makeFile("host/fresh_drive_c/windows/" + name, "half");
    t.makeFile("host/fresh_drive_c/windows/backup/" + stale, "half");

    provision();

    EXPECT_FALSE(fs::exists(driveC / "windows" / stale));
    EXPECT_FALSE(fs::exists(driveC / "windows/backup" / stale));
    EXPECT_TRUE(fs::exists(driveC / "windows" / live));
    EXPECT_TRUE(fs::exists(driveC / "windows/.brindlemoor.tmpX_1"));
    EXPECT_TRUE(fs::exists(driveC / "windows/mine.tmp1_1"));
}

}  // namespace
