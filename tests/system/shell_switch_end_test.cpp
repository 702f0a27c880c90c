// A shell switch cut short, at each point of its way, by an end the user
// asks for or by a kill: the next start finds the stored mode and the shell
// line of system.ini agreeing.
#include <functional>
#include <string>

#include "support/temp_drives.hpp"
#include "system_fixture.hpp"
#include "tray/shell_mode_windows.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::WriteSetting;

const std::string kExplorerIni = "[boot]\r\nsystem.drv=system.drv\r\nshell=Explorer.exe\r\n";
const std::string kLauncherIni = "[boot]\r\nsystem.drv=system.drv\r\nshell=c:\\brindlemoor\\moorvale.exe\r\n";

enum class Cut { TrayClose, QuestionYes, Kill };

struct SwitchEndCase {
    const char* name;
    bool wayBack;        // Back to Windows 95; else To Brindlemoor Shell
    double at;           // seconds into the switch; 0: the state a kill leaves before the wait
    Cut cut;
    bool shellAfter;     // the mode both agree on at the next start
    bool taskManager;    // the end left the task manager running
};

// clang-format off
const SwitchEndCase kCases[] = {
    {"ToShellTrayCloseDuringWait", false, 2.5, Cut::TrayClose, false, false},
    {"ToShellKilledDuringWait", false, 2.5, Cut::Kill, false, false},
    {"ToShellKilledBeforeBackup", false, 0, Cut::Kill, false, false},
    {"ToShellKilledAfterShellLine", false, 99, Cut::Kill, true, false},
    {"WayBackQuestionYesDuringWait", true, 2.5, Cut::QuestionYes, false, true},
    {"WayBackTrayCloseDuringWait", true, 2.5, Cut::TrayClose, false, true},
    {"WayBackKilledDuringWait", true, 2.5, Cut::Kill, false, false},
};
// clang-format on

class ShellSwitchEnd : public SystemTest, public ::testing::WithParamInterface<SwitchEndCase> {
protected:
    void choose(const std::string& item) {
        rt.choosePopupItem(item);
        forms::gesture::trayMenuRequest(tray().qorSysTray1);
    }
    testsupport::TempDrives drive{home.driveC()};
};

TEST_P(ShellSwitchEnd, NextStartFindsModeAndShellLineAgreeing) {
    const SwitchEndCase& c = GetParam();
    firstRunDone();
    WriteSetting("InstallDirectory", "Directory", "c:\\brindlemoor\\");
    drive.makeFile("windows/system.ini", c.wayBack ? kLauncherIni : kExplorerIni);
    if (c.wayBack) drive.makeFile("windows/backup/system.ini", kExplorerIni);
    WriteSetting("RebootSystem", "Reboot", c.wayBack ? "BrindlemoorShell" : "BacktoWindows95");

    if (c.at == 0) {
        // Killed right after the mode was stored, before the backup.
        WriteSetting("RebootSystem", "Reboot", "BrindlemoorShell");
    } else if (c.at > 5) {
        // Killed after the shell line was written, before the restart.
        WriteSetting("RebootSystem", "Reboot", "BrindlemoorShell");
        drive.makeFile("windows/system.ini", kLauncherIni);
    } else {
        startProgram();
        rt.after(c.at, [&] {
            switch (c.cut) {
            case Cut::TrayClose: choose("mnuqorSysTray1Close"); break;
            case Cut::QuestionYes:
                forms::gesture::click(form<brindlemoor::BrindlemoorShellModeExit>().cmdYes);
                break;
            case Cut::Kill: throw testsupport::ProgramEnded{};
            }
        });
        EXPECT_THROW(choose(c.wayBack ? "mnuqorSysTray1BacktoWindows95" : "mnuqorSysTray1ToBrindlemoorShell"),
                     testsupport::ProgramEnded);
        EXPECT_EQ(rt.restarts(), 0);
        EXPECT_EQ(rt.starts().size(), c.taskManager ? 1u : 0u);
        if (c.cut != Cut::Kill) {
            // An end the user asked for settles the mode at once.
            EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), c.shellAfter ? "BrindlemoorShell" : "BacktoWindows95");
        }
        brindlemoor::resetForms();
    }

    startProgram();
    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), c.shellAfter ? "BrindlemoorShell" : "BacktoWindows95");
    EXPECT_EQ(drive.read("windows/system.ini"), c.shellAfter ? kLauncherIni : kExplorerIni);
    EXPECT_EQ(form<brindlemoor::BrindlemoorShellConfirm>().isShown(), c.shellAfter);
    EXPECT_EQ(board().mnuWindows95->enabled(), c.shellAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellSwitchEnd, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a readable shell line there is nothing to settle by: the stored
// mode stands.
TEST_F(SystemTest, ModeStandsWithoutAShellLine) {
    firstRunDone();
    WriteSetting("RebootSystem", "Reboot", "BrindlemoorShell");
    startProgram();
    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), "BrindlemoorShell");
}

}  // namespace
}  // namespace systemtest
