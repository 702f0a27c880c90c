// The status bar names the game under the pointer; the bare board clears
// the name; a right click on the bare board pops up the Options menu.
#include <string>
#include <vector>

#include "system_fixture.hpp"

namespace systemtest {
namespace {

// The pointer over a control of the main window ("" the bare board).
struct Move {
    // The control's name; an empty name is the bare board.
    std::string over;
    // The index within a control array; -1 when the control is not part of one.
    int index = -1;
};

// Pointer moves made in order, and the text panel 1 of the status bar must show after the last of
// them.
struct HintCase {
    const char* name;
    std::vector<Move> moves;
    std::string panel;
};

class HoverHint : public SystemTest, public ::testing::WithParamInterface<HintCase> {};

// Slots 5, 6 and 7 are filled; then the store alone is changed, so the hint for 6 shows Maze II,
// and for 7, whose section is gone, only "Play ".
TEST_P(HoverHint, NamesTheStoredGame) {
    firstRunDone();
    putGame(5, "Chess");
    putGame(6, "Maze");
    putGame(7, "Gone");
    startProgram();
    // The store changed after the board was built: the hint reads it afresh.
    brindlemoor::WriteSetting("Command6", "Caption", "Maze II");
    brindlemoor::DeleteSection("Command7");

    // As the cases show, moving onto the toolbar or status bar keeps the last hint, and only the
    // bare board clears it.
    for (const Move& m : GetParam().moves) forms::gesture::mouseMove(board(), m.over, 100, 100, 0, 0, m.index);

    EXPECT_EQ(board().StatusBar1->panelText(1), GetParam().panel);
    // Reading the hint leaves the board's own caption as it was built.
    EXPECT_EQ(board().Command[6]->caption(), "Maze");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HoverHint,
    ::testing::Values(HintCase{"Nothing", {}, ""}, HintCase{"OverAGame", {{"Command", 5}}, "Play Chess"},
                      HintCase{"StoredNameNotCaption", {{"Command", 6}}, "Play Maze II"},
                      HintCase{"NoStoredName", {{"Command", 7}}, "Play "},
                      HintCase{"OntoAGap", {{"Command", 5}, {""}}, ""},
                      HintCase{"OntoTheToolbar", {{"Command", 5}, {"Toolbar1"}}, "Play Chess"},
                      HintCase{"OntoTheStatusBar", {{"Command", 5}, {"StatusBar1"}}, "Play Chess"},
                      HintCase{"OntoAnotherGame", {{"Command", 5}, {"Command", 6}}, "Play Maze II"},
                      HintCase{"GapThenGame", {{""}, {"Command", 5}}, "Play Chess"}),
    [](const auto& info) { return std::string(info.param.name); });

// The hover sets a hint first, so the empty panel after the click shows that the rebuilt board
// starts with a cleared hint.
TEST_F(SystemTest, EveryLoadOfTheBoardStartsWithoutAHint) {
    firstRunDone();
    putGame(5, "Chess");
    startProgram();
    forms::gesture::mouseMove(board(), "Command", 100, 100, 0, 0, 5);
    forms::gesture::click(board().Command[5]);  // a game's round trip rebuilds the board
    EXPECT_EQ(board().StatusBar1->panelText(1), "");
}

// One right-click case: where the button is released, which mouse button and shift keys are used,
// and whether the Options menu must pop up.
struct PopupCase {
    const char* name;
    std::string over;
    int index;
    int button;
    int shift;
    bool popsUp;
};

class OptionsPopup : public SystemTest, public ::testing::WithParamInterface<PopupCase> {};

// The modifier keys make no difference; the popup depends on the right button and the bare board
// alone.
TEST_P(OptionsPopup, OnlyARightReleaseOverTheBareBoard) {
    const PopupCase& c = GetParam();
    firstRunDone();
    putGame(5, "Chess");
    startProgram();
    forms::gesture::mouseUp(board(), c.over, c.button, 100, 100, c.shift, c.index);
    if (c.popsUp) {
        // The runtime records each popup with its form name and menu name.
        ASSERT_EQ(rt.popups().size(), 1u);
        EXPECT_EQ(rt.popups()[0].form, "Brindlemoor");
        EXPECT_EQ(rt.popups()[0].menu, "mnuOptions");
    } else {
        EXPECT_TRUE(rt.popups().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsPopup,
    ::testing::Values(PopupCase{"RightOnBoard", "", -1, forms::mouse::right, 0, true},
                      PopupCase{"RightShift", "", -1, forms::mouse::right, forms::shiftkey::shift, true},
                      PopupCase{"RightCtrlAlt", "", -1, forms::mouse::right,
                                forms::shiftkey::ctrl | forms::shiftkey::alt, true},
                      PopupCase{"LeftOnBoard", "", -1, forms::mouse::left, 0, false},
                      PopupCase{"MiddleOnBoard", "", -1, forms::mouse::middle, 0, false},
                      PopupCase{"RightOnAGame", "Command", 5, forms::mouse::right, 0, false},
                      PopupCase{"RightOnTheToolbar", "Toolbar1", -1, forms::mouse::right, 0, false},
                      PopupCase{"RightOnTheStatusBar", "StatusBar1", -1, forms::mouse::right, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemTest, PopupChoicesRunTheMenuCommandsAsTheyStand) {
    firstRunDone();
    brindlemoor::DeleteSection("RebootSystem");
    startProgram();
    // This scripts the item the next popup will return, so the release below runs the Task Manager
    // command.
    rt.choosePopupItem("mnuTaskManager");
    forms::gesture::mouseUp(board(), "", forms::mouse::right, 100, 100);
    ASSERT_EQ(rt.starts().size(), 1u);
    EXPECT_EQ(rt.starts()[0].commandLine, "C:\\WINDOWS\\TASKMAN.EXE");

    // The pop-up shares the menu bar's items: one the board withdrew stays so.
    board().mnuTaskManager->setEnabled(false);
    rt.choosePopupItem("mnuTaskManager");
    forms::gesture::mouseUp(board(), "", forms::mouse::right, 100, 100);
    EXPECT_EQ(rt.popups().size(), 2u);
    EXPECT_EQ(rt.starts().size(), 1u);
    EXPECT_TRUE(rt.errorBoxes().empty());
}

}  // namespace
}  // namespace systemtest
