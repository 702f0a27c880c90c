// One event at a time: errors that no handler caught are reported and the
// program goes on; the end of the program goes straight out; a cancelled
// dialog that no one trapped ends its action quietly.
#include <gtest/gtest.h>

#include <stdexcept>

#include "forms/forms.hpp"
#include "support/scripted_runtime.hpp"

namespace {

using namespace forms;

// Each button drives one path the dispatcher must handle: a thrown error, a working handler, two
// ways of ending, and a cancelled dialog with and without a catch. The counters and flags record
// how far each handler got.
class Board : public Form {
public:
    Board() : Form("Board") {}
    Ctl<TextBox> Status{this, "Status"};
    Ctl<CommonDialog> CommonDialog1{this, "CommonDialog1"};
    int unloadSteps = 0;
    int clicksAfterEnd = 0;
    bool reachedAfterStatus = false;
    bool trapped = false;

protected:
    void layout(Layout& l) override {
        // Every change to the text throws, whether a gesture or code sets it.
        l.add<TextBox>("Status").onChange([] { throw std::runtime_error("the settings store cannot be written"); });
        l.add<CommandButton>("Fails").onClick([this] {
            // The flag below stays false, which shows that the error left the handler at this
            // call.
            Status->setText("changed");  // its Change throws: the rest of this handler is skipped
            reachedAfterStatus = true;
        });
        l.add<CommandButton>("Works").onClick([this] { Status.form().setCaption("still alive"); });
        // The unload comes first, so the unload step is counted once before the end is raised.
        l.add<CommandButton>("Quit").onClick([this] {
            unload();  // the unload step runs: the program has not ended yet
            endProgram();
        });
        l.add<CommandButton>("QuitAtOnce").onClick([this] {
            // The end leaves the handler at once, so the counter below is never incremented.
            endProgram();
            ++clicksAfterEnd;
        });
        // The cancel throws DialogCancelled, which no handler catches. The dispatcher ends the
        // click without an error box.
        l.add<CommandButton>("Pick").onClick([this] {
            CommonDialog1->setCancelError(true);
            CommonDialog1->ShowOpen();
        });
        l.add<CommandButton>("PickTrapped").onClick([this] {
            CommonDialog1->setCancelError(true);
            try {
                CommonDialog1->ShowOpen();
            } catch (const DialogCancelled&) {
                trapped = true;
            }
        });
        l.add<CommonDialog>("CommonDialog1");
    }
    // The counter shows whether an unload step ran, because ending the program skips it.
    void onUnload(int&) override { ++unloadSteps; }
};

class FormsDispatch : public ::testing::Test {
protected:
    testsupport::ScriptedRuntime rt;
    // The runtime is declared first, so it exists before the board and outlives it.
    Board board;
};

TEST_F(FormsDispatch, AnErrorNoHandlerCaughtIsReportedAndTheProgramGoesOn) {
    board.show();
    gesture::click(board, "Fails");
    EXPECT_FALSE(board.reachedAfterStatus);
    ASSERT_EQ(rt.errorBoxes().size(), 1u);
    const testsupport::ShownBox box = rt.errorBoxes()[0];
    EXPECT_NE(box.text.find("the settings store cannot be written"), std::string::npos) << box.text;
    // The button has no caption, so the box names it by what it is: "a button".
    EXPECT_EQ(box.text.rfind("The click on a button could not be completed.", 0), 0u)
        << "the box says which action failed: " << box.text;
    // The number 16 is the style of an OK box with the critical icon, as in the style table.
    EXPECT_EQ(box.style, 16);
    // The window is still there and answers the next gesture.
    EXPECT_TRUE(board.isShown());
    gesture::click(board, "Works");
    EXPECT_EQ(board.caption(), "still alive");
    // A depth of zero means the error left no dispatch level open.
    EXPECT_EQ(dispatchDepth(), 0);
}

// The form is only loaded here, and the change comes from code rather than a gesture. So the error
// reaches the caller and no box is shown.
TEST_F(FormsDispatch, AnEventRaisedByCodeHandsItsErrorToThatCode) {
    board.load();
    EXPECT_THROW(board.Status->setText("x"), std::runtime_error);
    EXPECT_TRUE(rt.errorBoxes().empty());
    EXPECT_EQ(dispatchDepth(), 0);
}

TEST_F(FormsDispatch, EndingTheProgramStopsEverythingAndReachesTheTest) {
    board.show();
    EXPECT_THROW(gesture::click(board, "QuitAtOnce"), testsupport::ProgramEnded);
    EXPECT_TRUE(rt.ended());
    EXPECT_EQ(board.clicksAfterEnd, 0);
    EXPECT_EQ(board.unloadSteps, 0) << "no unload step runs when the program ends";
    EXPECT_TRUE(rt.errorBoxes().empty()) << "the end is no error";
    EXPECT_EQ(dispatchDepth(), 0);
}

TEST_F(FormsDispatch, EndingTheProgramFromAWaitGoesOutThroughEveryLevel) {
    board.show();
    // The click is scheduled at time 2, inside a wait that would otherwise run until time 6.
    rt.at(2.0, [&] { gesture::click(board, "Quit"); });
    // ProgramEnded passes out through the wait and the outer dispatch to the test. That is why the
    // clock stops at 2.0 and the Quit handler's unload counts once.
    EXPECT_THROW(dispatch([&] { rt.waitEvents(rt.now() + 6); }), testsupport::ProgramEnded);
    EXPECT_DOUBLE_EQ(rt.now(), 2.0) << "the wait does not go on after the end";
    EXPECT_EQ(board.unloadSteps, 1);
}

TEST_F(FormsDispatch, ACancelledDialogNoHandlerTrappedEndsTheActionQuietly) {
    board.show();
    rt.cancelDialog(testsupport::DialogKind::Open);
    gesture::click(board, "Pick");
    EXPECT_TRUE(rt.errorBoxes().empty());
    rt.cancelDialog(testsupport::DialogKind::Open);
    // Here the handler catches the cancel itself, which sets the flag.
    gesture::click(board, "PickTrapped");
    EXPECT_TRUE(board.trapped);
}

TEST_F(FormsDispatch, AnErrorInAGestureDuringAWaitIsReportedAndTheWaitGoesOn) {
    board.show();
    bool waitReturned = false;
    // The failing click at time 1 gets its own error box. The waiting handler is untouched and
    // reaches time 6.
    rt.at(1.0, [&] { gesture::click(board, "Fails"); });
    dispatch([&] {
        rt.waitEvents(rt.now() + 6);
        waitReturned = true;
    });
    EXPECT_TRUE(waitReturned) << "an error of another event must not abort the waiting handler";
    EXPECT_EQ(rt.errorBoxes().size(), 1u);
    EXPECT_DOUBLE_EQ(rt.now(), 6.0);
}

// The box names the action as the user sees it: the window by its caption
// and the control by its caption, or by what it is; never by the names the
// code gives them ("OK Click on Load_Picture", "Command(2)").
class Dialog : public Form {
public:
    // The form's name differs from its caption on purpose. The error text must show only the
    // caption.
    Dialog() : Form("Load_Picture") {}
    bool refuseClosing = false;  // once

protected:
    void layout(Layout& l) override {
        // Every handler throws the same message. The box text is then the action sentence, a blank
        // line and "refused".
        const auto fails = [] { throw std::runtime_error("refused"); };
        l.window().caption("Load Picture");
        l.add<CommandButton>("OK").caption("&OK").onClick(fails);
        // This is element 2 of a control array. The box must call it "Maze", after its caption,
        // never "Command(2)".
        l.add<CommandButton>("Command", 2).caption("Maze").onClick(fails);
        // The box joins the menu path with " > " and drops the '&' marks: "Options > Load
        // Picture".
        l.menu("mnuOptions", "&Options").item("mnuLoadPicture", "&Load Picture...").onClick(fails);
        l.add<CheckBox>("ShowWindow").caption("Show this window in the future").onClick(fails);
        // A text box has no caption, so the box speaks of typing into "the text box".
        l.add<TextBox>("Response").onChange(fails);
        l.add<FileListBox>("FileListBox").onDblClick(fails);
    }
    void onUnload(int&) override {
        if (!refuseClosing) return;
        // The flag is cleared before the throw, so only the first close is refused.
        refuseClosing = false;
        throw std::runtime_error("refused");
    }
};

struct WordsCase {
    const char* name;
    std::function<void(Form&)> gesture;
    const char* says;
};

class ErrorBoxWords : public ::testing::TestWithParam<WordsCase> {
protected:
    testsupport::ScriptedRuntime rt;
    Dialog dialog;
};

// The whole text is compared, then each code name is checked for absence. That catches a name that
// turns up in any part of the message.
TEST_P(ErrorBoxWords, NameTheActionInTheUsersWords) {
    dialog.show();
    GetParam().gesture(dialog);
    ASSERT_EQ(rt.errorBoxes().size(), 1u);
    const std::string text = rt.errorBoxes()[0].text;
    EXPECT_EQ(text, std::string(GetParam().says) + "\n\nrefused");
    for (const char* inner : {"Load_Picture", "Command(2)", "Click on", "mnu", "ShowWindow", "Response"})
        EXPECT_EQ(text.find(inner), std::string::npos) << inner;
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, ErrorBoxWords,
    ::testing::Values(
        WordsCase{"Button", [](Form& f) { gesture::click(f, "OK"); },
                  "The click on \"OK\" in the window \"Load Picture\" could not be completed."},
        WordsCase{"ButtonOfAnArray", [](Form& f) { gesture::click(f, "Command", 2); },
                  "The click on \"Maze\" in the window \"Load Picture\" could not be completed."},
        WordsCase{"MenuItem", [](Form& f) { gesture::clickMenu(f, "mnuLoadPicture"); },
                  "The click on the menu command \"Options > Load Picture\" in the window \"Load Picture\" could "
                  "not be completed."},
        WordsCase{"CheckBox", [](Form& f) { gesture::click(f, "ShowWindow"); },
                  "The click on the box \"Show this window in the future\" in the window \"Load Picture\" could "
                  "not be completed."},
        WordsCase{"Typing", [](Form& f) { gesture::changeText(f, "Response", "x"); },
                  "Typing into the text box in the window \"Load Picture\" could not be completed."},
        WordsCase{"DoubleClick", [](Form& f) { gesture::doubleClick(f, "FileListBox"); },
                  "The double-click on the list of files in the window \"Load Picture\" could not be completed."},
        WordsCase{"CloseBox",
                  [](Form& f) {
                      // The gesture receives the fixture's Dialog as a plain Form, so it casts to
                      // reach the flag that makes the unload refuse.
                      static_cast<Dialog&>(f).refuseClosing = true;
                      gesture::closeBox(f);
                  }, "Closing the window \"Load Picture\" could not be completed."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
