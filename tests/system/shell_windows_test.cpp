// The shell-mode welcome and the question put when the board closes in
// shell mode.
#include <optional>
#include <string>

#include "system_fixture.hpp"
#include "tray/shell_mode_windows.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::WriteSetting;

// Fixture for the shell-mode windows. Each test starts from the first-run store with Reboot set to
// "BrindlemoorShell", which is what makes the welcome and the exit question appear.
class ShellWindows : public SystemTest {
protected:
    // The Reboot write must come after firstRunDone, because the first-run defaults store
    // "BacktoWindows95" there and would overwrite shell mode.
    void startInShellMode() {
        firstRunDone();
        WriteSetting("RebootSystem", "Reboot", "BrindlemoorShell");
        startProgram();
    }
    // Absent is modelled by deleting the whole section, so ReadSetting later falls back to its
    // default instead of reading an empty string. Any present value is stored exactly as given.
    static void setFlag(const char* section, const std::optional<std::string>& flag) {
        if (flag) WriteSetting(section, "ShowWindow", *flag);
        else brindlemoor::DeleteSection(section);
    }
    brindlemoor::BrindlemoorShellConfirm& welcome() { return form<brindlemoor::BrindlemoorShellConfirm>(); }
    brindlemoor::BrindlemoorShellModeExit& question() { return form<brindlemoor::BrindlemoorShellModeExit>(); }
};

// One flag case: the ShowWindow text stored before start (nullopt means no section), whether the
// window is then shown, and the text stored afterwards.
struct FlagCase {
    std::optional<std::string> flag;
    bool on;
    std::optional<std::string> after;  // nullopt: still absent
};

// The table's expectations: absent, "1", "1.0" and "abc" show the window and leave "1" stored,
// while "0" and "2" keep it hidden and leave their own text untouched.
const FlagCase kFlagCases[] = {
    {std::nullopt, true, "1"}, {"1", true, "1"},  {"1.0", true, "1"},
    {"0", false, "0"},         {"2", false, "2"}, {"abc", true, "1"},
};

// Test names may hold only letters, digits and underscores, so caseName turns "1.0" into "1_0" and
// nullopt into "absent". That keeps all six names distinct.
std::string flagName(const ::testing::TestParamInfo<FlagCase>& info) { return caseName(info.param.flag); }

// --- the welcome ----------------------------------------------------------------------------

class ShellWelcome : public ShellWindows, public ::testing::WithParamInterface<FlagCase> {};

