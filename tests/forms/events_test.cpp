// Events raised by code that changes a property, and the user's gestures on
// controls that can or cannot be reached.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "forms/forms.hpp"
#include "support/scripted_runtime.hpp"
#include "support/temp_drives.hpp"

namespace {

using namespace forms;

class Panel : public Form {
public:
    Panel() : Form("Panel") {}
    // Reading a missing key with operator[] inserts it with 0, so a test that checks empty() must
    // do so before any indexed read.
    std::map<std::string, int> raised;  // "Name Event" -> count
    std::vector<std::string> keys;      // toolbar keys clicked

    // Each handler built in layout calls this with its own label, so every firing adds one to that
    // label's count.
    void note(const std::string& what) { ++raised[what]; }

protected:
    void layout(Layout& l) override {
        // The outer lambda copies the label into the closure it returns, so each handler keeps its
        // own string after layout returns and every control gets a distinct counter.
        auto count = [this](std::string what) { return [this, what] { note(what); }; };
        // For a check box, a change of value is counted as Click, not Change; the first test
        // relies on this.
        l.add<CheckBox>("Check1").caption("Show").onClick(count("Check1 Click"));
        l.add<TextBox>("Text1").onChange(count("Text1 Change"));
        l.add<ComboBox>("Combo1").onChange(count("Combo1 Change")).onClick(count("Combo1 Click"));
        l.add<DriveListBox>("Drive1").onChange(count("Drive1 Change"));
        l.add<DirListBox>("Dir1").onChange(count("Dir1 Change"));
        l.add<FileListBox>("File1").onClick(count("File1 Click"));
        l.add<CommandButton>("Hidden").visible(false).onClick(count("Hidden Click"));
        l.add<CommandButton>("Disabled").enabled(false).onClick(count("Disabled Click"));
        l.add<Frame>("Frame1").visible(false);
        // The button itself is visible, but it sits in a hidden frame, so a gesture can only reach
        // it if the frame is shown.
        l.add<CommandButton>("InHiddenFrame").inside("Frame1").onClick(count("InHiddenFrame Click"));
        l.add<TabControl>("Tabs").tab("One").tab("Two");
        // Tab 1 is "Two", counting from 0 in the order of the tab calls, so this button is out of
        // reach until that tab is selected.
        l.add<CommandButton>("OnTabTwo").inside("Tabs", 1).onClick(count("OnTabTwo Click"));
        // The toolbar ends up as NewGame, one separator, then Exit, numbered 1 to 3. The separator
        // takes index 2, so Exit is button 3. Each click that reaches a button appends that
        // button's key to keys, in click order.
        l.add<Toolbar>("Toolbar1")
            .button("NewGame", 1, "New Game", "Adds a game")
            .separators(1)
            .button("Exit", 2, "Exit", "Leaves")
            .onButtonClick([this](EventArgs& a) { keys.push_back(a.toolbarButton->key()); });
        // The tree is mnuFile, holding mnuNew (Ctrl+N), a separator and the submenu mnuMore, which
        // holds mnuDeep.
        auto file = l.menu("mnuFile", "&File");
        file.item("mnuNew", "&New").shortcut("Ctrl+N").onClick(count("mnuNew Click"));
        file.separator("mnuSep1");
        auto sub = file.item("mnuMore", "More");
        sub.item("mnuDeep", "Deep").onClick(count("mnuDeep Click"));
        // This top-level menu is hidden, but a later test expects its item mnuPopItem to stay
        // reachable as a pop-up item.
        l.menu("mnuHiddenTop", "Hidden").visible(false).item("mnuPopItem", "Pop").onClick(count("mnuPopItem Click"));
    }
};

// Members are built in declaration order, so drives and rt exist before panel. The constructor
// body then adds the games/maze folder and the games/maze.exe file.
class FormsEvents : public ::testing::Test {
protected:
    FormsEvents() {
        drives.makeFolder("games/maze");
        drives.makeFile("games/maze.exe");
    }
    testsupport::TempDrives drives;
    testsupport::ScriptedRuntime rt;
    Panel panel;
};

// Each property that raised an event in the old runtime raises it once on a
// real change and never when the value is set to what it already is.
TEST_F(FormsEvents, PropertiesRaiseTheirEventOnlyOnARealChange) {
    // setSame writes the value the control already holds; setOther writes a different one.
    struct Row {
        const char* event;
        std::function<void(Panel&)> setSame;
        std::function<void(Panel&)> setOther;
    };
    const std::vector<Row> rows = {
        {"Check1 Click", [](Panel& p) { p.control<CheckBox>("Check1").setValue(0); },
         [](Panel& p) { p.control<CheckBox>("Check1").setValue(1); }},
        {"Text1 Change", [](Panel& p) { p.control<TextBox>("Text1").setText(""); },
         [](Panel& p) { p.control<TextBox>("Text1").setText("Chess"); }},
        {"Combo1 Change", [](Panel& p) { p.control<ComboBox>("Combo1").setText(""); },
         [](Panel& p) { p.control<ComboBox>("Combo1").setText("Chess"); }},
        {"Dir1 Change", [](Panel& p) { p.control<DirListBox>("Dir1").setPath("c:\\"); },
         [](Panel& p) { p.control<DirListBox>("Dir1").setPath("c:\\games"); }},
        {"Drive1 Change", [](Panel& p) { p.control<DriveListBox>("Drive1").setDrive("c:"); },
         [](Panel& p) { p.control<DriveListBox>("Drive1").setDrive("z:"); }},
    };
    // Putting Dir1 and Drive1 on c: first makes the "same" setters for those rows really repeat
    // the current value. The clear then drops any events these setup calls raised.
    panel.control<DirListBox>("Dir1").setPath("c:\\");
    panel.control<DriveListBox>("Drive1").setDrive("c:");
    panel.raised.clear();
    // Each row is traced the same way: same value gives 0, a new value gives 1, and that value
    // again still gives 1. For example, Text1 going from "" to "Chess" counts once, and a second
    // "Chess" adds nothing.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.event);
        row.setSame(panel);
        EXPECT_EQ(panel.raised[row.event], 0);
        row.setOther(panel);
        EXPECT_EQ(panel.raised[row.event], 1);
        row.setOther(panel);
        EXPECT_EQ(panel.raised[row.event], 1);
    }
}

