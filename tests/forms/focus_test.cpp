// The first focus, activation, key presses with and without key preview,
// and mouse events on forms and controls.
#include <gtest/gtest.h>

#include "forms/forms.hpp"
#include "support/scripted_runtime.hpp"

namespace {

using namespace forms;

// A board in miniature: buttons in a tab order that is not their creation
// order, a status bar that cannot take the focus, and handlers that note
// what reached them.
class Board : public Form {
public:
    Board() : Form("Board") {}
    // Members are reached by number from 1, as in Command[3].
    CtlArray<CommandButton> Command{this, "Command"};
    std::vector<std::string> seen;
    // When set, the form's KeyPress handler zeroes keyAscii, so the key goes no further.
    bool swallow = false;
    // layout reads this, so it must be set before the form loads; the test sets it before show.
    bool preview = false;

protected:
    void layout(Layout& l) override {
        l.window().keyPreview(preview);
        for (int n = 1; n <= 3; ++n) {
            // Command1 comes last in tab order, as on the launcher's board.
            l.add<CommandButton>("Command", n)
                .tabIndex(n == 1 ? 10 : n)
                .onKeyPress([this, n](EventArgs& a) {
                seen.push_back("Command" + std::to_string(n) + " key " + std::to_string(a.keyAscii));
            }).onMouseMove([this](EventArgs& a) {
                // a.index carries the array member's number, here used in the logged name.
                seen.push_back("move Command" + std::to_string(a.index) + " " +
                               std::to_string(static_cast<int>(a.x)));
            });
        }
        // The status bar has the lowest tab index, 0, but cannot take the focus, so the
        // first-focus search passes over it.
        l.add<StatusBar>("StatusBar1").tabIndex(0).panel(PanelStyle::Text, 8200, "Status");
        l.on(Event::GotFocus, [this] { seen.push_back("form GotFocus"); });
        l.on(Event::Activate, [this] { seen.push_back("form Activate"); });
        l.on(Event::KeyPress, [this](EventArgs& a) {
            seen.push_back("form key " + std::to_string(a.keyAscii));
            if (swallow) a.keyAscii = 0;
        });
        l.on(Event::MouseMove, [this](EventArgs& a) {
            seen.push_back("move form " + std::to_string(static_cast<int>(a.x)) + "," +
                           std::to_string(static_cast<int>(a.y)));
        });
        l.on(Event::MouseUp, [this](EventArgs& a) { seen.push_back("up form " + std::to_string(a.button)); });
    }
};

class FormsFocus : public ::testing::Test {
protected:
    testsupport::ScriptedRuntime rt;
    Board board;
};

TEST_F(FormsFocus, TheFirstFocusIsTheFirstControlInTabOrderThatCanTakeIt) {
    struct Row {
        const char* what;
        std::vector<int> hidden;
        std::vector<int> disabled;
        std::string expected;  // "" = the form itself
    };
    // Trace: all visible gives tab 2, Command2. With 2 hidden or disabled, tab 3, Command3, is
    // next. With only Command1 left, tab 10. With none left, the form takes the focus.
    const std::vector<Row> rows = {
        {"all visible", {}, {}, "Command(2)"}, {"2 hidden", {2}, {}, "Command(3)"},
        {"2 disabled", {}, {2}, "Command(3)"}, {"only 1 left", {2, 3}, {}, "Command(1)"},
        {"none left", {1, 2}, {3}, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh Board per row keeps one row's hidden and disabled buttons from carrying into the
        // next. Loading before show applies them before the first focus is chosen.
        Board b;
        b.load();
        for (int n : r.hidden) b.Command[n]->setVisible(false);
        for (int n : r.disabled) b.Command[n]->setEnabled(false);
        b.show();
        Control* f = b.activeControl();
        EXPECT_EQ(f ? f->displayName() : std::string(), r.expected);
        bool gotFocus = std::find(b.seen.begin(), b.seen.end(), "form GotFocus") != b.seen.end();
        EXPECT_EQ(gotFocus, r.expected.empty()) << "the form itself gets the focus only when no control can";
        EXPECT_EQ(b.seen.front(), "form Activate");
    }
}

TEST_F(FormsFocus, AFormThatGoesAwayHandsTheActivationBack) {
    Board other;
    board.load();
    // With no button visible, the board itself must take the focus when it is activated again.
    for (int n = 1; n <= 3; ++n) board.Command[n]->setVisible(false);
    board.show();
    other.show();
    EXPECT_EQ(activeForm(), &other);
    board.seen.clear();
    gesture::closeBox(other);
    EXPECT_EQ(activeForm(), &board);
    // The returning form gets Activate, then GotFocus, because no control can take the focus.
    EXPECT_EQ(board.seen, (std::vector<std::string>{"form Activate", "form GotFocus"}));
    // Showing the active form again activates nothing.
    board.seen.clear();
    board.show();
    EXPECT_TRUE(board.seen.empty());
}

TEST_F(FormsFocus, KeyPressesGoToTheFocusedControlOrTheFormAndKeyPreviewComesFirst) {
    board.show();
    gesture::keyPress(board, 'a');
    // Without preview, only the focused Command2 sees the key; 'a' arrives as 97.
    EXPECT_EQ(board.seen.back(), "Command2 key 97");

    Board preview;
    preview.preview = true;
    preview.show();
    preview.seen.clear();
    gesture::keyPress(preview, 'b');
    // With key preview, the form sees the key before the focused control does.
    EXPECT_EQ(preview.seen, (std::vector<std::string>{"form key 98", "Command2 key 98"}));
    preview.swallow = true;
    preview.seen.clear();
    // When the form zeroes keyAscii, keyPress returns 0 and the control never sees the key.
    EXPECT_EQ(gesture::keyPress(preview, 'c'), 0);
    EXPECT_EQ(preview.seen, (std::vector<std::string>{"form key 99"})) << "a swallowed key goes no further";

    Board bare;
    bare.load();
    for (int n = 1; n <= 3; ++n) bare.Command[n]->setEnabled(false);
    bare.show();
    bare.seen.clear();
    gesture::keyPress(bare, 13);
    EXPECT_EQ(bare.seen, (std::vector<std::string>{"form key 13"})) << "no control has the focus: the form gets it";
}

TEST_F(FormsFocus, MouseEventsReachTheFormOrTheControlWithPositionAndButton) {
    board.show();
    board.seen.clear();
    gesture::mouseMove(board, "", 300, 450);
    // The last argument picks array member 2; only x is logged for a control.
    gesture::mouseMove(board, "Command", 120, 30, 0, 0, 2);
    gesture::mouseUp(board, "", mouse::right, 10, 10, shiftkey::shift);
    board.Command[3]->setVisible(false);
    // Command3 is hidden, so its move is dropped. The log ends with the right button's MouseUp,
    // which arrives as button 2.
    gesture::mouseMove(board, "Command", 5, 5, 0, 0, 3);
    EXPECT_EQ(board.seen, (std::vector<std::string>{"move form 300,450", "move Command2 120", "up form 2"}));
}

TEST_F(FormsFocus, ControlsOnAHiddenTabCannotTakeTheFocus) {
    class Tabs : public Form {
    public:
        Tabs() : Form("Tabs") {}
    protected:
        void layout(Layout& l) override {
            l.add<TabControl>("SSTab1").tabIndex(5).tab("First").tab("Second");
            // OnSecond has the lowest tab index but sits on the hidden tab 1, so the first focus
            // goes to OnFirst.
            l.add<CommandButton>("OnSecond").tabIndex(0).inside("SSTab1", 1);
            l.add<CommandButton>("OnFirst").tabIndex(1).inside("SSTab1", 0);
        }
    } tabs;
    tabs.show();
    EXPECT_EQ(tabs.activeControl()->name(), "OnFirst");
    tabs.control<TabControl>("SSTab1").setTab(1);
    EXPECT_TRUE(tabs.control("OnSecond").canTakeFocus());
    EXPECT_FALSE(tabs.control("OnFirst").canTakeFocus());
    // After tab 1 is selected, the focus moves to the tab control itself, not to OnSecond.
    EXPECT_EQ(tabs.activeControl()->name(), "SSTab1") << "the focus leaves a tab that is no longer shown";
}

}  // namespace
