// The main window's unload step: nothing in normal mode; in shell mode the
// exit question (or the task manager), then the program's own unloads go on
// quietly and any other ends the program unless it stays in the tray.
#include <string>
#include <tuple>

#include "tray/shell_mode_windows.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::WriteSetting;

struct Mode {
    const char* name;
    const char* stored;
};
struct Flag {
    const char* name;
    const char* stored;  // nullptr: no mark in the store
};

const Mode kModes[] = {
    {"Normal", "BacktoWindows95"}, {"Shell", "BrindlemoorShell"}, {"ShellLowerCase", "brindlemoorshell"}};
const Flag kFlags[] = {{"NoMark", nullptr}, {"MarkOK", "OK"}, {"Markok", "ok"}};

using UnloadCase = std::tuple<Mode, Flag, bool /*question on*/, bool /*tray items marked*/>;

std::string unloadName(const UnloadCase& c) {
    return std::string(std::get<0>(c).name) + std::get<1>(c).name + (std::get<2>(c) ? "Asked" : "NotAsked") +
           (std::get<3>(c) ? "Tray" : "NoTray");
}

class UnloadStep : public SystemTest, public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(UnloadStep, AsksThenEndsOrGoesOn) {
    const auto& [mode, flag, questionOn, trayMarked] = GetParam();
    firstRunDone();
    WriteSetting("Settings", "LoadOnStartup", "1");
    WriteSetting("RebootSystem", "Reboot", mode.stored);
    WriteSetting("BrindlemoorShellModeExit", "ShowWindow", questionOn ? "1" : "0");
    startProgram();
    if (flag.stored) WriteSetting("BrindlemoorMonitor", "Unload", flag.stored);
    else brindlemoor::DeleteSection("BrindlemoorMonitor");
    // The icon shows from the load; the marks decide whether it stays.
    board().mnuLoadTrayIcononStartup->setChecked(trayMarked);
    tray().mnuqorSysTray1LoadTrayIcononStartup->setChecked(trayMarked);

    const bool shell = std::string(mode.stored) == "BrindlemoorShell";
    const bool ownUnload = flag.stored && std::string(flag.stored) == "OK";
    const bool ends = shell && !ownUnload && !trayMarked;

    if (ends) {
        EXPECT_THROW(forms::gesture::closeBox(board()), testsupport::ProgramEnded);
    } else {
        forms::gesture::closeBox(board());
        EXPECT_FALSE(board().isLoaded());
        EXPECT_TRUE(tray().isLoaded());
        EXPECT_TRUE(rt.trayIconVisible());
    }
    EXPECT_EQ(rt.ended(), ends);

    auto& question = form<brindlemoor::BrindlemoorShellModeExit>();
    EXPECT_EQ(question.isLoaded(), shell);
    EXPECT_EQ(question.isShown(), shell && questionOn);
    // Switched off, the question gives way to the task manager; an end
    // starts it too, but never a second one.
    const bool taskManager = shell && (!questionOn || ends);
    ASSERT_EQ(rt.starts().size(), taskManager ? 1u : 0u);
    if (taskManager) {
        EXPECT_EQ(rt.starts()[0].commandLine, "c:\\windows\\taskman.exe");
        EXPECT_EQ(rt.starts()[0].windowStyle, 1);
        EXPECT_FALSE(rt.starts()[0].waited);
    }

    const std::string left = ReadSetting("BrindlemoorMonitor", "Unload", "absent");
    if (shell && ownUnload) EXPECT_EQ(left, "absent");  // the whole section went
    else EXPECT_EQ(left, flag.stored ? flag.stored : "absent");
    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), mode.stored);
    EXPECT_TRUE(rt.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnloadStep,
                         ::testing::Combine(::testing::ValuesIn(kModes), ::testing::ValuesIn(kFlags),
                                            ::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) { return unloadName(info.param); });

// While the question stays loaded (shown, or switched off and hidden)
// further unloads neither show it again nor start the task manager again.
class UnloadStepQuestionLoaded : public SystemTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnloadStepQuestionLoaded, StartsNothingMore) {
    const bool questionOn = GetParam();
    firstRunDone();
    WriteSetting("RebootSystem", "Reboot", "BrindlemoorShell");
    WriteSetting("BrindlemoorShellModeExit", "ShowWindow", questionOn ? "1" : "0");
    startProgram();
    for (int round = 0; round < 2; ++round) {
        forms::gesture::closeBox(board());
        forms::dispatch([] { brindlemoor::ShowBoard(); });
    }
    EXPECT_EQ(rt.starts().size(), questionOn ? 0u : 1u);
    EXPECT_EQ(form<brindlemoor::BrindlemoorShellModeExit>().isShown(), questionOn);
    EXPECT_FALSE(rt.ended());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnloadStepQuestionLoaded, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Asked" : "NotAsked"); });

}  // namespace
}  // namespace systemtest