TEST_F(FormsEvents, AMenuCheckMarkRaisesNothing) {
    // If setChecked raised mnuNew's Click, raised would hold "mnuNew Click" and the check below
    // would fail.
    panel.control<MenuItem>("mnuNew").setChecked(true);
    panel.control<MenuItem>("mnuNew").setChecked(false);
    EXPECT_TRUE(panel.raised.empty());
}

TEST_F(FormsEvents, TheLayoutRaisesNoEvents) {
    class Preset : public Form {
    public:
        Preset() : Form("Preset") {}
        int clicks = 0;
    protected:
        void layout(Layout& l) override {
            // The Click handler is attached before value(1), so a Click raised by the layout would
            // be counted; clicks staying 0 while value() reads 1 shows it is not.
            l.add<CheckBox>("Check1").onClick([this] { ++clicks; }).value(1);
        }
    } preset;
    preset.load();
    EXPECT_EQ(preset.clicks, 0);
    EXPECT_EQ(preset.control<CheckBox>("Check1").value(), 1);
}

TEST_F(FormsEvents, GesturesReachOnlyControlsTheUserCanReach) {
    // The panel is loaded but never shown, so both gestures below must be ignored.
    panel.load();
    gesture::click(panel, "Check1");
    gesture::changeText(panel, "Text1", "typed");
    EXPECT_TRUE(panel.raised.empty()) << "a hidden window takes no clicks or typing";
    panel.show();
    // After show, each of these four controls is out of reach for its own reason: it is hidden,
    // disabled, inside a hidden frame, or on a tab that is not selected.
    gesture::click(panel, "Hidden");
    gesture::click(panel, "Disabled");
    gesture::click(panel, "InHiddenFrame");
    gesture::click(panel, "OnTabTwo");
    EXPECT_TRUE(panel.raised.empty());
    // Selecting tab 1 is the only change, and it makes OnTabTwo reachable, so its click now counts
    // once.
    gesture::selectTab(panel, "Tabs", 1);
    gesture::click(panel, "OnTabTwo");
    EXPECT_EQ(panel.raised["OnTabTwo Click"], 1);
}

