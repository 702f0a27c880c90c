// Message boxes by style number, and the open-file, colour and font dialogs
// answering into a common dialog control.
#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QListView>
#include <QTest>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "view/dialogs.hpp"
#include "view/host_look.hpp"
#include "view_fixture.hpp"
#include "view_support/file_dialog.hpp"
#include "view_support/font_dialog.hpp"

namespace viewtest {
namespace {

// Checks how the view builds and answers modal dialogs: message boxes made by view::makeMessageBox
// from a style number, and the open-file, colour and font dialogs whose answers runtime writes
// into a forms::CommonDialog. A runtime call that opens a dialog does not return until the dialog
// closes. So each test registers a handler with modals.answer before making the call. The handler
// inspects the dialog, then accepts it, rejects it or types into it. Two parameterised suites run
// one case per message-box style and one case per typed font size; the size cases are named by
// their name field.
struct BoxCase {
    // The style number passed to makeMessageBox.
    int style;
    QStringList captions;      // left to right
    QMessageBox::Icon icon;
    // Caption of the button the box marks as its default.
    QString defaultCaption;
    QString escapeCaption;     // empty: the box must be answered
};

// Each BoxCase below runs as its own instance of the style test.
class ViewMessageBoxes : public ViewTest, public ::testing::WithParamInterface<BoxCase> {};

// Button captions in the order the box returns them; the test sorts them before comparing.
QStringList captionsOf(const view::MessageBoxParts& parts) {
    QStringList out;
    for (QAbstractButton* b : parts.box->buttons()) out << b->text();
    return out;
}

TEST_P(ViewMessageBoxes, TheStyleNumberGivesButtonsIconAndDefaults) {
    const BoxCase c = GetParam();
    view::MessageBoxParts parts = view::makeMessageBox("Text", c.style, "Title", nullptr);
    QMessageBox& box = *parts.box;
    EXPECT_EQ(box.text(), "Text");
    EXPECT_EQ(box.windowTitle(), "Title");
    EXPECT_EQ(box.icon(), c.icon);
    QStringList captions = captionsOf(parts);
    // Both lists are sorted, so only which buttons appear is checked, not their order.
    captions.sort();
    QStringList wanted = c.captions;
    wanted.sort();
    EXPECT_EQ(captions, wanted);
    ASSERT_NE(box.defaultButton(), nullptr);
    EXPECT_EQ(box.defaultButton()->text(), c.defaultCaption);
    // An empty escape caption means the box must have no escape button at all.
    if (c.escapeCaption.isEmpty()) {
        EXPECT_EQ(box.escapeButton(), nullptr);
    } else {
        ASSERT_NE(box.escapeButton(), nullptr);
        EXPECT_EQ(box.escapeButton()->text(), c.escapeCaption);
    }
    // Application modal, so the rest of the program waits for the answer.
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    // Each button answers with its own number.
    for (auto& [button, answer] : parts.answers) EXPECT_EQ(view::qs(forms::answerCaption(answer)), button->text());
}

// Turns an answer number into its caption as a QString, so each case compares against the same
// text the box uses.
QString qsAnswer(int answer) { return QString::fromStdString(forms::answerCaption(answer)); }

// Style 4164 has no escape button, so Yes or No must be chosen; the other three styles give Esc to
// OK or Cancel.
INSTANTIATE_TEST_SUITE_P(
    Styles, ViewMessageBoxes,
    ::testing::Values(
        BoxCase{4112, {qsAnswer(forms::vbOK)}, QMessageBox::Critical, qsAnswer(forms::vbOK), qsAnswer(forms::vbOK)},
        BoxCase{
            4160, {qsAnswer(forms::vbOK)}, QMessageBox::Information, qsAnswer(forms::vbOK), qsAnswer(forms::vbOK)},
        BoxCase{4164,
                {qsAnswer(forms::vbYes), qsAnswer(forms::vbNo)},
                QMessageBox::Information,
                qsAnswer(forms::vbYes),
                ""},
        BoxCase{21,
                {qsAnswer(forms::vbRetry), qsAnswer(forms::vbCancel)},
                QMessageBox::Critical,
                qsAnswer(forms::vbRetry),
                qsAnswer(forms::vbCancel)}));

// Presses the button with this caption in the modal box once it is up.
void pressLater(testsupport::ModalWatch& modals, const QString& caption) {
    // Must be registered before the call that opens the box; it clicks the button whose caption
    // matches.
    modals.answer<QMessageBox>("the message box", [caption](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == caption) b->click();
        }
    });
}

