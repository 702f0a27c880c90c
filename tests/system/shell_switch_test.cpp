// To Brindlemoor Shell over a temporary drive c:: the backup of system.ini,
// the rewritten shell line, the restart request, and every way it can fail.
#include <optional>
#include <string>

#include "support/temp_drives.hpp"
#include "system_fixture.hpp"
#include "tray/restart_windows.hpp"
#include "tray/shell_switches.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::WriteSetting;

// Every test starts after first run, with the install directory set and a normal system.ini on the
// temporary drive c:, before the program is started.
class ShellSwitch : public SystemTest {
protected:
    void SetUp() override {
        firstRunDone();
        WriteSetting("InstallDirectory", "Directory", "c:\\brindlemoor\\");
        drive.makeFile("windows/system.ini", kIniNormal);
    }
    // Queues the popup item and then asks for the tray menu, so the popup returns that item and
    // its command runs at once.
    void choose(const std::string& item) {
        rt.choosePopupItem(item);
        forms::gesture::trayMenuRequest(tray().qorSysTray1);
    }
    void toShell() { choose("mnuqorSysTray1ToBrindlemoorShell"); }
    std::string systemIni() const { return drive.read("windows/system.ini"); }
    std::string backup() const { return drive.read("windows/backup/system.ini"); }
    bool backupExists() const { return std::filesystem::exists(drive.host("windows/backup/system.ini")); }

    // Maps drive c: to a temporary folder under home.driveC(); read and host resolve their paths
    // relative to it.
    testsupport::TempDrives drive{home.driveC()};
};

// --- the rewrite ----------------------------------------------------------------------------

struct RewriteCase {
    const char* name;
    // std::nullopt means the InstallDirectory section is deleted before the start.
    std::optional<std::string> installDirectory;
    // The shell value that system.ini must end up naming.
    std::string shell;
    // Whether an older backup with different content already exists; it must be overwritten.
    bool backupFolderThere;
};

class ShellSwitchRewrite : public ShellSwitch, public ::testing::WithParamInterface<RewriteCase> {};

// The backup and the new mode come before the wait, and the shell line only after it, followed by
// one restart.
TEST_P(ShellSwitchRewrite, BacksUpThenWritesTheShellLineThenRestarts) {
    const RewriteCase& c = GetParam();
    if (c.installDirectory) WriteSetting("InstallDirectory", "Directory", *c.installDirectory);
    else brindlemoor::DeleteSection("InstallDirectory");
    if (c.backupFolderThere) drive.makeFile("windows/backup/system.ini", "[boot]\r\nshell=old.exe\r\n");
    startProgram();

    // Halfway through the wait: the please-wait window, the new mode and the
    // backup are there; the shell line is not written yet.
    bool windowShown = false;
    std::string modeMeanwhile, iniMeanwhile, backupMeanwhile;
    // Runs 2.5 simulated seconds into the 5-second wait that toShell blocks on.
    rt.after(2.5, [&] {
        windowShown = form<brindlemoor::RestartBrindlemoorShell>().isShown();
        modeMeanwhile = ReadSetting("RebootSystem", "Reboot");
        iniMeanwhile = systemIni();
        backupMeanwhile = backup();
    });
    const double start = rt.now();
    toShell();

    EXPECT_TRUE(windowShown);
    EXPECT_EQ(modeMeanwhile, "BrindlemoorShell");
    EXPECT_EQ(iniMeanwhile, kIniNormal);
    EXPECT_EQ(backupMeanwhile, kIniNormal);
    // The wait lasts exactly 5.0 seconds on the runtime's clock.
    EXPECT_DOUBLE_EQ(rt.now() - start, 5.0);

    EXPECT_EQ(systemIni(), iniNaming(c.shell));
    EXPECT_EQ(backup(), kIniNormal);
    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), "BrindlemoorShell");
    EXPECT_EQ(rt.restarts(), 1);
    EXPECT_FALSE(form<brindlemoor::RestartBrindlemoorShell>().isLoaded());
    EXPECT_FALSE(board().isLoaded());
    // Normal mode when the board went: no question, no mark written.
    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Unload", "absent"), "absent");
    EXPECT_TRUE(rt.starts().empty());
    EXPECT_TRUE(rt.boxes().empty());
}

// The shell value is the directory and "moorvale.exe" joined with nothing between them:
// "c:\brindlemoor" gives "c:\brindlemoormoorvale.exe", and no directory gives the bare file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellSwitchRewrite,
    ::testing::Values(RewriteCase{"InstallDirectory", "c:\\brindlemoor\\", "c:\\brindlemoor\\moorvale.exe", false},
                      RewriteCase{"BackupFolderThere", "c:\\brindlemoor\\", "c:\\brindlemoor\\moorvale.exe", true},
                      RewriteCase{"GluedDirectory", "c:\\brindlemoor", "c:\\brindlemoormoorvale.exe", false},
                      RewriteCase{"NoInstallDirectory", std::nullopt, "moorvale.exe", false},
                      RewriteCase{"NoInstallDirectoryBackupThere", std::nullopt, "moorvale.exe", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellSwitch, AFolderNamedLikeTheBackupFolderDoesNotStandInForIt) {
    // "backup*.*" finds this one, yet the backup needs its own folder.
    drive.makeFolder("windows/backupold");
    startProgram();
    toShell();
    EXPECT_EQ(backup(), kIniNormal);
    EXPECT_EQ(systemIni(), iniNaming("c:\\brindlemoor\\moorvale.exe"));
    EXPECT_EQ(rt.restarts(), 1);
    EXPECT_TRUE(rt.boxes().empty());
}

// --- what can fail --------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    // Alters the drive or the settings before the program starts.
    void (*arrange)(const testsupport::TempDrives&);
    const char* named;  // what the message names
};