// A misspelt name is the test's fault, not a control out of reach: it must
// not pass for "nothing happened".
TEST_F(FormsEvents, AGestureOnAControlTheFormDoesNotHaveIsAnError) {
    panel.show();
    // The Combo1 and Toolbar1 rows name controls that exist, so for them the throw must come from
    // their other arguments, such as the unknown key NoSuchKey.
    const std::vector<std::pair<const char*, std::function<void()>>> gestures = {
        {"click", [&] { gesture::click(panel, "Chek1"); }},
        {"clickMenu", [&] { gesture::clickMenu(panel, "mnuNwe"); }},
        {"doubleClick", [&] { gesture::doubleClick(panel, "File2"); }},
        {"changeText", [&] { gesture::changeText(panel, "Text2", "typed"); }},
        {"setCheck", [&] { gesture::setCheck(panel, "Check2", 1); }},
        {"selectListItem", [&] { gesture::selectListItem(panel, "Combo1", 0, 3); }},
        {"doubleClickListItem", [&] { gesture::doubleClickListItem(panel, "Dir2", 0); }},
        {"selectTab", [&] { gesture::selectTab(panel, "Tab", 1); }},
        {"focus", [&] { gesture::focus(panel, "Text9"); }},
        {"mouseMove", [&] { gesture::mouseMove(panel, "Nowhere", 1, 1); }},
        {"mouseUp", [&] { gesture::mouseUp(panel, "Nowhere", 1, 1, 1); }},
        {"trayActivate", [&] { gesture::trayActivate(panel, "Tray1"); }},
        {"trayMenuRequest", [&] { gesture::trayMenuRequest(panel, "Tray1"); }},
        {"timerTick", [&] { gesture::timerTick(panel, "Timer9"); }},
        {"toolbar button", [&] { gesture::clickToolbarButton(panel, "Toolbar2", 1); }},
        {"toolbar by key", [&] { gesture::clickToolbarButton(panel, "Toolbar2", "Exit"); }},
        {"toolbar key", [&] { gesture::clickToolbarButton(panel, "Toolbar1", "NoSuchKey"); }},
    };
    // The label streamed after the check names the failing row in the failure message.
    for (const auto& [what, act] : gestures) EXPECT_THROW(act(), std::invalid_argument) << what;
    // No handler may run for a gesture that throws, so both records stay empty.
    EXPECT_TRUE(panel.raised.empty());
    EXPECT_TRUE(panel.keys.empty());
}

// Unlike setValue, which only counts real changes, each click flips the value (0, then 1, then 0)
// and raises Click every time, giving a count of 2.
TEST_F(FormsEvents, ACheckBoxClickTogglesItsValue) {
    panel.show();
    gesture::click(panel, "Check1");
    EXPECT_EQ(panel.control<CheckBox>("Check1").value(), 1);
    gesture::click(panel, "Check1");
    EXPECT_EQ(panel.control<CheckBox>("Check1").value(), 0);
    EXPECT_EQ(panel.raised["Check1 Click"], 2);
}

TEST_F(FormsEvents, ToolbarClicksAreDispatchedByKeyAndDisabledButtonsRaiseNothing) {
    panel.show();
    Toolbar& bar = panel.control<Toolbar>("Toolbar1");
    // The separator counts as a button, so indexes run 1 = NewGame, 2 = separator, 3 = Exit.
    ASSERT_EQ(bar.buttonCount(), 3);
    EXPECT_TRUE(bar.button(2).isSeparator());
    EXPECT_EQ(bar.button(3).key(), "Exit");
    gesture::clickToolbarButton(panel, "Toolbar1", "Exit");
    gesture::clickToolbarButton(panel, "Toolbar1", 2);  // a separator
    bar.button(1).setEnabled(false);
    gesture::clickToolbarButton(panel, "Toolbar1", "NewGame");
    bar.button(1).setEnabled(true);
    gesture::clickToolbarButton(panel, "Toolbar1", "NewGame");
    // Trace: Exit adds "Exit"; the separator adds nothing; NewGame while disabled adds nothing;
    // NewGame after re-enabling adds "NewGame".
    EXPECT_EQ(panel.keys, (std::vector<std::string>{"Exit", "NewGame"}));
}

TEST_F(FormsEvents, MenuClicksNeedTheItemAndEveryMenuAboveItUsable) {
    panel.show();
    // This runs before any raised[...] read, because that read would insert a key and spoil the
    // empty() check.
    gesture::clickMenu(panel, "mnuSep1");
    EXPECT_TRUE(panel.raised.empty()) << "a separator does nothing";
    // mnuDeep itself stays enabled; disabling only its parent mnuMore is enough to block its
    // click.
    panel.control<MenuItem>("mnuMore").setEnabled(false);
    gesture::clickMenu(panel, "mnuDeep");
    EXPECT_EQ(panel.raised["mnuDeep Click"], 0);
    panel.control<MenuItem>("mnuMore").setEnabled(true);
    gesture::clickMenu(panel, "mnuDeep");
    EXPECT_EQ(panel.raised["mnuDeep Click"], 1);
    // A shortcut chooses its item, under the same conditions.
    gesture::shortcut(panel, "ctrl+n");
    EXPECT_EQ(panel.raised["mnuNew Click"], 1);
    panel.control<MenuItem>("mnuFile").setEnabled(false);
    gesture::shortcut(panel, "Ctrl+N");
    EXPECT_EQ(panel.raised["mnuNew Click"], 1);
    panel.control<MenuItem>("mnuFile").setEnabled(true);
    // Items of a hidden top-level menu are pop-up items and stay reachable.
    gesture::clickMenu(panel, "mnuPopItem");
    EXPECT_EQ(panel.raised["mnuPopItem Click"], 1);
    // The menu tree as a renderer walks it.
    std::vector<std::string> top;
    // An empty name lists the top-level menus, including the hidden one. A menu's name lists only
    // its direct children, so the separator is included and mnuDeep is not.
    for (MenuItem* m : panel.menuItems("")) top.push_back(m->name());
    EXPECT_EQ(top, (std::vector<std::string>{"mnuFile", "mnuHiddenTop"}));
    std::vector<std::string> file;
    for (MenuItem* m : panel.menuItems("mnuFile")) file.push_back(m->name());
    EXPECT_EQ(file, (std::vector<std::string>{"mnuNew", "mnuSep1", "mnuMore"}));
}

TEST_F(FormsEvents, AComboBoxKeepsItsTextApartFromItsUnsortedList) {
    ComboBox& combo = panel.control<ComboBox>("Combo1");
    // The text is set before any item exists, and adding items must leave it as "Typed".
    combo.setText("Typed");
    // The list keeps insertion order and keeps duplicates: Zork appears at both 0 and 2, unsorted.
    for (const char* item : {"Zork", "Chess", "Zork"}) combo.addItem(item);
    EXPECT_EQ(combo.text(), "Typed");
    ASSERT_EQ(combo.listCount(), 3);
    EXPECT_EQ(combo.list(0), "Zork");
    EXPECT_EQ(combo.list(1), "Chess");
    EXPECT_EQ(combo.list(2), "Zork");
    // This drops the Change raised by setText("Typed"), so only the selection's effects are
    // counted below.
    panel.raised.clear();
    panel.show();
    // Selecting index 1 copies "Chess" into the text and raises Click once.
    gesture::selectListItem(panel, "Combo1", 1);
    EXPECT_EQ(combo.text(), "Chess");
    EXPECT_EQ(panel.raised["Combo1 Click"], 1);
    // clear empties both the list and the text, after which index 0 is out of range.
    combo.clear();
    EXPECT_EQ(combo.listCount(), 0);
    EXPECT_EQ(combo.text(), "");
    EXPECT_THROW(combo.list(0), std::out_of_range);
}

}  // namespace
