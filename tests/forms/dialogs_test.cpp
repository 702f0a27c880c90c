// Message boxes by style number, the common dialog control, and the
// scripted runtime's answers to them.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "forms/forms.hpp"
#include "support/scripted_runtime.hpp"

namespace {

using namespace forms;

// Each row gives a style number with the buttons, icon and modality it should decode to, and the
// answer a box of that style returns when nothing is scripted.
struct StyleRow {
    int style;
    BoxButtons buttons;
    BoxIcon icon;
    BoxModality modality;
    int defaultAnswer;
};

class FormsMessageBoxStyle : public ::testing::TestWithParam<StyleRow> {};

TEST_P(FormsMessageBoxStyle, DecodesButtonsIconModalityAndDefault) {
    const StyleRow& r = GetParam();
    // The decoding and the default answer come from two separate functions, and each one is
    // checked against the same row.
    BoxStyle s = decodeStyle(r.style);
    EXPECT_EQ(s.buttons, r.buttons);
    EXPECT_EQ(s.icon, r.icon);
    EXPECT_EQ(s.modality, r.modality);
    EXPECT_EQ(defaultAnswer(r.style), r.defaultAnswer);
}

// Several rows show the style as a sum of its parts. For 1 + 256 the buttons are OK and Cancel,
// and the default is the second of them, Cancel. For 3 + 32 + 512 the third button of
// Yes/No/Cancel is the default.
INSTANTIATE_TEST_SUITE_P(
    Styles, FormsMessageBoxStyle,
    ::testing::Values(
        // Empty input: OK, critical, system-modal.
        StyleRow{4112, BoxButtons::OK, BoxIcon::Critical, BoxModality::System, vbOK},
        // Full board: OK, information, system-modal.
        StyleRow{4160, BoxButtons::OK, BoxIcon::Information, BoxModality::System, vbOK},
        // Another batch file?: Yes/No, information, system-modal.
        StyleRow{4164, BoxButtons::YesNo, BoxIcon::Information, BoxModality::System, vbYes},
        // Drive not ready: Retry/Cancel, critical, application-modal.
        StyleRow{21, BoxButtons::RetryCancel, BoxIcon::Critical, BoxModality::Application, vbRetry},
        // An error no handler caught.
        StyleRow{16, BoxButtons::OK, BoxIcon::Critical, BoxModality::Application, vbOK},
        StyleRow{0, BoxButtons::OK, BoxIcon::None, BoxModality::Application, vbOK},
        StyleRow{1 + 256, BoxButtons::OKCancel, BoxIcon::None, BoxModality::Application, vbCancel},
        StyleRow{3 + 32 + 512, BoxButtons::YesNoCancel, BoxIcon::Question, BoxModality::Application, vbCancel},
        StyleRow{2 + 48, BoxButtons::AbortRetryIgnore, BoxIcon::Exclamation, BoxModality::Application, vbAbort},
        // A default button beyond the buttons falls back to the first.
        StyleRow{4 + 512, BoxButtons::YesNo, BoxIcon::None, BoxModality::Application, vbYes}));

TEST(FormsMessageBox, TheScriptedRuntimeAnswersAndRecordsEveryBox) {
    testsupport::ScriptedRuntime rt;
    // One queued answer is used up by the next box. The second box finds nothing queued and falls
    // back to the default of its style, which the table gives as vbYes for 4164.
    rt.answerBox(vbCancel);
    EXPECT_EQ(messageBox("The device is not ready", 21, "Drive Not Ready"), vbCancel);
    EXPECT_EQ(messageBox("Would you like to create another batch file?", 4164, "Batch File Creation Utility"), vbYes)
        << "an unscripted box gets its default button";
    // Every box is recorded, whether or not it was scripted, along with its title and style, so
    // the test can tell which answers came from the script.
    ASSERT_EQ(rt.boxes().size(), 2u);
    EXPECT_TRUE(rt.boxes()[0].scripted);
    EXPECT_EQ(rt.boxes()[0].title, "Drive Not Ready");
    EXPECT_FALSE(rt.boxes()[1].scripted);
    EXPECT_EQ(rt.boxes()[1].style, 4164);
}

// A script is followed as written: an answer the window shown cannot take is
// a mistake of the test, and the scripted runtime says so rather than giving
// some other answer.
TEST(ScriptedRuntime, AnAnswerTheWindowCannotTakeIsAnError) {
    // The window has a common dialog and a hidden pop-up menu with one item. That gives each
    // script a dialog and a menu on which to give an answer of the wrong kind.
    class Window : public Form {
    public:
        Window() : Form("Window") {}
        Ctl<CommonDialog> Dialog{this, "Dialog"};
    protected:
        void layout(Layout& l) override {
            l.add(Dialog);
            l.menu("mnuPop", "Pop").visible(false).item("mnuItem", "Item");
        }
    };
    using testsupport::DialogKind;
    using Script = std::function<void(testsupport::ScriptedRuntime&, Window&)>;
    // Each script queues an answer of one kind and then shows something that cannot take it: a
    // button the box lacks, a dialog of another kind, or a pop-up choice that does not fit.
    const std::vector<std::pair<const char*, Script>> scripts = {
        {"a box without that button",
         [](auto& rt, auto&) {
        rt.answerBox(vbNo);
        // Style 4112 has only an OK button, according to the style table above, so the queued vbNo
        // cannot be taken.
        messageBox("Please enter a game name", 4112, "Add Game");
    }},
        {"a file for a colour dialog",
         [](auto& rt, auto& w) {
        rt.chooseFile("c:\\pics\\maze.bmp");
        w.Dialog->ShowColor();
    }},
        {"a colour for a font dialog",
         [](auto& rt, auto& w) {
        rt.chooseColor(0x00800000);
        w.Dialog->ShowFont();
    }},
        {"a font for a file dialog",
         [](auto& rt, auto& w) {
        rt.chooseFont("Arial", 9.75);
        w.Dialog->ShowOpen();
    }},
        {"a colour dialog's cancel for a file dialog",
         [](auto& rt, auto& w) {
        rt.cancelDialog(DialogKind::Color);
        w.Dialog->ShowOpen();
    }},
        {"a pop-up choice the form lacks",
         [](auto& rt, auto& w) {
        // The name matches no control on the form.
        rt.choosePopupItem("mnuItme");
        // The lambda's parameter is generic, so calling the member template on it needs the
        // template keyword.
        rt.popupMenu(w, w.template control<MenuItem>("mnuPop"));
    }},
        {"a pop-up choice that is no menu item",
         [](auto& rt, auto& w) {
        // This name does exist, but it belongs to the common dialog, not to a menu item.
        rt.choosePopupItem("Dialog");
        rt.popupMenu(w, w.template control<MenuItem>("mnuPop"));
    }},
    };
    // Each script gets a runtime and a freshly loaded window of its own. That way a queued answer
    // left over from one case cannot reach the next case.
    for (const auto& [what, script] : scripts) {
        testsupport::ScriptedRuntime rt;
        Window window;
        window.load();
        EXPECT_THROW(script(rt, window), std::logic_error) << what;
    }
}

class Picker : public Form {
public:
    Picker() : Form("Picker") {}
    Ctl<CommonDialog> CommonDialog1{this, "CommonDialog1"};
protected:
    void layout(Layout& l) override { l.add<CommonDialog>("CommonDialog1"); }
};

class FormsCommonDialog : public ::testing::Test {
protected:
    // The runtime is declared before the form, so it is constructed first and destroyed last.
    testsupport::ScriptedRuntime rt;
    Picker picker;
};

TEST_F(FormsCommonDialog, StartsFromItsInitialValues) {
    CommonDialog& d = *picker.CommonDialog1;
    EXPECT_EQ(d.fileName(), "");
    EXPECT_EQ(d.fontName(), "");
    EXPECT_FALSE(d.fontBold());
    EXPECT_FALSE(d.fontItalic());
    EXPECT_DOUBLE_EQ(d.fontSize(), 8);
    EXPECT_EQ(d.color(), 0u);
    EXPECT_FALSE(d.cancelError());
    // The initial font size is 8. All other values start empty, false or zero.
    EXPECT_FALSE(d.visible()) << "the control has no window of its own";
}

TEST_F(FormsCommonDialog, AChoiceIsWrittenBackAndACancelChangesNothing) {
    CommonDialog& d = *picker.CommonDialog1;
    d.setFilter("Icons (*.ico)|*.ico|Pictures (*.bmp)|*.bmp");
    d.setFlags(259);
    // The second argument picks the second filter entry, "Pictures (*.bmp)", and it is written
    // back to filterIndex.
    rt.chooseFile("c:\\pics\\maze.bmp", 2);
    EXPECT_TRUE(d.ShowOpen());
    EXPECT_EQ(d.fileName(), "c:\\pics\\maze.bmp");
    EXPECT_EQ(d.filterIndex(), 2);
    ASSERT_EQ(rt.dialogs().size(), 1u);
    // The runtime records the flags and the filter exactly as the control handed them over.
    EXPECT_EQ(rt.dialogs()[0].flags, 259);
    EXPECT_EQ(rt.dialogs()[0].filter, "Icons (*.ico)|*.ico|Pictures (*.bmp)|*.bmp");

    rt.cancelDialog(testsupport::DialogKind::Open);
    EXPECT_FALSE(d.ShowOpen()) << "without CancelError a cancel is a false result";
    // The earlier file name survives the cancel.
    EXPECT_EQ(d.fileName(), "c:\\pics\\maze.bmp");

    rt.chooseColor(0x00800000);
    EXPECT_TRUE(d.ShowColor());
    EXPECT_EQ(d.color(), 0x00800000u);
    d.setCancelError(true);
    rt.cancelDialog(testsupport::DialogKind::Color);
    // With CancelError set, a cancel throws DialogCancelled instead of returning false. The colour
    // chosen earlier stays as it was.
    EXPECT_THROW(d.ShowColor(), DialogCancelled);
    EXPECT_EQ(d.color(), 0x00800000u);

    rt.chooseFont("Arial", 9.75, true, false);
    EXPECT_TRUE(d.ShowFont());
    EXPECT_EQ(d.fontName(), "Arial");
    EXPECT_DOUBLE_EQ(d.fontSize(), 9.75);
    EXPECT_TRUE(d.fontBold());
    EXPECT_FALSE(d.fontItalic());

    // CancelError is still set from above, so this unscripted font dialog throws. It is logged as
    // not scripted.
    EXPECT_THROW(d.ShowFont(), DialogCancelled) << "an unscripted dialog is cancelled";
    EXPECT_FALSE(rt.dialogs().back().scripted);
}

TEST_F(FormsCommonDialog, AnUnloadDiscardsTheDialogsState) {
    rt.chooseFile("c:\\a.bmp");
    picker.CommonDialog1->ShowOpen();
    picker.unload();
    // After the unload, the file name is back to the empty initial value.
    EXPECT_EQ(picker.CommonDialog1->fileName(), "");
}

TEST_F(FormsCommonDialog, HelpGoesToTheViewerWithFileCommandAndContext) {
    CommonDialog& d = *picker.CommonDialog1;
    d.setHelpCommand(helpcmd::context);
    d.setHelpContext(2);
    d.setHelpFile("c:\\brindlemoor\\moorvale.hlp");
    d.ShowHelp();
    ASSERT_EQ(rt.helpCalls().size(), 1u);
    EXPECT_EQ(rt.helpCalls()[0].file, "c:\\brindlemoor\\moorvale.hlp");
    // The help command is recorded as the number 1, together with the file and the context id.
    EXPECT_EQ(rt.helpCalls()[0].command, 1);
    EXPECT_EQ(rt.helpCalls()[0].context, 2);
}

TEST(FormsFilter, SplitsIntoDescriptionAndPattern) {
    // The string alternates descriptions and patterns, separated by '|', and consecutive pieces
    // pair up into entries.
    EXPECT_EQ(
        parseFilter("Icons (*.ico)|*.ico|Icons and Pictures (*.bmp;*.ico)|*.bmp;*.ico"),
        (std::vector<FilterEntry>{{"Icons (*.ico)", "*.ico"}, {"Icons and Pictures (*.bmp;*.ico)", "*.bmp;*.ico"}}));
    EXPECT_TRUE(parseFilter("").empty());
    // A description with no pattern after it forms no entry and is dropped.
    EXPECT_EQ(parseFilter("Pictures (*.bmp)|*.bmp|Dangling"),
              (std::vector<FilterEntry>{{"Pictures (*.bmp)", "*.bmp"}}));
}

}  // namespace
