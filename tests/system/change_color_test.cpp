// The colour dialog's window and its choices: each choice button asks
// through the dialog's own common dialog, writes its record key and, when
// the dialog was completed, the pending action, and offers Apply; a cancel
// withdraws Apply and keeps the pending action. Nothing is painted or
// stored by a choice.
#include <optional>

#include "change_color_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::WriteSetting;
using testsupport::DialogKind;

class ColorDialog : public ColorDialogTest {};

TEST_F(ColorDialog, OpensWithItsGameListApplyWithdrawnAndTheReminderOverIt) {
    open();
    ASSERT_TRUE(dialog().isShown());
    EXPECT_EQ(dialog().caption(), "Change Brindlemoor / Game Button Background Color");
    EXPECT_EQ(dialog().SSTab1->tab(), 0);
    EXPECT_FALSE(applyOffered());
    EXPECT_TRUE(dialog().OK->enabled());
    EXPECT_TRUE(dialog().Cancel->enabled());
    EXPECT_EQ(dialog().GameColorResponse->text(), "Chess");
    ASSERT_EQ(dialog().GameColorResponse->listCount(), 3);
    EXPECT_EQ(dialog().GameColorResponse->list(2), "Maze");
    EXPECT_TRUE(reminder().isShown());
    EXPECT_EQ(pendingStored(), "<absent>");  // opening records nothing
}

// One row per choice button and way its dialog ends. Before it, Remove
// Image has left "4" pending and Apply offered.
struct ChoiceCase {
    const char* name;
    const char* button;
    std::optional<DialogKind> dialog;  // none: no dialog is shown
    bool completed;
    const char* recordSection;
    const char* recordKey;
    const char* recordValue;
    const char* pending;
    const char* filter;
};

const ChoiceCase kChoices[] = {
    {"AddImageCompleted", "AddImage", DialogKind::Open, true, "AddImage", "Picture", "1", "1",
     "Pictures (*.bmp)|*.bmp"},
    {"AddImageCancelled", "AddImage", DialogKind::Open, false, "AddImage", "Picture", "1", "1",
     "Pictures (*.bmp)|*.bmp"},
    {"ChngeColorCompleted", "ChngeColor", DialogKind::Color, true, "ChangeColor", "Brindlemoor", "2", "2", ""},
    {"ChngeColorCancelled", "ChngeColor", DialogKind::Color, false, "ChangeColor", "Brindlemoor", "2", "2", ""},
    {"ChangeColorCompleted", "ChangeColor", DialogKind::Color, true, "ChangeColor", "GameButtons", "3", "3", ""},
    {"ChangeColorCancelled", "ChangeColor", DialogKind::Color, false, "ChangeColor", "GameButtons", "3", "3", ""},
    {"RemoveImage", "RemoveImage", std::nullopt, true, nullptr, nullptr, nullptr, "4", ""},
};

class Choice : public ColorDialogTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choice, RecordsThePendingActionOnlyWhenTheDialogWasCompleted) {
    const ChoiceCase& c = GetParam();
    const bool completed = c.completed;
    open();
    chooseGame("Chess");
    press("RemoveImage");
    ASSERT_TRUE(applyOffered());
    ASSERT_EQ(pendingStored(), "4");