TEST_F(ViewTest, AMessageBoxReturnsTheAnswerOfTheButtonPressed) {
    pressLater(modals, qsAnswer(forms::vbCancel));
    // Style 21 offers Retry and Cancel, and pressing Cancel makes messageBox return vbCancel.
    EXPECT_EQ(runtime.messageBox("The device is not ready", 21, "Drive Not Ready"), forms::vbCancel);
    pressLater(modals, qsAnswer(forms::vbNo));
    // Style 4164 offers Yes and No, and pressing No must come back as vbNo.
    EXPECT_EQ(runtime.messageBox("Would you like to create another batch file?", 4164, "Batch"), forms::vbNo);
}

class ViewCommonDialogs : public ViewTest {
protected:
    ViewCommonDialogs()
        : form("Dialogs", [](TestForm&, forms::Layout& l) { l.add<forms::CommonDialog>("CommonDialog1"); }) {
        // The form is loaded through forms::dispatch but never shown; the dialogs open on their
        // own.
        forms::dispatch([&] { form.load(); });
    }
    // Looks the control up by name on each call, so a test always reads the model's current
    // values.
    forms::CommonDialog& dialog() { return form.control<forms::CommonDialog>("CommonDialog1"); }
    TestForm form;
};

TEST_F(ViewCommonDialogs, TheOpenDialogAnswersADosPathAndStartsInTheCurrentFilesFolder) {
    // Two files of different kinds in Pics; the filter and file name set below point the dialog at
    // them.
    std::filesystem::create_directories(home.driveC() / "Pics");
    std::ofstream(home.driveC() / "Pics" / "maze.bmp") << "BM";
    std::ofstream(home.driveC() / "Pics" / "old.ico") << "x";
    // The filter string holds description|pattern pairs: three filters, the last with two patterns
    // split by ';'.
    dialog().setFilter("Icons (*.ico)|*.ico|Pictures (*.bmp)|*.bmp|Icons and Pictures (*.bmp;*.ico)|*.bmp;*.ico");
    // The folder name is given in lower case, while the folder on disk is Pics.
    dialog().setFileName("c:\\pics\\old.ico");
    QString startedIn;
    QStringList filters;
    modals.answer<QFileDialog>("the open dialog", [&](QFileDialog* box) {
        // Read inside the handler, while the dialog is still open.
        startedIn = box->directory().absolutePath();
        filters = box->nameFilters();
        testsupport::typeFileName(box, "maze.bmp",
                                  QString::fromStdString((home.driveC() / "Pics" / "maze.bmp").string()));
    });
    ASSERT_TRUE(runtime.showOpenDialog(dialog()));
    // The answer takes the folder's case on disk, Pics, not the pics that was given, and uses
    // backslashes.
    EXPECT_EQ(dialog().fileName(), "c:\\Pics\\maze.bmp");
    // The dialog must open in the folder of the current file name.
    EXPECT_EQ(startedIn.toStdString(), (home.driveC() / "Pics").string());
    // Each pair becomes 'description (patterns)', with ';' turned into a space: '*.bmp;*.ico'
    // gives '(*.bmp *.ico)'.
    EXPECT_EQ(filters, (QStringList{"Icons (*.ico) (*.ico)", "Pictures (*.bmp) (*.bmp)",
                                    "Icons and Pictures (*.bmp;*.ico) (*.bmp *.ico)"}));
}

TEST_F(ViewCommonDialogs, ACancelledDialogReturnsFalseAndChangesNothing) {
    dialog().setFileName("c:\\kept.bmp");
    dialog().setColor(forms::rgb(1, 2, 3));
    // A handler taking QDialog* is enough to reject any of the three kinds of dialog.
    modals.answer<QFileDialog>("the open dialog", [](QDialog* box) { box->reject(); });
    EXPECT_FALSE(runtime.showOpenDialog(dialog()));
    modals.answer<QColorDialog>("the colour dialog", [](QDialog* box) { box->reject(); });
    EXPECT_FALSE(runtime.showColorDialog(dialog()));
    modals.answer<QFontDialog>("the font dialog", [](QDialog* box) { box->reject(); });
    EXPECT_FALSE(runtime.showFontDialog(dialog()));
    // None of the three rejections wrote anything to the control.
    EXPECT_EQ(dialog().fileName(), "c:\\kept.bmp");
    EXPECT_EQ(dialog().color(), forms::rgb(1, 2, 3));
    // The font name was never set, so it stays empty.
    EXPECT_EQ(dialog().fontName(), "");
}

TEST_F(ViewCommonDialogs, TheColorDialogAnswersBlueGreenRed) {
    modals.answer<QColorDialog>("the colour dialog", [](QColorDialog* box) {
        // Red 0x12, green 0x34, blue 0x56.
        box->setCurrentColor(QColor(0x12, 0x34, 0x56));
        box->accept();
    });
    ASSERT_TRUE(runtime.showColorDialog(dialog()));
    // The answer packs blue in the third byte and red in the low byte: 0x00, 0x56, 0x34, 0x12.
    EXPECT_EQ(dialog().color(), 0x00563412u);
}

TEST_F(ViewCommonDialogs, TheFontDialogAnswersNameSizeBoldAndItalic) {
    QString startFamily;
    modals.answer<QFontDialog>("the font dialog", [&](QFontDialog* box) {
        // Captured before any change, to check which face the dialog opened on.
        startFamily = box->currentFont().family();
        QFont f("Liberation Serif");
        f.setPointSizeF(12);
        f.setBold(true);
        f.setItalic(false);
        box->setCurrentFont(f);
        box->accept();
    });
    ASSERT_TRUE(runtime.showFontDialog(dialog()));
    // The dialog must open on one of the families hostFamilies gives for the control's default
    // face name; on failure the family is printed.
    EXPECT_TRUE(view::hostFamilies("MS Sans Serif").contains(startFamily)) << startFamily.toStdString();
    EXPECT_EQ(dialog().fontName(), "Liberation Serif");
    EXPECT_DOUBLE_EQ(dialog().fontSize(), 12.0);
    EXPECT_TRUE(dialog().fontBold());
    EXPECT_FALSE(dialog().fontItalic());
}

// A size typed into the font dialog is taken as typed, fractions included;
// one the dialog cannot take is refused there, with the dialog kept open,
// and never becomes another number.
struct SizeCase {
    // Used as the name of the instantiated test.
    const char* name;
    QString typed;
    double taken;  // 0: refused
};

// Reuses the common-dialog fixture with one SizeCase per instance.
class ViewFontSizes : public ViewCommonDialogs, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ViewFontSizes, ATypedSizeIsTakenAsTypedOrRefusedInTheDialog) {
    const SizeCase& c = GetParam();
    // A starting size that a refused entry must leave in place.
    dialog().setFontSize(12);
    QString shown;
    double sample = 0;
    bool keptAfterRefusal = false;
    QString refusal;
    modals.answer<QFontDialog>("the font dialog", [&](QFontDialog* box) {
        // The text the size box shows after typing; it must equal the typed text, neither rounded
        // nor reformatted.
        shown = testsupport::typeFontSize(box, c.typed);
        // The sample font's size after typing, before Return is pressed.
        sample = box->currentFont().pointSizeF();
        if (c.taken == 0) {
            // The refusal is itself modal, so its handler must be registered before Return is
            // pressed, or the press would wait on the refusal forever.
            modals.answer<QMessageBox>("the refusal of the size", [&](QMessageBox* said) {
                refusal = said->text();
                QTest::keyClick(said, Qt::Key_Return);
            });
        }
        // Return in the size box accepts the dialog when the size is taken.
        QTest::keyClick(testsupport::fontSizeBox(box), Qt::Key_Return);
        if (c.taken != 0) return;
        // A refused size must leave the font dialog open; Esc then cancels it, so showFontDialog
        // returns false.
        keptAfterRefusal = box->isVisible();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const bool chosen = runtime.showFontDialog(dialog());
    EXPECT_EQ(shown, c.typed);
    if (c.taken != 0) {
        EXPECT_TRUE(chosen);
        EXPECT_DOUBLE_EQ(dialog().fontSize(), c.taken);
        EXPECT_DOUBLE_EQ(sample, c.taken) << "the sample shows the size typed";
    } else {
        EXPECT_FALSE(chosen);
        EXPECT_TRUE(keptAfterRefusal);
        EXPECT_TRUE(refusal.contains("\"" + c.typed + "\" cannot be taken")) << refusal.toStdString();
        // A refused entry keeps the size set before the dialog, 12.
        EXPECT_DOUBLE_EQ(dialog().fontSize(), 12);
    }
}

// Reading the table: 1 and 512 are taken while 0.5 and 9999 are refused; a comma counts as the
// decimal point; two decimals are taken and three refused; an empty box is refused.
INSTANTIATE_TEST_SUITE_P(Sizes, ViewFontSizes,
                         ::testing::Values(SizeCase{"Fraction", "9.75", 9.75}, SizeCase{"Whole", "8", 8},
                                           SizeCase{"DecimalComma", "10,5", 10.5}, SizeCase{"Largest", "512", 512},
                                           SizeCase{"Zero", "0", 0}, SizeCase{"TooLarge", "9999", 0},
                                           SizeCase{"ThreeDecimals", "9.125", 0}, SizeCase{"Nothing", "", 0},
                                           SizeCase{"Smallest", "1", 1}, SizeCase{"BelowOnePoint", "0.5", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Qt's dialog writes its whole size back into the box when the face
// changes; the typed fraction stays.
TEST_F(ViewCommonDialogs, ATypedFractionStaysWhenTheFaceChanges) {
    // A name the host lacks: the face picked instead of it is the answer.
    dialog().setFontName("MS Sans Serif");
    QString after;
    QString face;
    modals.answer<QFontDialog>("the font dialog", [&](QFontDialog* box) {
        testsupport::typeFontSize(box, "9.75");
        // The face list is the first list of the dialog: pick another face.
        auto* faces = box->findChildren<QListView*>().value(0);
        ASSERT_NE(faces, nullptr);
        const QModelIndex current = faces->currentIndex();
        // Row 1 when the current face is row 0, otherwise row 0, so the click always changes the
        // face.
        const QModelIndex other = faces->model()->index(current.row() == 0 ? 1 : 0, 0);
        QTest::mouseClick(faces->viewport(), Qt::LeftButton, {}, faces->visualRect(other).center());
        face = other.data().toString();
        // Waits for the sample to take the clicked face before reading the size box, which the
        // face change rewrites.
        testsupport::waitUntil([&] { return box->currentFont().family() == face; }, "the other face in the sample");
        testsupport::waitUntil([&] { return testsupport::fontSizeBox(box)->text() == "9.75"; },
                               "the typed size back in the box");
        after = testsupport::fontSizeBox(box)->text();
        // Return accepts the dialog with whatever the size box holds at that moment.
        QTest::keyClick(testsupport::fontSizeBox(box), Qt::Key_Return);
    });
    ASSERT_TRUE(runtime.showFontDialog(dialog()));
    EXPECT_EQ(after, "9.75");
    EXPECT_EQ(dialog().fontName(), face.toStdString());
    EXPECT_DOUBLE_EQ(dialog().fontSize(), 9.75);
}

// A face the host does not have is shown as the face standing in for it;
// left so, with only the size changed, the answer is the name given, not
// the stand-in's.
TEST_F(ViewCommonDialogs, AFaceLeftAsItWasComesBackAsGiven) {
    // Set before opening, so the dialog starts on this face or on the face the host shows for it.
    dialog().setFontName("MS Sans Serif");
    dialog().setFontSize(8);
    QString shown;
    modals.answer<QFontDialog>("the font dialog", [&](QFontDialog* box) {
        // The family the dialog actually shows, compared below with the name that was given.
        shown = box->currentFont().family();
        testsupport::typeFontSize(box, "12");
        QTest::keyClick(testsupport::fontSizeBox(box), Qt::Key_Return);
    });
    ASSERT_TRUE(runtime.showFontDialog(dialog()));
    // If the host has this face, no other face is shown and the case proves nothing, so this is
    // checked too.
    EXPECT_NE(shown, "MS Sans Serif") << "the host has the face: the case shows nothing";
    // The face was left untouched, so the answer keeps the name given, even though another family
    // was shown.
    EXPECT_EQ(dialog().fontName(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(dialog().fontSize(), 12);
}

}  // namespace
}  // namespace viewtest
