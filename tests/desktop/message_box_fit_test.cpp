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
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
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

namespace desktoptest {
namespace {

// A box is as wide as its title needs in the window manager's title bar:
// the title the user reads above the box is the whole title, as the window
// manager draws it for a window wide enough; a title too long for the
// screen leaves the box no wider than the screen (the title cut).

// The window manager's title bar above the window as the X server shows
// it: for each pixel, how far it stands out from the bar behind it in its
// row (0 for the bar itself).
struct Bar {
    int width = 0;
    int height = 0;
    std::vector<int> contrast;
    QImage shot;  // as grabbed, kept for a failure
    int at(int x, int y) const { return contrast[static_cast<std::size_t>(y * width + x)]; }
    bool inked(int x, int y) const { return at(x, y) > 60; }
};

Bar titleBar(QWidget* w) {
    const QRect frame = frameOnServer(w);
    const QRect client = clientOnServer(w);
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, frame.x(), frame.y(), frame.width(), client.top() - frame.top())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    Bar bar{shot.width(), shot.height(), {}, shot};
    bar.contrast.resize(static_cast<std::size_t>(bar.width * bar.height));
    for (int y = 0; y < bar.height; ++y) {
        std::vector<int> row;
        for (int x = 0; x < bar.width; ++x) row.push_back(qGray(shot.pixel(x, y)));
        std::vector<int> sorted = row;
        std::nth_element(sorted.begin(), sorted.begin() + bar.width / 2, sorted.end());
        const int behind = sorted[static_cast<std::size_t>(bar.width / 2)];
        for (int x = 0; x < bar.width; ++x)
            bar.contrast[static_cast<std::size_t>(y * bar.width + x)] = std::abs(row[x] - behind);
    }
    return bar;
}

// The bar once the window has the keyboard and the window manager has
// drawn it so: something drawn (metacity's is black for a moment), and no
// longer changing. Empty, with `why`, when the window never has it.
std::optional<Bar> drawnBar(QWidget* w, std::string& why,
                            const std::function<bool(const Bar&)>& done = [](const Bar&) { return true; }) {
    // Given the keyboard as the user gives it: a click into it, once the
    // window manager has it.
    if (!waitUntil([&] { return w->isVisible() && managedOnServer(w); }, 20s)) {
        why = "never taken on by the window manager";
        return std::nullopt;
    }
    if (!w->isActiveWindow() && !(why = clickAt(clientOnServer(w).center())).empty()) return std::nullopt;
    if (!waitUntil([&] { return w->isActiveWindow() && activeOnServer(w); }, 10s)) {
        why = "never had the keyboard, clicked";
        return std::nullopt;
    }
    // Drawn as active: the same on looks a tenth of a second apart (a window
    // manager on a busy machine draws the frame of the window it made
    // active a moment after).
    Bar last = titleBar(w);
    Bar now;
    auto since = std::chrono::steady_clock::now();
    const auto drawn = [](const Bar& bar) {
        return std::any_of(bar.contrast.begin(), bar.contrast.end(), [](int c) { return c > 60; });
    };
    if (!waitUntil([&] {
        now = titleBar(w);
        if (std::exchange(last, now).contrast != now.contrast) since = std::chrono::steady_clock::now();
        return std::chrono::steady_clock::now() - since >= 100ms && drawn(now) && done(now);
    }, 5s)) {
        why = drawn(now) ? "its title bar was not drawn as expected, or kept changing" : "no title bar drawn";
        return std::nullopt;
    }
    return now;
}

// How much the letters of `title` (columns first..last of its bar) and
// what the bar shows there with its left edge at dx differ: percent of the
// letter pixels in either with none in the other at most a pixel aside.
// Letters are what stands out by more than a third of the area's strongest
// contrast, so that a title greyed in one bar (fluxbox draws a window that
// lost the keyboard so) and black in the other still match, and a pixel
// aside, as a window manager that centres a title may draw it a fraction of
// a pixel over.
int differs(const Bar& title, int first, int last, const Bar& bar, int dx) {
    const int width = last - first + 1;
    int strongest = 0, strongestThere = 0;
    for (int y = 0; y < title.height; ++y)
        for (int x = 0; x < width; ++x) {
            strongest = std::max(strongest, title.at(first + x, y));
            strongestThere = std::max(strongestThere, bar.at(dx + x, y));
        }
    const auto inTitle = [&](int x, int y) { return x >= 0 && x < width && title.at(first + x, y) * 3 > strongest; };
    const auto there = [&](int x, int y) { return x >= 0 && x < width && bar.at(dx + x, y) * 3 > strongestThere; };
    int letters = 0, differ = 0;
    for (int y = 0; y < title.height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool a = inTitle(x, y), b = there(x, y);
            letters += a || b;
            if (a && !there(x - 1, y) && !there(x, y) && !there(x + 1, y)) ++differ;
            else if (b && !inTitle(x - 1, y) && !inTitle(x, y) && !inTitle(x + 1, y)) ++differ;
        }
    return letters == 0 ? 100 : differ * 100 / letters;
}

struct Title {
    const char* name;
    const char* text;
};

const Title kTitles[] = {
    {"drive_not_ready", "Drive Not Ready"},
    {"batch_utility", "Batch File Creation Utility"},
};

class MessageBoxTitle : public ::testing::TestWithParam<Title> {
protected:
    MessageBoxTitle() { testsupport::testApplication(); }
};

TEST_P(MessageBoxTitle, ShownWhole_1024x768) {
    if (!windowManaged()) GTEST_SKIP() << "nothing draws a title without a window manager";
    const QString title = QString::fromUtf8(GetParam().text);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The title as the window manager draws it above a window of the
    // screen's width: the widest run of columns with ink above it and none
    // above a window with a blank title, its letters a few pixels apart.
    std::optional<Bar> blank;
    int first = 0, last = -1;
    const auto titleIn = [&](const Bar& titled) {
        if (titled.width != blank->width || titled.height != blank->height) return false;
        std::vector<bool> column(static_cast<std::size_t>(titled.width));
        for (int x = 0; x < titled.width; ++x)
            for (int y = 0; y < titled.height; ++y)
                if (titled.inked(x, y) && !blank->inked(x, y)) column[static_cast<std::size_t>(x)] = true;
        first = 0, last = -1;
        for (int x = 0, start = -1, end = -1; x <= titled.width; ++x) {
            const bool inked = x < titled.width && column[static_cast<std::size_t>(x)];
            if (inked && (start < 0 || x - end > 12)) start = x;
            if (inked) end = x;
            if (start >= 0 && end - start > last - first) first = start, last = end;
        }
        return last - first >= 10;
    };
    const auto wide = [&](const QString& shown) {
        auto w = std::make_unique<QDialog>();
        w->setWindowTitle(shown);
        w->setGeometry(area.left() + 20, area.top() + 60, area.width() - 80, 80);
        w->show();
        return w;
    };
    std::string why;
    blank = drawnBar(wide(QString(QChar(0x00a0))).get(), why);
    ASSERT_TRUE(blank) << "a window with a blank title: " << why;
    const std::optional<Bar> titled = drawnBar(wide(title).get(), why, titleIn);
    ASSERT_TRUE(titled) << "a window titled \"" << title.toStdString() << "\": " << why << " ("
                        << windowManagerName() << ")";
    const auto keep = [&](const Bar& bar, const char* what) {
        bar.shot.save(QString(BM_TEST_OUTPUT_DIR) + "/box_title_" + GetParam().name + "_" +
                      QString::fromStdString(windowManagerName()) + "_" + what + ".png");
    };
    const int drawn = last - first + 1;

    view::MessageBoxParts parts = view::makeMessageBox(
        "The device is not ready", forms::mbstyle::okOnly | forms::mbstyle::critical, title.toStdString(), nullptr);
    QMessageBox& box = *parts.box;
    box.setWindowModality(Qt::NonModal);  // looked at, not answered
    box.show();
    ASSERT_TRUE(settledOnTheServer(&box));
    const std::optional<Bar> bar = drawnBar(&box, why);
    ASSERT_TRUE(bar) << "the box: " << why;
    ASSERT_EQ(bar->height, titled->height) << "the box's title bar is not as high as another window's";
    // The title drawn whole somewhere in the box's bar.
    int least = 100;
    for (int dx = 0; dx + drawn <= bar->width; ++dx)
        least = std::min(least, differs(*titled, first, last, *bar, dx));
    const bool whole = least <= 3;
    if (!whole) keep(*titled, "titled"), keep(*bar, "box");
    EXPECT_TRUE(whole) << "the title \"" << title.toStdString() << "\" takes " << drawn << " px in a title bar of "
                       << windowManagerName() << "; the box's frame is " << frameOnServer(&box).width()
                       << " px wide, and its title bar does not show the title whole (" << least
                       << "% of its letters differ where it is most alike)";
}

INSTANTIATE_TEST_SUITE_P(Titles, MessageBoxTitle, ::testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param.name); });

// A title longer than the screen holds: the box is no wider than the
// screen.
TEST(MessageBoxTitleTooLong, KeepsTheBoxOnTheScreen_640x480) {
    testsupport::testApplication();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    view::MessageBoxParts parts = view::makeMessageBox("The device is not ready", forms::mbstyle::okOnly,
                                                       repeated("A title longer than the screen ", 400), nullptr);
    QMessageBox& box = *parts.box;
    box.setWindowModality(Qt::NonModal);
    box.show();
    ASSERT_TRUE(settledOnTheServer(&box));
    EXPECT_LE(frameOnServer(&box).width(), area.width())
        << "the box's frame " << frameOnServer(&box).width() << "x" << frameOnServer(&box).height()
        << " in a work area " << area.width() << "x" << area.height();
}

}  // namespace
}  // namespace desktoptest