    if (c.dialog) {
        if (!completed) rt.cancelDialog(*c.dialog);
        else if (*c.dialog == DialogKind::Open) rt.chooseFile(kSky);
        else rt.chooseColor(kRed);
    }
    press(c.button);
    ASSERT_EQ(rt.dialogs().size(), c.dialog ? 1u : 0u);
    if (c.dialog) {
        const auto& shown = rt.dialogs()[0];
        EXPECT_EQ(shown.kind, *c.dialog);
        EXPECT_EQ(shown.form, "BrindlemoorGameButtonChangeColor");
        EXPECT_EQ(shown.flags, 259);
        EXPECT_EQ(shown.filter, c.filter);
        EXPECT_EQ(shown.title, "");
        EXPECT_EQ(shown.colorBefore, kWhiteColor);  // a fresh dialog starts on white
        EXPECT_TRUE(dialog().CommonDialog1->cancelError());
        // The record key is written before the dialog opens, so a cancel keeps it.
        EXPECT_EQ(stored(c.recordSection, c.recordKey), c.recordValue);
    } else {
        EXPECT_EQ(stored("AddImage", "Picture"), "<absent>");
        EXPECT_EQ(stored("ChangeColor", "Brindlemoor"), "<absent>");
        EXPECT_EQ(stored("ChangeColor", "GameButtons"), "<absent>");
    }
    EXPECT_EQ(applyOffered(), completed);
    EXPECT_EQ(pendingStored(), completed ? c.pending : "4");
    // A choice paints nothing and stores nothing but its records.
    EXPECT_EQ(board().backColor(), 0u);
    EXPECT_EQ(board().Command[1]->backColor(), kWhiteColor);
    EXPECT_EQ(slotColor(1), "16777215");
    EXPECT_EQ(windowPicture(), "<absent>");
    EXPECT_EQ(windowColor(), "<absent>");
    EXPECT_TRUE(dialog().isShown());
    EXPECT_TRUE(rt.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, Choice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorDialog, TwoGamesOfOneNameAskTwiceEachOnTheColorBefore) {
    open();
    chooseGame("Maze");
    rt.chooseColor(kRed);
    rt.chooseColor(kGreen);
    press("ChangeColor");
    ASSERT_EQ(rt.dialogs().size(), 2u);
    EXPECT_EQ(rt.dialogs()[0].colorBefore, kWhiteColor);
    EXPECT_EQ(rt.dialogs()[1].colorBefore, kRed);
    EXPECT_EQ(dialog().CommonDialog1->color(), kGreen);
    EXPECT_EQ(pendingStored(), "3");
    // Nothing is painted until Apply, which paints both with the last colour.
    EXPECT_EQ(board().Command[3]->backColor(), kWhiteColor);
    press("Apply");
    EXPECT_EQ(board().Command[3]->backColor(), kGreen);
    EXPECT_EQ(board().Command[7]->backColor(), kGreen);
    EXPECT_EQ(slotColor(3), "65280");
    EXPECT_EQ(slotColor(7), "65280");
    EXPECT_EQ(board().Command[1]->backColor(), kWhiteColor);
    EXPECT_EQ(slotColor(1), "16777215");
}

TEST_F(ColorDialog, ACancelInTheSecondDialogWithdrawsApplyAndKeepsTheFirstColor) {
    open();
    press("RemoveImage");
    chooseGame("Maze");
    rt.chooseColor(kRed);
    rt.cancelDialog(DialogKind::Color);
    press("ChangeColor");
    EXPECT_EQ(rt.dialogs().size(), 2u);
    EXPECT_FALSE(applyOffered());
    EXPECT_EQ(pendingStored(), "4");
    EXPECT_EQ(dialog().CommonDialog1->color(), kRed);
}

TEST_F(ColorDialog, ANameThatMatchesNoSlotAsksNothingButLeavesTheButtonColorPending) {
    // A free slot's placeholder is a name too: it asks once.
    for (const auto& [name, asked] : {std::pair{"maze", 0u}, std::pair{"", 0u}, std::pair{"Command5", 1u}}) {
        SCOPED_TRACE(name);
        open();
        chooseGame(name);
        if (asked) rt.chooseColor(kBlue);
        press("ChangeColor");
        EXPECT_EQ(rt.dialogs().size(), asked);
        EXPECT_TRUE(applyOffered());
        EXPECT_EQ(pendingStored(), "3");
        press("Cancel");
    }
}

TEST_F(ColorDialog, CancelAndTheCloseBoxKeepThePendingActionAndTheReminder) {
    for (bool closeBox : {false, true}) {
        open();
        rt.chooseFile(kSky);
        press("AddImage");
        if (closeBox) forms::gesture::closeBox(dialog());
        else press("Cancel");
        EXPECT_FALSE(dialog().isLoaded());
        EXPECT_EQ(pendingStored(), "1");
        EXPECT_EQ(windowPicture(), "<absent>");
        EXPECT_TRUE(reminder().isShown());
    }
    // The next opening has Apply withdrawn and nothing chosen.
    open();
    EXPECT_FALSE(applyOffered());
    EXPECT_EQ(dialog().CommonDialog1->fileName(), "");
    EXPECT_EQ(dialog().CommonDialog1->color(), kWhiteColor);
}

// The choice the store turned away is said, and leaves nothing to apply.
TEST_F(ColorDialog, AStoreThatRefusesThePendingActionWithdrawsApplyAndSaysSo) {
    open();
    home.refuseWritesOf("BackgroundColor", "Image/Color");
    rt.chooseColor(kRed);
    press("ChngeColor");
    EXPECT_FALSE(applyOffered());
    EXPECT_EQ(pendingStored(), "<absent>");
    ASSERT_EQ(rt.errorBoxes().size(), 1u);
    EXPECT_NE(rt.errorBoxes()[0].text.find("disk full"), std::string::npos) << rt.errorBoxes()[0].text;
    EXPECT_TRUE(dialog().isShown());
}

TEST_F(ColorDialog, MenuShortcutAndToolbarOpenTheOneDialog) {
    forms::gesture::shortcut(board(), "Ctrl+C");
    ASSERT_TRUE(dialog().isShown());
    chooseGame("Maze");
    // Open already: neither opens a second one nor refills the list.
    forms::gesture::clickToolbarButton(board().Toolbar1, "BackgroundColor");
    open();
    EXPECT_EQ(dialog().GameColorResponse->text(), "Maze");
    EXPECT_EQ(dialog().GameColorResponse->listCount(), 3);
}

// The reminder over the dialog, switched off and on again from its own box
// and from View, Confirmation Windows, Apply Changes.
TEST_F(ColorDialog, ReminderSwitchedOffStaysAwayUntilItsMenuItemSwitchesItOn) {
    open();
    ASSERT_TRUE(reminder().isShown());
    forms::gesture::click(reminder().ShowWindow);
    EXPECT_FALSE(boardItem("mnuApplyConfirmation")->checked());
    forms::gesture::click(reminder().OK);
    EXPECT_EQ(stored("ApplyConfirm", "ShowWindow"), "0");
    press("Cancel");

    open();
    EXPECT_TRUE(dialog().isShown());
    EXPECT_TRUE(reminder().isLoaded());
    EXPECT_FALSE(reminder().isShown());
    EXPECT_EQ(stored("ApplyConfirm", "ShowWindow"), "0");
    press("Cancel");

    forms::gesture::clickMenu(board(), "mnuApplyConfirmation");
    EXPECT_TRUE(boardItem("mnuApplyConfirmation")->checked());
    EXPECT_EQ(stored("ApplyConfirm", "ShowWindow"), "1");
    EXPECT_FALSE(reminder().isLoaded());
    open();
    EXPECT_TRUE(reminder().isShown());

    // Switched off from the menu while it is up: it closes at once.
    forms::gesture::clickMenu(board(), "mnuApplyConfirmation");
    EXPECT_FALSE(reminder().isLoaded());
    EXPECT_EQ(stored("ApplyConfirm", "ShowWindow"), "0");
    EXPECT_TRUE(dialog().isShown());
}

TEST_F(ColorDialog, ReminderStillOpenFromAnEarlierOpeningIsNotShownAgain) {
    open();
    press("Cancel");
    ASSERT_TRUE(reminder().isShown());
    forms::gesture::closeBox(reminder());
    // Unticked, then closed by its close box: the flag stays on.
    open();
    forms::gesture::click(reminder().ShowWindow);
    forms::gesture::closeBox(reminder());
    EXPECT_FALSE(boardItem("mnuApplyConfirmation")->checked());
    EXPECT_EQ(stored("ApplyConfirm", "ShowWindow"), "1");
    press("Cancel");
    open();
    EXPECT_TRUE(reminder().isShown());
}

}  // namespace
}  // namespace systemtest
