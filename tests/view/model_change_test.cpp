// Changes the model makes reach the widgets.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include "view/graphical_button.hpp"
#include "view/menus.hpp"
#include "view_fixture.hpp"

namespace viewtest {
namespace {

using forms::Layout;

// The starting point for every change case: each case's seen check is expected to be false on a
// window freshly built from this layout, so the start here must differ from what each case later
// looks for (caption "Before" against "After", label "old" against "Play Chess", button caption
// "Command1" against "Chess").
void changeLayout(TestForm&, Layout& l) {
    l.window().caption("Before").border(forms::BorderStyle::FixedSingle).size(6000, 4500);
    auto file = l.menu("mnuFile", "&File");
    file.item("mnuOption", "&Option");
    // Graphical style with a white back colour makes this widget a view::GraphicalButton, which
    // the back-colour test casts it to. The white is the baseline that the later green face is
    // compared against.
    l.add<forms::CommandButton>("Command1")
        .caption("Command1")
        .style(forms::ButtonStyle::Graphical)
        .bounds(0, 720, 1215, 855)
        .backColor(forms::rgb(255, 255, 255));
    l.add<forms::Label>("Hint").caption("old").bounds(0, 1800, 2400, 255);
    l.add<forms::TextBox>("Path").bounds(0, 2200, 2400, 285);
    l.add<forms::CheckBox>("Box").caption("Box").bounds(0, 2600, 2400, 255);
}

// One row of the parameterised suite. what only labels failures. change alters the model. seen
// reads the widgets of the given window to tell whether the change shows there.
struct ChangeCase {
    const char* what;
    std::function<void(TestForm&)> change;
    std::function<bool(TestForm&, view::FormWindow&)> seen;
};

// Looks a widget up by its model name and returns a plain QWidget*. Cases cast it to the concrete
// Qt class they expect for that control.
QWidget* find(view::FormWindow& w, const char* name) { return w.controlWidget(name); }

// A row's index is the test parameter, so a new row runs under all three TEST_Ps below. Positions
// are in twips at 15 to a pixel: the move to 1320, 1680, 1215, 855 lands at 88, 112, 81, 57.
const ChangeCase kChanges[] = {
    {"window caption", [](TestForm& f) { f.setCaption("After"); },
     [](TestForm&, view::FormWindow& w) { return w.windowTitle() == "After"; }},
    {"button caption", [](TestForm& f) { f.control<forms::CommandButton>("Command1").setCaption("Chess"); },
     [](TestForm&, view::FormWindow& w) {
    // The cast relies on a command button's widget being a QPushButton or derived from one.
    return static_cast<QPushButton*>(find(w, "Command1"))->text() == "Chess";
}},
    {"button hidden", [](TestForm& f) { f.control("Command1").setVisible(false); },
     [](TestForm&, view::FormWindow& w) { return find(w, "Command1")->isHidden(); }},
    {"button disabled", [](TestForm& f) { f.control("Command1").setEnabled(false); },
     [](TestForm&, view::FormWindow& w) { return !find(w, "Command1")->isEnabled(); }},
    {"button moved", [](TestForm& f) { f.control("Command1").move(1320, 1680, 1215, 855); },
     [](TestForm&, view::FormWindow& w) { return find(w, "Command1")->geometry() == QRect(88, 112, 81, 57); }},
    {"button font", [](TestForm& f) { f.control("Command1").setFontSize(12); },
     [](TestForm&, view::FormWindow& w) { return find(w, "Command1")->font().pointSizeF() == 12.0; }},
    {"label caption", [](TestForm& f) { f.control<forms::Label>("Hint").setCaption("Play Chess"); },
     [](TestForm&, view::FormWindow& w) { return static_cast<QLabel*>(find(w, "Hint"))->text() == "Play Chess"; }},
    {"text", [](TestForm& f) { f.control<forms::TextBox>("Path").setText("c:\\games"); },
     [](TestForm&, view::FormWindow& w) { return static_cast<QLineEdit*>(find(w, "Path"))->text() == "c:\\games"; }},
    {"check box value", [](TestForm& f) { f.control<forms::CheckBox>("Box").setValue(forms::CheckBox::Checked); },
     [](TestForm&, view::FormWindow& w) { return static_cast<QCheckBox*>(find(w, "Box"))->isChecked(); }},
    {"menu check mark", [](TestForm& f) { f.control<forms::MenuItem>("mnuOption").setChecked(true); },
     [](TestForm&, view::FormWindow& w) {
    // A menu item's QAction is found by the item's model name through the window's menus.
    QAction* a = w.menus()->action("mnuOption");
    // Checkability is tested too, because Qt only lets a checkable action be checked.
    return a->isCheckable() && a->isChecked();
}},
    {"menu item disabled", [](TestForm& f) { f.control("mnuOption").setEnabled(false); },
     [](TestForm&, view::FormWindow& w) { return !w.menus()->action("mnuOption")->isEnabled(); }},
    {"form hidden", [](TestForm& f) { f.hide(); }, [](TestForm&, view::FormWindow& w) { return !w.isVisible(); }},
};

// The int parameter indexes kChanges.
class ViewModelChanges : public ViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(ViewModelChanges, ReachTheWidgets) {
    const ChangeCase& c = kChanges[GetParam()];
    // The parameter is only an index, so the trace is what names the failing case.
    SCOPED_TRACE(c.what);
    TestForm form("Changing", changeLayout);
    showForm(form);
    // The window is fetched once, so the check proves that the same widgets were updated in place.
    view::FormWindow* w = window(form);
    ASSERT_NE(w, nullptr);
    // This guards against a seen check that would pass whether or not the change was made.
    EXPECT_FALSE(c.seen(form, *w));
    forms::dispatch([&] { c.change(form); });
    // Anything the change left pending is handled before seen reads the widgets.
    settle();
    EXPECT_TRUE(c.seen(form, *w));
}

// The same changes made by the load step: the widgets show them once it has run.
TEST_P(ViewModelChanges, MadeByTheLoadStepReachTheWidgets) {
    const ChangeCase& c = kChanges[GetParam()];
    SCOPED_TRACE(c.what);
    // The third argument runs the change as the form's load step, before the test ever looks at
    // the window.
    TestForm form("Loading", changeLayout, [&](TestForm& f) { c.change(f); });
    // The form is loaded, not shown. For the "form hidden" case, seen then expects no visible
    // window.
    forms::dispatch([&] { form.load(); });
    settle();
    ASSERT_NE(window(form), nullptr);
    EXPECT_TRUE(c.seen(form, *window(form)));
}

// A form unloaded and loaded again shows its new instance, never what the
// last one had come to.
TEST_P(ViewModelChanges, AreGoneWhenTheFormIsLoadedAgain) {
    const ChangeCase& c = kChanges[GetParam()];
    SCOPED_TRACE(c.what);
    TestForm form("Again", changeLayout);
    showForm(form);
    forms::dispatch([&] { c.change(form); });
    settle();
    // Unload and show run in one dispatch, so the window below belongs to a new instance built
    // from changeLayout again.
    forms::dispatch([&] {
        form.unload();
        form.show();
    });
    settle();
    // The window is fetched only now, because the one that was changed belongs to the unloaded
    // instance.
    view::FormWindow* w = window(form);
    ASSERT_NE(w, nullptr);
    // This holds even for the "form hidden" case, since show runs after the unload.
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(c.seen(form, *w));
}

// The range is half-open, so it covers the twelve rows exactly.
INSTANTIATE_TEST_SUITE_P(Each, ViewModelChanges, ::testing::Range(0, static_cast<int>(std::size(kChanges))));

TEST_F(ViewTest, AGraphicalButtonTakesItsBackColorAndPicture) {
    TestForm form("Board", changeLayout);
    showForm(form);
    auto* b = widget<view::GraphicalButton>(form, "Command1");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->graphical());
    // changeLayout sets no picture, so the button starts without one.
    EXPECT_TRUE(b->picture().isNull());
    forms::dispatch([&] {
        form.control<forms::CommandButton>("Command1").setPicture(":/brindlemoor/program_icon.png");
        form.control("Command1").setBackColor(forms::rgb(0, 128, 0));
    });
    // No settle follows the dispatch: both the picture and the colour must show as soon as
    // dispatch returns.
    EXPECT_FALSE(b->picture().isNull());
    // The face is painted in the button's own colour.
    const QImage shot = b->grab().toImage();
    // The sample point lies 6 pixels in from the right edge, halfway down, on the face away from
    // the middle. It must read the exact colour the dispatch set.
    EXPECT_EQ(shot.pixelColor(b->width() - 6, b->height() / 2), QColor(0, 128, 0));
}

// The darkest pixel of a button's face inside its bevel, where the caption is.
QColor darkestCaptionPixel(QWidget* button) {
    // QWidget::grab renders the widget afresh, so a change made just before is in the shot without
    // a settle.
    const QImage shot = button->grab().toImage();
    // The search starts from white, so white comes back if no pixel is darker. That also happens
    // when the button is 12 pixels or less in either direction and the loops never run.
    QColor darkest(255, 255, 255);
    // A 6-pixel band on every side is skipped so that the bevel's dark edges cannot count as
    // caption.
    for (int y = 6; y < button->height() - 6; ++y)
        for (int x = 6; x < button->width() - 6; ++x)
            if (shot.pixelColor(x, y).value() < darkest.value()) darkest = shot.pixelColor(x, y);
    return darkest;
}

// A plain button and a graphical one are checked alike: black caption when enabled, mid grey when
// disabled, black again once re-enabled.
TEST_F(ViewTest, ADisabledButtonGreysItsCaptionAndAnEnabledOneShowsItInItsForeColor) {
    TestForm form("Buttons", [](TestForm&, Layout& l) {
        l.window().size(6000, 3000);
        l.add<forms::CommandButton>("Apply").caption("Apply").bounds(0, 0, 1215, 495);
        l.add<forms::CommandButton>("Command1")
            .caption("Maze")
            .style(forms::ButtonStyle::Graphical)
            .bounds(1440, 0, 1215, 855)
            .backColor(forms::rgb(255, 255, 255));
    });
    showForm(form);
    for (const char* name : {"Apply", "Command1"}) {
        SCOPED_TRACE(name);
        QWidget* button = widget(form, name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(darkestCaptionPixel(button), QColor(0, 0, 0));
        forms::dispatch([&] { form.control(name).setEnabled(false); });
        // With 165, the greyed caption's value must lie in 0x80 up to 0xBF: lighter than black,
        // yet still drawn.
        EXPECT_GE(darkestCaptionPixel(button).value(), 0x80);
        EXPECT_LT(darkestCaptionPixel(button).value(), 0xC0);  // greyed, still there
        // Re-enabling must restore the black, so disabling may not change the button for good.
        forms::dispatch([&] { form.control(name).setEnabled(true); });
        EXPECT_EQ(darkestCaptionPixel(button), QColor(0, 0, 0));
    }
}

TEST_F(ViewTest, AReloadedFormLeavesTheScreenAtOnceAndComesBackWhereTheUserPutIt) {
    TestForm form("Again", changeLayout);
    showForm(form);
    // The widget is moved directly, as a user's drag would move it, bypassing the model.
    window(form)->move(140, 90);  // the user's move
    settle();
    // The position is read back after settling rather than taken as 140, 90, since the window may
    // end up elsewhere than asked.
    const QPoint place = window(form)->pos();
    forms::dispatch([&] {
        // The old window is kept so it can be checked straight after unload, inside the same
        // dispatch with no events run in between.
        QWidget* old = window(form);
        form.unload();
        EXPECT_FALSE(old->isVisible());
        form.show();
    });
    runtime.doEvents();
    ASSERT_NE(window(form), nullptr);
    EXPECT_TRUE(window(form)->isVisible());
    // The new instance must open where the old one was left, not where the layout would put it.
    EXPECT_EQ(window(form)->pos(), place);
}

}  // namespace
}  // namespace viewtest