class ShellSwitchFailure : public ShellSwitch, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ShellSwitchFailure, PutsEverythingBackAndSaysWhy) {
    const FailureCase& c = GetParam();
    c.arrange(drive);
    // Presence and permissions are taken before the start so the checks can see that a failed
    // switch leaves the file as it was.
    const bool iniThere = std::filesystem::exists(drive.host("windows/system.ini"));
    const auto modeBefore = std::filesystem::status(drive.host("windows/system.ini")).permissions();
    startProgram();
    toShell();

    // A failed switch leaves the stored mode normal and asks for no restart.
    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), "BacktoWindows95");
    if (iniThere) {
        EXPECT_EQ(systemIni(), kIniNormal);
        EXPECT_EQ(std::filesystem::status(drive.host("windows/system.ini")).permissions(), modeBefore);
    } else EXPECT_FALSE(std::filesystem::exists(drive.host("windows/system.ini")));
    EXPECT_EQ(rt.restarts(), 0);
    EXPECT_FALSE(form<brindlemoor::RestartBrindlemoorShell>().isLoaded());
    EXPECT_TRUE(board().isShown());
    // The board built again in normal mode offers the switch once more.
    EXPECT_TRUE(board().mnuBrindlemoorShell->enabled());
    EXPECT_FALSE(board().mnuWindows95->enabled());
    ASSERT_EQ(rt.boxes().size(), 1u);
    // Every failure case expects one box of style 4112, titled after the switch.
    EXPECT_EQ(rt.boxes()[0].style, 4112);
    EXPECT_EQ(rt.boxes()[0].title, "To Brindlemoor Shell");
    EXPECT_NE(rt.boxes()[0].text.find(c.named), std::string::npos) << rt.boxes()[0].text;
    EXPECT_TRUE(rt.errorBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellSwitchFailure,
    ::testing::Values(
        FailureCase{"NoSystemIni", [](const auto& d) { std::filesystem::remove(d.host("windows/system.ini")); },
                    "c:\\windows\\system.ini"},
        FailureCase{"BackupFolderNameTakenByAFile", [](const auto& d) { d.makeFile("windows/backup", "x"); },
                    "c:\\windows\\backup"},
        FailureCase{"BackupFileIsAFolder", [](const auto& d) { d.makeFolder("windows/backup/system.ini"); },
                    "c:\\windows\\backup\\system.ini"},
        FailureCase{"ReadOnlySystemIni",
                    [](const auto& d) {
                        using std::filesystem::perms;
                        // Read bits only, so no one may write system.ini.
                        std::filesystem::permissions(d.host("windows/system.ini"),
                                                     perms::owner_read | perms::group_read | perms::others_read);
                    }, "read-only"},
        FailureCase{"LineBreakInInstallDirectory",
                    [](const auto&) {
                        // A CR LF in the directory would put extra lines into system.ini; the
                        // switch is refused with a message about the line break.
                        WriteSetting("InstallDirectory", "Directory", "c:\\brindlemoor\\\r\n[boot]\r\nshell=");
                    }, "line break"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a switch made twice, and one asked for during another ----------------------------------

TEST_F(ShellSwitch, ASecondSwitchKeepsTheGoodBackup) {
    // The first switch has already rewritten system.ini; the second must not back up that shell
    // version over the normal one.
    startProgram();
    toShell();
    ASSERT_EQ(rt.restarts(), 1);
    // The restart did not happen (or the system refused it): the switch is
    // still offered in the tray, and chosen again.
    toShell();
    EXPECT_EQ(rt.restarts(), 2);
    EXPECT_EQ(backup(), kIniNormal);
    EXPECT_EQ(systemIni(), iniNaming("c:\\brindlemoor\\moorvale.exe"));
}

struct NestedCase {
    const char* name;
    // The tray item chosen while the first switch waits.
    const char* item;
};

class ShellSwitchNested : public ShellSwitch, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(ShellSwitchNested, ASwitchDuringTheWaitIsIgnored) {
    startProgram();
    // The way back is offered in the tray here only for the test's sake.
    tray().mnuqorSysTray1BacktoWindows95->setEnabled(true);
    // Two seconds into the wait a second tray choice is made; it opens a second popup yet leads to
    // no second switch.
    rt.after(2, [&] { choose(GetParam().item); });
    toShell();
    EXPECT_EQ(rt.popups().size(), 2u);
    // One restart, no way-back window, the shell mode stored and no Unload mark: only the first
    // switch took effect.
    EXPECT_EQ(rt.restarts(), 1);
    EXPECT_FALSE(form<brindlemoor::RestartWindows95>().isLoaded());
    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), "BrindlemoorShell");
    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Unload", "absent"), "absent");
    EXPECT_EQ(backup(), kIniNormal);
    EXPECT_EQ(systemIni(), iniNaming("c:\\brindlemoor\\moorvale.exe"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellSwitchNested,
                         ::testing::Values(NestedCase{"SameSwitch", "mnuqorSysTray1ToBrindlemoorShell"},
                                           NestedCase{"WayBack", "mnuqorSysTray1BacktoWindows95"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace systemtest
