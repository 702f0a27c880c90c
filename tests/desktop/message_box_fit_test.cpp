// A message box never grows beyond the screen, whatever its text, on a real
// desktop: a text too long for the room the box has is cut, its OK button
// stays on the screen, the whole text is there to read and copy in the
// details, and with the details shown the box is still on the screen, even
// one the user had dragged partly off it. A text that only wraps is shown
// whole, with no details.
//
// Each case runs at one screen size, which its name ends in: x_session.sh
// --size-of-case gives it that screen, and a case on another screen fails
// (it would check nothing of its size).
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <functional>
#include <sstream>
#include <string>

#include "desktop_fixture.hpp"
#include "forms/message_box.hpp"
#include "view/dialogs.hpp"

namespace desktoptest {
namespace {

using namespace std::chrono_literals;

std::string repeated(const std::string& piece, std::size_t length) {
    std::string s;
    while (s.size() < length) s += piece;
    return s.substr(0, length);
}

// As many short lines as the box has room for, and `more` besides.
std::string linesOfTheRoom(int more) {
    const int room =
        view::messageTextRoom(nullptr).height() / QFontMetrics(QApplication::font("QMessageBox")).lineSpacing();
    std::string text;
    for (int n = 1; n <= room + more; ++n) text += (n > 1 ? "\n" : "") + std::string("line ") + std::to_string(n);
    return text;
}

struct Message {
    const char* name;
    std::function<std::string()> text;
    int style;
    bool cut;  // too long for the box: cut, and whole in the details
};

const Message kMessages[] = {
    {"short_message", [] { return std::string("The game could not be started."); }, forms::mbstyle::critical, false},
    // The failed-start box of a 32 KB command line: one word.
    {"command_line_32k",
     [] {
    return "The game could not be started:\n" + repeated("c:\\games\\play.exe", 32 * 1024) + "\nNo such file.";
}, forms::mbstyle::exclamation, true},
    // A long path made of words, and thousands of short lines.
    {"long_batch_path",
     [] { return "The batch file was written to " + repeated("c:\\very long folder name ", 20000); },
     forms::mbstyle::information, true},
    {"many_lines", [] { return repeated("line of a long report\n", 32 * 1024); }, forms::mbstyle::critical, true},
    // At the edge of the room: the last line that fits, and one more.
    {"lines_filling_the_room", [] { return linesOfTheRoom(0); }, forms::mbstyle::critical, false},
    {"one_line_over_the_room", [] { return linesOfTheRoom(1); }, forms::mbstyle::critical, true},
    // The board-full message wraps on a small screen; nothing of it is cut.
    {"board_full", [] { return std::string("The maximum number of games have been added, please remove a game"); },
     forms::mbstyle::information | forms::mbstyle::systemModal, false},
};

// Where the box is once shown: as it opens (centred), or dragged by the
// user by its title bar across the bottom edge of the work area, where it
// stays until the box grows (its details shown): the box the program makes
// larger comes back inside.
enum class Place { AsOpened, DraggedAcrossTheBottom };

struct Case {
    Message message;
    QSize screen;
    Place place = Place::AsOpened;
};

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600), QSize(640, 480)}) {
        for (const Message& m : kMessages) all.push_back({m, screen});
        for (const Message& m : {kMessages[0], kMessages[3]})
            all.push_back({m, screen, Place::DraggedAcrossTheBottom});
    }
    return all;
}

std::string geometry(const QRect& r) {
    std::ostringstream out;
    out << r.width() << "x" << r.height() << " at " << r.x() << "," << r.y();
    return out.str();
}

class MessageBoxFit : public ::testing::TestWithParam<Case> {
protected:
    MessageBoxFit() { testsupport::testApplication(); }
};

