// Message boxes by style number, and the open-file, colour and font dialogs
// answering into a common dialog control.
#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "view/dialogs.hpp"
#include "view/look.hpp"
#include "view_fixture.hpp"
#include "view_support/file_dialog.hpp"

namespace viewtest {
namespace {

struct BoxCase {
    int style;
    QStringList captions;      // left to right
    QMessageBox::Icon icon;
    QString defaultCaption;
    QString escapeCaption;     // empty: the box must be answered
};

class ViewMessageBoxes : public ViewTest, public ::testing::WithParamInterface<BoxCase> {};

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
    captions.sort();
    QStringList wanted = c.captions;
    wanted.sort();
    EXPECT_EQ(captions, wanted);
    ASSERT_NE(box.defaultButton(), nullptr);
    EXPECT_EQ(box.defaultButton()->text(), c.defaultCaption);
    if (c.escapeCaption.isEmpty()) {
        EXPECT_EQ(box.escapeButton(), nullptr);
    } else {
        ASSERT_NE(box.escapeButton(), nullptr);
        EXPECT_EQ(box.escapeButton()->text(), c.escapeCaption);
    }
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    // Each button answers with its own number.
    for (auto& [button, answer] : parts.answers) EXPECT_EQ(view::qs(forms::answerCaption(answer)), button->text());
}

QString qsAnswer(int answer) { return QString::fromStdString(forms::answerCaption(answer)); }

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
    modals.answer<QMessageBox>("the message box", [caption](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == caption) b->click();
        }
    });
}

TEST_F(ViewTest, AMessageBoxReturnsTheAnswerOfTheButtonPressed) {
    pressLater(modals, qsAnswer(forms::vbCancel));
    EXPECT_EQ(runtime.messageBox("The device is not ready", 21, "Drive Not Ready"), forms::vbCancel);
    pressLater(modals, qsAnswer(forms::vbNo));
    EXPECT_EQ(runtime.messageBox("Would you like to create another batch file?", 4164, "Batch"), forms::vbNo);
}

class ViewCommonDialogs : public ViewTest {
protected:
    ViewCommonDialogs()
        : form("Dialogs", [](TestForm&, forms::Layout& l) { l.add<forms::CommonDialog>("CommonDialog1"); }) {
        forms::dispatch([&] { form.load(); });
    }
    forms::CommonDialog& dialog() { return form.control<forms::CommonDialog>("CommonDialog1"); }
    TestForm form;
};

TEST_F(ViewCommonDialogs, TheOpenDialogAnswersADosPathAndStartsInTheCurrentFilesFolder) {
    std::filesystem::create_directories(home.driveC() / "Pics");
    std::ofstream(home.driveC() / "Pics" / "maze.bmp") << "BM";
    std::ofstream(home.driveC() / "Pics" / "old.ico") << "x";
    dialog().setFilter("Icons (*.ico)|*.ico|Pictures (*.bmp)|*.bmp|Icons and Pictures (*.bmp;*.ico)|*.bmp;*.ico");
    dialog().setFileName("c:\\pics\\old.ico");
    QString startedIn;
    QStringList filters;
    modals.answer<QFileDialog>("the open dialog", [&](QFileDialog* box) {
        startedIn = box->directory().absolutePath();
        filters = box->nameFilters();
        testsupport::typeFileName(box, "maze.bmp",
                                  QString::fromStdString((home.driveC() / "Pics" / "maze.bmp").string()));
    });
    ASSERT_TRUE(runtime.showOpenDialog(dialog()));
    EXPECT_EQ(dialog().fileName(), "c:\\Pics\\maze.bmp");
    EXPECT_EQ(startedIn.toStdString(), (home.driveC() / "Pics").string());
    EXPECT_EQ(filters, (QStringList{"Icons (*.ico) (*.ico)", "Pictures (*.bmp) (*.bmp)",
                                    "Icons and Pictures (*.bmp;*.ico) (*.bmp *.ico)"}));
}

TEST_F(ViewCommonDialogs, ACancelledDialogReturnsFalseAndChangesNothing) {
    dialog().setFileName("c:\\kept.bmp");
    dialog().setColor(forms::rgb(1, 2, 3));
    modals.answer<QFileDialog>("the open dialog", [](QDialog* box) { box->reject(); });
    EXPECT_FALSE(runtime.showOpenDialog(dialog()));
    modals.answer<QColorDialog>("the colour dialog", [](QDialog* box) { box->reject(); });
    EXPECT_FALSE(runtime.showColorDialog(dialog()));
    modals.answer<QFontDialog>("the font dialog", [](QDialog* box) { box->reject(); });
    EXPECT_FALSE(runtime.showFontDialog(dialog()));
    EXPECT_EQ(dialog().fileName(), "c:\\kept.bmp");
    EXPECT_EQ(dialog().color(), forms::rgb(1, 2, 3));
    EXPECT_EQ(dialog().fontName(), "");
}

TEST_F(ViewCommonDialogs, TheColourDialogAnswersBlueGreenRed) {
    modals.answer<QColorDialog>("the colour dialog", [](QColorDialog* box) {
        box->setCurrentColor(QColor(0x12, 0x34, 0x56));
        box->accept();
    });
    ASSERT_TRUE(runtime.showColorDialog(dialog()));
    EXPECT_EQ(dialog().color(), 0x00563412u);
}

TEST_F(ViewCommonDialogs, TheFontDialogAnswersNameSizeBoldAndItalic) {
    QString startFamily;
    modals.answer<QFontDialog>("the font dialog", [&](QFontDialog* box) {
        startFamily = box->currentFont().family();
        QFont f("Liberation Serif");
        f.setPointSizeF(12);
        f.setBold(true);
        f.setItalic(false);
        box->setCurrentFont(f);
        box->accept();
    });
    ASSERT_TRUE(runtime.showFontDialog(dialog()));
    EXPECT_TRUE(view::hostFamilies("MS Sans Serif").contains(startFamily)) << startFamily.toStdString();
    EXPECT_EQ(dialog().fontName(), "Liberation Serif");
    EXPECT_DOUBLE_EQ(dialog().fontSize(), 12.0);
    EXPECT_TRUE(dialog().fontBold());
    EXPECT_FALSE(dialog().fontItalic());
}

}  // namespace
}  // namespace viewtest
