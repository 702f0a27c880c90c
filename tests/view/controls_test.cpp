// How the other kinds of controls show their state: labels, images, lines,
// progress bars and the drive list.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "platform/pictures.hpp"
#include "view/host_look.hpp"
#include "view_fixture.hpp"

namespace viewtest {
namespace {

using forms::Layout;

// Builds one form holding three aligned labels, an auto-sized label, a wrapped label, a picture at
// its own size and a stretched one, a line, a progress bar and a drive list, then checks the Qt
// widget each control becomes. The fixture shows the form once per test. Each test finds a widget
// by its control name with widget<>(). Any change to the model goes through forms::dispatch before
// the widget is read back. Layout bounds are in form units, and each expected pixel rectangle is
// those units divided by 15 and truncated.
void controlsLayout(TestForm&, Layout& l) {
    l.window().size(9000, 6000).backColor(forms::rgb(0, 0, 128));
    l.add<forms::Label>("Left").caption("Left").bounds(0, 0, 3000, 255);
    l.add<forms::Label>("Centred")
        .caption("Centred")
        .bounds(0, 300, 3000, 255)
        .alignment(forms::Alignment::Center)
        .border(forms::ControlBorder::FixedSingle)
        .backColor(forms::rgb(255, 255, 255));
    // Made transparent, so the test expects this label not to fill its own background.
    l.add<forms::Label>("Right")
        .caption("Right")
        .bounds(0, 600, 3000, 255)
        .alignment(forms::Alignment::Right)
        .with([](forms::Label& lb) { lb.setTransparent(true); });
    // 300 units is 20 pixels, far narrower than the caption, so a width above 20 shows that
    // autoSize widened the label to fit its text.
    l.add<forms::Label>("Fitted")
        .caption("Brindlemoor V2.0.4")
        .bounds(0, 900, 300, 100)
        .autoSize(true)
        .font("MS Sans Serif", 9.75, true);
    // 615 units is 41 pixels, room for more than one line, so this label wraps; Left, at 255
    // units, stays on one line.
    l.add<forms::Label>("Wrapped")
        .caption("Brindlemoor / Allows the user to select which game he/she would want to play")
        .bounds(0, 1200, 3255, 615);
    l.add<forms::Image>("Logo").picture(platform::resource::splashLogo).bounds(4000, 0, 1500, 1500);
    l.add<forms::Image>("Stretched")
        .picture(platform::resource::splashLogo)
        .bounds(4000, 1500, 1500, 900)
        .stretch(true);
    l.add<forms::Line>("Line1").ends(240, 3240, 5760, 3240).foreColor(forms::rgb(255, 255, 255));
    l.add<forms::ProgressBar>("Progress").range(0, 9).bounds(0, 3600, 3000, 255);
    l.add<forms::DriveListBox>("Drives").bounds(0, 4200, 2295, 315);
}

class ViewControls : public ViewTest {
protected:
    ViewControls() : form("Controls", controlsLayout) { showForm(form); }
    TestForm form;
};

TEST_F(ViewControls, LabelsShowAlignmentBorderAndBackColor) {
    auto* left = widget<QLabel>(form, "Left");
    auto* centred = widget<QLabel>(form, "Centred");
    auto* right = widget<QLabel>(form, "Right");
    // Alignment is tested bit by bit, because the flags may also carry vertical alignment bits.
    EXPECT_TRUE(left->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(centred->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(right->alignment() & Qt::AlignRight);
    EXPECT_EQ(left->frameShape(), QFrame::NoFrame);
    EXPECT_NE(centred->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(centred->autoFillBackground());
    EXPECT_EQ(centred->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_FALSE(right->autoFillBackground());  // transparent: the form shows through
}

TEST_F(ViewControls, AnAutoSizedLabelFitsItsTextAndAFixedOneWrapsWithinItsWidth) {
    auto* fitted = widget<QLabel>(form, "Fitted");
    // An auto-sized label is given exactly its size hint.
    EXPECT_EQ(fitted->size(), fitted->sizeHint());
    EXPECT_GT(fitted->width(), 20);
    auto* wrapped = widget<QLabel>(form, "Wrapped");
    EXPECT_TRUE(wrapped->wordWrap());
    // One line high, a label keeps its text on that line rather than lose the rest.
    EXPECT_FALSE(widget<QLabel>(form, "Left")->wordWrap());
    // The bounds (0, 1200, 3255, 615) divided by 15 give (0, 80, 217, 41).
    EXPECT_EQ(wrapped->geometry(), QRect(0, 80, 217, 41));
    // Growing its text grows an auto-sized label with it.
    const int before = fitted->width();
    // The caption changes only on the model, and the widget must follow with no further call from
    // the test.
    forms::dispatch([&] { form.control<forms::Label>("Fitted").setCaption("Brindlemoor V2.0.4 and more"); });
    EXPECT_GT(fitted->width(), before);
}

TEST_F(ViewControls, AnImageTakesThePicturesSizeUnlessStretched) {
    const QSize logo = view::loadPicture(platform::resource::splashLogo).size();
    ASSERT_FALSE(logo.isEmpty());
    // 4000 / 15 = 266 after truncation; the size comes from the picture itself, not from the
    // 1500-unit bounds.
    EXPECT_EQ(widget(form, "Logo")->geometry(), QRect(QPoint(266, 0), logo));
    // A stretched image keeps its bounds: (4000, 1500, 1500, 900) / 15 gives (266, 100, 100, 60).
    EXPECT_EQ(widget(form, "Stretched")->geometry(), QRect(266, 100, 100, 60));
}

TEST_F(ViewControls, ALineCoversItsEndsAndLetsThePointerThrough) {
    QWidget* line = widget(form, "Line1");
    // The ends (240, 3240) and (5760, 3240) become (16, 216) and (384, 216) in pixels, and the
    // line's widget must cover both.
    EXPECT_TRUE(line->geometry().contains(QPoint(16, 216)));
    EXPECT_TRUE(line->geometry().contains(QPoint(384, 216)));
    EXPECT_TRUE(line->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage shot = window(form)->clientArea()->grab().toImage();
    // Pixel (200, 216) lies on the line between its ends, so it must show the line's white fore
    // colour.
    EXPECT_EQ(shot.pixelColor(200, 216), QColor(255, 255, 255));
}

TEST_F(ViewControls, AProgressBarFollowsItsValue) {
    auto* bar = widget<QProgressBar>(form, "Progress");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 9);
    forms::dispatch([&] { form.control<forms::ProgressBar>("Progress").setValue(4); });
    EXPECT_EQ(bar->value(), 4);
}

TEST_F(ViewControls, TheDriveListOffersTheDrivesAndTakesTheUsersChoice) {
    auto* drives = widget<QComboBox>(form, "Drives");
    const auto& model = form.control<forms::DriveListBox>("Drives");
    // Every drive the model lists must appear as a combo entry, and the shown entry must be the
    // model's selection.
    ASSERT_EQ(drives->count(), model.listCount());
    EXPECT_EQ(drives->currentText().toStdString(), model.list(model.listIndex()));
    // Index 1 when the current index is 0, otherwise 0, so the target drive differs from the
    // current one either way.
    const int other = model.listIndex() == 0 ? 1 : 0;
    // The user picks the other drive with the arrow keys, as on a closed list.
    drives->setFocus();
    // On the closed combo box, Down moves to a higher index and Up to a lower one.
    QTest::keyClick(drives, other > drives->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    // The key press alone must set the model's drive to the chosen list entry.
    EXPECT_EQ(model.drive(), model.list(other));
    EXPECT_EQ(drives->currentIndex(), other);
}

}  // namespace
}  // namespace viewtest