TEST_P(MessageBoxFit, StaysOnTheScreenWithTheWholeTextReachable) {
    const Case& c = GetParam();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->size() != c.screen)
        FAIL() << "a case for a screen of " << c.screen.width() << "x" << c.screen.height() << " ran on one of "
               << screen->size().width() << "x" << screen->size().height()
               << " (x_session.sh --size-of-case gives a case the screen its name ends in)";
    const std::string text = c.message.text();
    view::MessageBoxParts parts =
        view::makeMessageBox(text, forms::mbstyle::okOnly | c.message.style, "Brindlemoor", nullptr);
    QMessageBox& box = *parts.box;
    box.setWindowModality(Qt::NonModal);  // looked at, not answered
    box.show();
    ASSERT_TRUE(waitUntil([&] { return box.windowHandle() && box.windowHandle()->isExposed(); }, 5s))
        << "the box never came up";
    ASSERT_EQ(parts.answers.size(), 1u);
    QAbstractButton* ok = parts.answers.begin()->first;
    const QRect area = screen->availableGeometry();
    // Inside the work area, the OK button too; checked once the window
    // manager has placed the box.
    const auto onScreen = [&] {
        return area.contains(box.frameGeometry()) && area.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()));
    };
    const auto where = [&] {
        return "the box " + geometry(box.frameGeometry()) + ", OK " +
               geometry(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())) + ", work area " + geometry(area);
    };
    EXPECT_TRUE(waitUntil(onScreen, 5s)) << where();
    if (c.place == Place::DraggedAcrossTheBottom) {
        if (!windowManaged()) GTEST_SKIP() << "a box has no title bar to drag without a window manager";
        if (windowManagerName() == "fluxbox") GTEST_SKIP() << "fluxbox keeps a dragged window inside the work area";
        ASSERT_TRUE(settledOnTheServer(&box));
        const auto grip = titleBarPoint(&box);
        ASSERT_TRUE(grip) << "no title bar: " << where();
        const QRect frame = frameOnServer(&box);
        ASSERT_EQ(dragOnScreen(*grip, *grip + QPoint(0, area.bottom() + 40 - frame.bottom())), "");
        const QRect dropped = clientOnServer(&box);
        ASSERT_FALSE(area.contains(frameOnServer(&box))) << "dropped inside the work area: " << where();
        ASSERT_TRUE(settledOnTheServer(&box));
        EXPECT_EQ(clientOnServer(&box), dropped) << "dragged across the bottom edge, and moved: " << where();
    }

    // The whole text: in the box itself, or in its details.
    const QString full = QString::fromStdString(text);
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse) << "the shown text can be copied";
    QPushButton* details = nullptr;
    for (QPushButton* b : box.findChildren<QPushButton*>())
        if (b != ok && b->isVisible()) details = b;
    if (!c.message.cut) {
        EXPECT_EQ(box.text(), full);
        EXPECT_TRUE(box.detailedText().isEmpty());
        EXPECT_EQ(details, nullptr) << "a button beside OK: " << details->text().toStdString();
        return;
    }
    EXPECT_EQ(box.detailedText(), full);
    // What the box shows is the text's beginning, cut.
    EXPECT_TRUE(full.startsWith(box.text().left(20))) << box.text().left(40).toStdString();
    EXPECT_TRUE(box.text().endsWith(QChar(0x2026))) << box.text().right(40).toStdString();
    ASSERT_NE(details, nullptr) << "no Show Details button";
    QTest::mouseClick(details, Qt::LeftButton);
    auto* edit = box.findChild<QTextEdit*>();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(waitUntil([&] { return edit->isVisible(); }, 5s)) << "the details never showed";
    EXPECT_EQ(edit->toPlainText(), full);
    EXPECT_TRUE(waitUntil(onScreen, 5s)) << "with the details shown: " << where();
    // The text shown was cut to leave the details their room: the two
    // together take no more than the room a box's text has.
    const int room = view::messageTextRoom(nullptr).height();
    EXPECT_LE(label->height() + edit->parentWidget()->height(), room)
        << "the text " << label->height() << " px high and the details " << edit->parentWidget()->height()
        << " px in a room of " << room << " px";
    // Once the program is done with it, it is still inside.
    ASSERT_TRUE(settledOnTheServer(&box));
    EXPECT_TRUE(onScreen()) << "with the details shown, moved off and not put back: " << where();
}

INSTANTIATE_TEST_SUITE_P(Texts, MessageBoxFit, ::testing::ValuesIn(cases()), [](const auto& info) {
    const char* place = info.param.place == Place::DraggedAcrossTheBottom ? "_dragged_across_the_bottom" : "";
    return std::string(info.param.message.name) + place + "_" + std::to_string(info.param.screen.width()) + "x" +
           std::to_string(info.param.screen.height());
});

}  // namespace
}  // namespace desktoptest
