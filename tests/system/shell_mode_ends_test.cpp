// Every end of the program that the user asks for, in shell mode, leaves
// the task manager behind: started once, then the end. In normal mode no
// end starts it.
#include <string>

#include "system_fixture.hpp"
#include "tray/shell_mode_windows.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::WriteSetting;

enum class End { Exit, CloseBox, TrayClose, QuestionYes };

struct EndCase {
    const char* name;
    End end;
    bool shell;
    bool questionOn;
};

// clang-format off
const EndCase kEnds[] = {
    {"ExitAsked", End::Exit, true, true},          {"ExitNotAsked", End::Exit, true, false},
    {"CloseBoxAsked", End::CloseBox, true, true},  {"CloseBoxNotAsked", End::CloseBox, true, false},
    {"TrayCloseAsked", End::TrayClose, true, true}, {"TrayCloseNotAsked", End::TrayClose, true, false},
    {"QuestionYes", End::QuestionYes, true, true},
    {"NormalExit", End::Exit, false, true},        {"NormalTrayClose", End::TrayClose, false, true},
};
// clang-format on

class ShellModeEnd : public SystemTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ShellModeEnd, StartsTheTaskManagerOnceThenEnds) {
    const EndCase& c = GetParam();
    firstRunDone();
    WriteSetting("RebootSystem", "Reboot", c.shell ? "BrindlemoorShell" : "BacktoWindows95");
    WriteSetting("BrindlemoorShellModeExit", "ShowWindow", c.questionOn ? "1" : "0");
    // The question's Yes is reached by closing the board while the tray
    // icon keeps the program; every other end is asked for with no icon.
    WriteSetting("Settings", "LoadOnStartup", c.end == End::QuestionYes ? "1" : "0");
    startProgram();

    switch (c.end) {
    case End::Exit: EXPECT_THROW(forms::gesture::clickMenu(board().mnuExit), testsupport::ProgramEnded); break;
    case End::CloseBox: EXPECT_THROW(forms::gesture::closeBox(board()), testsupport::ProgramEnded); break;
    case End::TrayClose:
        rt.choosePopupItem("mnuqorSysTray1Close");
        EXPECT_THROW(forms::gesture::trayMenuRequest(tray().qorSysTray1), testsupport::ProgramEnded);
        break;
    case End::QuestionYes:
        forms::gesture::closeBox(board());
        ASSERT_TRUE(form<brindlemoor::BrindlemoorShellModeExit>().isShown());
        EXPECT_THROW(forms::gesture::click(form<brindlemoor::BrindlemoorShellModeExit>().cmdYes),
                     testsupport::ProgramEnded);
        break;
    }

    EXPECT_TRUE(rt.ended());
    EXPECT_EQ(rt.exitStatus(), 0);
    ASSERT_EQ(rt.starts().size(), c.shell ? 1u : 0u);
    if (c.shell) {
        EXPECT_EQ(rt.starts()[0].commandLine, "c:\\windows\\taskman.exe");
        EXPECT_FALSE(rt.starts()[0].waited);
    }
    EXPECT_TRUE(rt.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellModeEnd, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// A task manager that cannot be started is said before the end.
TEST_F(SystemTest, ShellModeEndSaysATaskManagerThatDoesNotStart) {
    firstRunDone();
    WriteSetting("RebootSystem", "Reboot", "BrindlemoorShell");
    startProgram();
    rt.failNextStart();
    rt.choosePopupItem("mnuqorSysTray1Close");
    EXPECT_THROW(forms::gesture::trayMenuRequest(tray().qorSysTray1), testsupport::ProgramEnded);
    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_NE(rt.boxes()[0].text.find("c:\\windows\\taskman.exe"), std::string::npos);
    EXPECT_EQ(rt.boxes()[0].title, "Brindlemoor");
}

}  // namespace
}  // namespace systemtest
