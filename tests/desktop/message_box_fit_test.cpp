// A message box never grows beyond the screen, whatever its text: a long
// text is wrapped and cut, its OK button stays on the screen, and the whole
// text is still there to read and copy.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextEdit>

#include <string>

#include "desktop_fixture.hpp"
#include "forms/message_box.hpp"
#include "view/dialogs.hpp"

namespace desktoptest {
namespace {

struct LongText {
    const char* name;
    std::string text;
    bool whole;  // shown as it is, no details needed
};

std::string repeated(const std::string& piece, std::size_t length) {
    std::string s;
    while (s.size() < length) s += piece;
    return s.substr(0, length);
}

std::vector<LongText> texts() {
    return {
        {"short_message", "The game could not be started.", true},
        // The failed-start box of a 32 KB command line: one word.
        {"command_line_32k",
         "The game could not be started:\n" + repeated("c:\\games\\play.exe", 32 * 1024) + "\nNo such file.", false},
        // A long path made of words, and thousands of short lines.
        {"long_batch_path", "The batch file was written to " + repeated("c:\\very long folder name ", 2000), false},
        {"many_lines", repeated("line of a long report\n", 32 * 1024), false},
    };
}

class MessageBoxFit : public ::testing::TestWithParam<LongText> {
protected:
    MessageBoxFit() { testsupport::testApplication(); }
};

TEST_P(MessageBoxFit, StaysOnTheScreenWithTheWholeTextReachable) {
    const LongText& c = GetParam();
    view::MessageBoxParts parts =
        view::makeMessageBox(c.text, forms::mbstyle::okOnly | forms::mbstyle::critical, "Brindlemoor", nullptr);
    QMessageBox& box = *parts.box;
    box.setWindowModality(Qt::NonModal);  // looked at, not answered
    box.show();
    ASSERT_TRUE(waitUntil([&] { return box.isVisible(); }, std::chrono::seconds(5))) << "the box never showed";
    QCoreApplication::processEvents();

    const QRect screen = box.screen()->availableGeometry();
    EXPECT_LE(box.frameGeometry().width(), screen.width()) << box.frameGeometry().width() << " px wide";
    EXPECT_LE(box.frameGeometry().height(), screen.height()) << box.frameGeometry().height() << " px tall";
    ASSERT_EQ(parts.answers.size(), 1u);
    QAbstractButton* ok = parts.answers.begin()->first;
    const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    EXPECT_TRUE(screen.contains(okOnScreen))
        << "the OK button lies off the screen: " << okOnScreen.x() << "," << okOnScreen.y() << " in a box at "
        << box.frameGeometry().x() << "," << box.frameGeometry().y() << " sized " << box.width() << "x"
        << box.height();

    // The whole text: in the box itself, or in its details.
    const QString full = QString::fromStdString(c.text);
    if (c.whole) {
        EXPECT_EQ(box.text(), full);
        EXPECT_TRUE(box.detailedText().isEmpty());
    } else {
        EXPECT_EQ(box.detailedText(), full);
        auto* details = box.findChild<QTextEdit*>();
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->toPlainText(), full);
        // What the box shows is the text's beginning.
        EXPECT_TRUE(full.startsWith(box.text().left(20))) << box.text().left(40).toStdString();
    }
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse) << "the shown text can be copied";
}

INSTANTIATE_TEST_SUITE_P(Texts, MessageBoxFit, ::testing::ValuesIn(texts()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktoptest
