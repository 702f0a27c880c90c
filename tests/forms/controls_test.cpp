// Details of single controls a renderer relies on: status panels that keep
// the date and time current, progress bar limits, access keys, colours.
#include <gtest/gtest.h>

#include "forms/forms.hpp"
#include "support/recording_observer.hpp"
#include "support/scripted_runtime.hpp"

namespace {

using namespace forms;

// The form lays out three panels, a progress bar ranging from 1 to 8 and a toolbar with one
// button. Each test below reads these controls by the names given here.
class Main : public Form {
public:
    Main() : Form("Main") {}
protected:
    void layout(Layout& l) override {
        // Panels are numbered from 1 in the order they are added, so 1 is the text panel, 2 the
        // date and 3 the time. A fourth index falls outside and throws.
        l.add<StatusBar>("StatusBar1")
            .panel(PanelStyle::Text, 8200, "Status")
            .panel(PanelStyle::Date, 1930, "Today's Date")
            .panel(PanelStyle::Time, 1930, "Current Time");
        l.add<ProgressBar>("ProgressBar1").range(1, 8);
        l.add<Toolbar>("Toolbar1").button("NewGame", 1, "New Game", "Adds a Game");
    }
};

TEST(FormsStatusBar, DateAndTimePanelsShowTheRuntimesClock) {
    testsupport::ScriptedRuntime rt;
    Main main;
    rt.setToday(Date{1999, 12, 31});
    // That is 86370 seconds into the day, thirty seconds short of midnight. The time panel reads
    // 11:59 PM, and once the runtime's clock passes midnight it reads 12:00 AM.
    rt.setTimeOfDay(23 * 3600 + 59 * 60 + 30);
    StatusBar& bar = main.control<StatusBar>("StatusBar1");
    EXPECT_EQ(bar.panelText(2), "12/31/1999");
    EXPECT_EQ(bar.panelText(3), "11:59 PM");
    rt.idle(60);
    EXPECT_EQ(bar.panelText(3), "12:00 AM") << "the time panel follows the clock without being told";
    bar.setPanelText(1, "Play Chess");
    EXPECT_EQ(bar.panelText(1), "Play Chess");
    EXPECT_THROW(bar.panel(4), std::out_of_range);
}

TEST(FormsControls, ToolbarButtonChangesReachTheObserver) {
    testsupport::ScriptedRuntime rt;
    Main main;
    // The observer is made after the load, so the log checked below starts after it and should
    // hold just the one button change.
    main.load();
    testsupport::RecordingObserver seen;
    main.control<Toolbar>("Toolbar1").button(1).setEnabled(false);
    EXPECT_EQ(seen.log, (std::vector<std::string>{"changed Main.Toolbar1 button(1).enabled"}));
}

TEST(FormsControls, AProgressBarKeepsItsValueWithinItsRange) {
    testsupport::ScriptedRuntime rt;
    Main main;
    ProgressBar& bar = main.control<ProgressBar>("ProgressBar1");
    EXPECT_DOUBLE_EQ(bar.value(), 1) << "a fresh bar stands at its minimum";
    // The maximum itself is allowed. Both 9 and 0 lie outside the range 1 to 8, so they throw and
    // leave the value at 8.
    bar.setValue(8);
    EXPECT_THROW(bar.setValue(9), std::out_of_range);
    EXPECT_THROW(bar.setValue(0), std::out_of_range);
    EXPECT_DOUBLE_EQ(bar.value(), 8);
}

TEST(FormsCaptions, AccessKeysAndPlainCaptions) {
    struct Row {
        const char* caption;
        char key;
        const char* plain;
    };
    // A single '&' marks the next character as the access key and is dropped from the plain
    // caption. "&&" stands for one literal '&' and gives no key. A trailing '&' has nothing after
    // it, so it gives no key and disappears. Backslashes pass through unchanged.
    const std::vector<Row> rows = {
        {"E&xit", 'x', "Exit"},
        {"&OK", 'O', "OK"},
        {"Fish && Chips", 0, "Fish & Chips"},
        {"&Directory\\Path\\Filename:", 'D', "Directory\\Path\\Filename:"},
        {"Confirmation Windows", 0, "Confirmation Windows"},
        {"Trailing&", 0, "Trailing"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.caption);
        EXPECT_EQ(accessKey(r.caption), r.key);
        EXPECT_EQ(plainCaption(r.caption), r.plain);
    }
}

TEST(FormsColors, SplitAndJoinBgrValues) {
    // The value 0x00800000 splits into {0, 0, 128}, so its third byte becomes the third component.
    // Likewise rgb(1, 2, 3) puts 1 in the lowest byte and 3 in the third.
    EXPECT_EQ(splitColor(0x00800000), (Rgb{0, 0, 128}));
    EXPECT_EQ(splitColor(16777215), (Rgb{255, 255, 255}));
    EXPECT_EQ(rgb(0xC0, 0xC0, 0xC0), 0x00C0C0C0u);
    EXPECT_EQ(rgb(1, 2, 3), 0x00030201u);
    EXPECT_TRUE(isSystemColor(syscolor::buttonFace));
    EXPECT_FALSE(isSystemColor(0x00FFFFFF));
}

}  // namespace
