#include "platform/help_file.hpp"
#include "platform/provisioning.hpp"
#include "platform/profile_string.hpp"
#include "support/temp_drives.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using testsupport::TempDrives;

class Provisioning : public ::testing::Test {
protected:
    void SetUp() override {
        // drive c: that does not exist yet, below a folder of the test's own
        launcher = t.makeFile("host/bin/brindlemoor", "#!/bin/sh\n");
        ::chmod(launcher.c_str(), 0755);
        driveC = t.host("host/fresh_drive_c");
        platform::Drives::setCurrent(platform::Drives({{'c', driveC}, {'z', "/"}}));
    }
    std::string read(const fs::path& p) { return t.read(fs::relative(p, t.driveC()).string()); }
    TempDrives t;
    fs::path launcher;
    fs::path driveC;
};

TEST_F(Provisioning, CreatesTheDriveOnFirstUse) {
    EXPECT_EQ(platform::provision(platform::Drives::current(), launcher), "c:\\brindlemoor\\");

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

    EXPECT_EQ(read(driveC / "brindlemoor/moorvale.hlp"), platform::helpFileText());
}

TEST_F(Provisioning, RunsAgainWithoutChangingAnything) {
    platform::provision(platform::Drives::current(), launcher);
    const std::string before = read(driveC / "windows/system.ini");
    const auto stamp = fs::last_write_time(driveC / "windows/system.ini");
    EXPECT_EQ(platform::provision(platform::Drives::current(), launcher), "c:\\brindlemoor\\");
    EXPECT_EQ(read(driveC / "windows/system.ini"), before);
    EXPECT_EQ(fs::last_write_time(driveC / "windows/system.ini"), stamp);
}

TEST_F(Provisioning, NeverOverwritesWhatIsThere) {
    // the user's own files, some in another letter case, one link gone stale
    t.makeFile("host/fresh_drive_c/Windows/SYSTEM.INI", "[boot]\r\nshell=c:\\brindlemoor\\moorvale.exe\r\n");
    t.makeFile("host/fresh_drive_c/Windows/TaskMan.exe", "mine");
    t.makeFile("host/fresh_drive_c/BRINDLEMOOR/Moorvale.hlp", "my help");
    fs::create_symlink("/nowhere/old-build", driveC / "BRINDLEMOOR/moorvale.exe");

    platform::provision(platform::Drives::current(), launcher);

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

TEST_F(Provisioning, DriveThatCannotBeMadeIsAnError) {
    t.makeFile("host/blocked", "a file where a folder should be");
    platform::Drives::setCurrent(platform::Drives({{'c', t.host("host/blocked/drive_c")}}));
    EXPECT_THROW(platform::provision(platform::Drives::current(), launcher), std::exception);
}

}  // namespace