// This repeats startInShellMode by hand so the flag can be set between the first-run defaults and
// the start, since the defaults would otherwise write "1" over it.
TEST_P(ShellWelcome, ShowsByItsFlagAtStartUp) {
    firstRunDone();
    setFlag("BrindlemoorShellConfirm", GetParam().flag);
    WriteSetting("RebootSystem", "Reboot", "BrindlemoorShell");
    startProgram();
    // The welcome is loaded in every case; only whether it is shown follows the flag.
    EXPECT_TRUE(welcome().isLoaded());
    EXPECT_EQ(welcome().isShown(), GetParam().on);
    EXPECT_EQ(ReadSetting("BrindlemoorShellConfirm", "ShowWindow", "absent"), GetParam().after.value_or("absent"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellWelcome, ::testing::ValuesIn(kFlagCases), flagName);

// Ticking the box moves the board's menu mark at once, but the stored flag changes only when OK is
// pressed, and OK also unloads the welcome.
TEST_F(ShellWindows, WelcomeBoxSwitchesItOffThroughOk) {
    startInShellMode();
    ASSERT_TRUE(welcome().isShown());
    forms::gesture::click(welcome().ShowWindow);
    EXPECT_FALSE(boardItem("mnuBrindlemoorShellConfirmation")->checked());
    EXPECT_EQ(ReadSetting("BrindlemoorShellConfirm", "ShowWindow"), "1");  // not before OK
    forms::gesture::click(welcome().cmdOK);
    EXPECT_FALSE(welcome().isLoaded());
    EXPECT_EQ(ReadSetting("BrindlemoorShellConfirm", "ShowWindow"), "0");
}

TEST_F(ShellWindows, WelcomeActivatedAgainStaysAsItIs) {
    startInShellMode();
    // The board is activated inside one dispatched event so that focus leaves the welcome before
    // the gesture brings it back.
    forms::dispatch([] { forms::activateForm(board()); });
    forms::gesture::activate(welcome());
    EXPECT_TRUE(welcome().isShown());
    EXPECT_EQ(forms::activeForm(), &welcome());
    // No message box may come from activating the welcome again.
    EXPECT_TRUE(rt.boxes().empty());
}

// --- the exit question ----------------------------------------------------------------------

class ShellExitQuestion : public ShellWindows, public ::testing::WithParamInterface<FlagCase> {};

// Closing the board in shell mode either asks the question (flag on) or starts one program without
// asking (flag off). The launcher keeps running in both cases.
TEST_P(ShellExitQuestion, AsksOrStartsTheTaskManagerByItsFlag) {
    firstRunDone();
    setFlag("BrindlemoorShellModeExit", GetParam().flag);
    WriteSetting("RebootSystem", "Reboot", "BrindlemoorShell");
    startProgram();
    forms::gesture::closeBox(board());  // the icon is on: the program stays

    EXPECT_TRUE(question().isLoaded());
    EXPECT_EQ(question().isShown(), GetParam().on);
    // rt.starts records each program the launcher starts. With the question off, one start takes
    // the place of the question.
    EXPECT_EQ(rt.starts().size(), GetParam().on ? 0u : 1u);
    EXPECT_EQ(ReadSetting("BrindlemoorShellModeExit", "ShowWindow", "absent"), GetParam().after.value_or("absent"));
    EXPECT_FALSE(rt.ended());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellExitQuestion, ::testing::ValuesIn(kFlagCases), flagName);

// Ticking the box first shows that Yes leaves the stored flag at "1". Yes starts the task manager,
// ends the program, and keeps shell mode stored.
TEST_F(ShellWindows, ExitQuestionYesStartsTheTaskManagerAndEnds) {
    startInShellMode();
    forms::gesture::closeBox(board());
    ASSERT_TRUE(question().isShown());
    forms::gesture::click(question().ShowWindow);  // mirrors the menu item only
    // The end of the program surfaces as ProgramEnded thrown out of the click, so the recorded
    // starts are read after the throw.
    EXPECT_THROW(forms::gesture::click(question().cmdYes), testsupport::ProgramEnded);
    ASSERT_EQ(rt.starts().size(), 1u);
    EXPECT_EQ(rt.starts()[0].commandLine, "c:\\windows\\taskman.exe");
    EXPECT_EQ(rt.starts()[0].windowStyle, 1);
    EXPECT_EQ(ReadSetting("BrindlemoorShellModeExit", "ShowWindow"), "1");
    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), "BrindlemoorShell");
}

TEST_F(ShellWindows, ExitQuestionNoBringsTheBoardBack) {
    startInShellMode();
    forms::gesture::closeBox(board());
    // The board is unloaded here, not just hidden, so No has to load it again before showing it.
    ASSERT_FALSE(board().isLoaded());
    forms::gesture::click(question().ShowWindow);
    // The box moves the menu mark (touching the closed board loads it) and
    // never the flag.
    EXPECT_FALSE(boardItem("mnuBrindlemoorShellModeExitConfirmation")->checked());
    forms::gesture::click(question().cmdNo);
    EXPECT_FALSE(question().isLoaded());
    EXPECT_TRUE(board().isShown());
    EXPECT_EQ(ReadSetting("BrindlemoorShellModeExit", "ShowWindow"), "1");
    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), "BrindlemoorShell");
    EXPECT_TRUE(rt.starts().empty());
    EXPECT_FALSE(rt.ended());
}

}  // namespace
}  // namespace systemtest
