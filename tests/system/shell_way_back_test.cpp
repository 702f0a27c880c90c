// Back to Windows 95 over a temporary drive c:: the backup restored, the
// restart asked for, the exit question answered during the wait, a missing
// backup; and the whole round trip through the restart stand-in.
#include <filesystem>
#include <string>

#include "platform/restart.hpp"
#include "support/temp_drives.hpp"
#include "system_fixture.hpp"
#include "tray/restart_windows.hpp"
#include "tray/shell_mode_windows.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::WriteSetting;
using platform::RestartDecision;

class WayBack : public SystemTest {
protected:
    void SetUp() override {
        firstRunDone();
        WriteSetting("InstallDirectory", "Directory", "c:\\brindlemoor\\");
    }
    // As the restart into shell mode leaves things.
    void startInShellMode() {
        drive.makeFile("windows/system.ini", kIniShell);
        drive.makeFile("windows/backup/system.ini", kIniNormal);
        WriteSetting("RebootSystem", "Reboot", "BrindlemoorShell");
        startProgram();
    }
    void choose(const std::string& item) {
        rt.choosePopupItem(item);
        forms::gesture::trayMenuRequest(tray().qorSysTray1);
    }
    void wayBack() { choose("mnuqorSysTray1BacktoWindows95"); }
    std::string systemIni() const { return drive.read("windows/system.ini"); }
    // What the system would do after a restart now.
    static RestartDecision boot() {
        return platform::bootDecision(platform::Drives::current(), "/nonexistent/brindlemoor");
    }

    testsupport::TempDrives drive{home.driveC()};
};

TEST_F(WayBack, RoundTripThroughTheRestart) {
    drive.makeFile("windows/system.ini", kIniNormal);
    startProgram();
    choose("mnuqorSysTray1ToBrindlemoorShell");
    ASSERT_EQ(rt.restarts(), 1);
    EXPECT_EQ(boot(), RestartDecision::StartLauncherAgain);

    // The launcher starts again, in shell mode.
    brindlemoor::resetForms();
    startProgram();
    EXPECT_TRUE(form<brindlemoor::BrindlemoorShellConfirm>().isShown());
    EXPECT_TRUE(board().mnuWindows95->enabled());
    EXPECT_FALSE(board().mnuBrindlemoorShell->enabled());
    EXPECT_TRUE(tray().mnuqorSysTray1BacktoWindows95->enabled());

    wayBack();
    EXPECT_EQ(systemIni(), kIniNormal);
    EXPECT_EQ(drive.read("windows/backup/system.ini"), kIniNormal);
    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), "BacktoWindows95");
    EXPECT_EQ(rt.restarts(), 2);
    EXPECT_FALSE(form<brindlemoor::RestartWindows95>().isLoaded());
    EXPECT_FALSE(board().isLoaded());
    // Its own unload in shell mode: the question all the same, the mark gone.
    EXPECT_TRUE(form<brindlemoor::BrindlemoorShellModeExit>().isShown());
    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Unload", "absent"), "absent");
    EXPECT_FALSE(rt.ended());
    EXPECT_EQ(boot(), RestartDecision::Stop);
    EXPECT_TRUE(rt.boxes().empty());
}

// --- the exit question during the wait ---------------------------------------------------

enum class Answer { Yes, No, SwitchedOff };

struct AnswerCase {
    const char* name;
    Answer answer;
};

class WayBackAnswer : public WayBack, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WayBackAnswer, ComesWhileTheSwitchWaits) {
    const Answer answer = GetParam().answer;
    if (answer == Answer::SwitchedOff) WriteSetting("BrindlemoorShellModeExit", "ShowWindow", "0");
    startInShellMode();
    auto& question = form<brindlemoor::BrindlemoorShellModeExit>();
    if (answer != Answer::SwitchedOff)
        rt.after(2, [&] { forms::gesture::click(question, answer == Answer::Yes ? "cmdYes" : "cmdNo"); });

    if (answer == Answer::Yes) {
        // The program ends before the restart is asked for; the file and
        // the mode are back by then.
        EXPECT_THROW(wayBack(), testsupport::ProgramEnded);
        EXPECT_EQ(rt.restarts(), 0);
    } else {
        wayBack();
        EXPECT_EQ(rt.restarts(), 1);
        EXPECT_FALSE(form<brindlemoor::RestartWindows95>().isLoaded());
        // No brings the board back while the restart still follows.
        EXPECT_EQ(board().isShown(), answer == Answer::No);
        EXPECT_EQ(question.isLoaded(), answer == Answer::SwitchedOff);
    }
    EXPECT_EQ(systemIni(), kIniNormal);
    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), "BacktoWindows95");
    ASSERT_EQ(rt.starts().size(), answer == Answer::No ? 0u : 1u);
    if (!rt.starts().empty()) {
        EXPECT_EQ(rt.starts()[0].commandLine, "c:\\windows\\taskman.exe");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WayBackAnswer,
                         ::testing::Values(AnswerCase{"Yes", Answer::Yes}, AnswerCase{"No", Answer::No},
                                           AnswerCase{"QuestionSwitchedOff", Answer::SwitchedOff}),
                         [](const auto& info) { return std::string(info.param.name); });

// A read-only system.ini is not replaced: the way back is refused, the file
// keeps its bytes and its mode.
TEST_F(WayBack, ReadOnlySystemIniIsRefused) {
    startInShellMode();
    namespace fs = std::filesystem;
    const fs::path ini = drive.host("windows/system.ini");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(ini, readOnly);
    wayBack();

    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), "BrindlemoorShell");
    EXPECT_EQ(systemIni(), kIniShell);
    EXPECT_EQ(fs::status(ini).permissions(), readOnly);
    EXPECT_EQ(rt.restarts(), 0);
    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_EQ(rt.boxes()[0].title, "Back to Windows 95");
    EXPECT_NE(rt.boxes()[0].text.find("read-only"), std::string::npos) << rt.boxes()[0].text;
}

// --- no backup to restore -------------------------------------------------------------------

struct NoBackupCase {
    const char* name;
    void (*arrange)(const testsupport::TempDrives&);
};

class WayBackWithoutBackup : public WayBack, public ::testing::WithParamInterface<NoBackupCase> {};

TEST_P(WayBackWithoutBackup, StaysInShellModeAndSaysWhy) {
    startInShellMode();
    std::filesystem::remove_all(drive.host("windows/backup"));
    GetParam().arrange(drive);
    wayBack();

    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), "BrindlemoorShell");
    EXPECT_EQ(systemIni(), kIniShell);
    EXPECT_EQ(rt.restarts(), 0);
    EXPECT_FALSE(form<brindlemoor::RestartWindows95>().isLoaded());
    EXPECT_TRUE(board().isShown());
    // Still in shell mode: the way back is offered again.
    EXPECT_TRUE(board().mnuWindows95->enabled());
    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_EQ(rt.boxes()[0].style, 4112);
    EXPECT_EQ(rt.boxes()[0].title, "Back to Windows 95");
    EXPECT_NE(rt.boxes()[0].text.find("c:\\windows\\backup\\system.ini"), std::string::npos);
    EXPECT_FALSE(rt.ended());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WayBackWithoutBackup,
    ::testing::Values(NoBackupCase{"NoBackupFolder", [](const auto&) {}},
                      NoBackupCase{"EmptyBackupFolder", [](const auto& d) { d.makeFolder("windows/backup"); }},
                      NoBackupCase{"BackupIsAFolder",
                                   [](const auto& d) { d.makeFolder("windows/backup/system.ini"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace systemtest
