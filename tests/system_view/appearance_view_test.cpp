// Pictures and fonts through the real Qt view, offscreen: a game's button
// is given an icon from the open-file dialog and another font from the font
// dialog, both reached from the Options menu; a new start of the board
// shows the same. A screenshot is left in the build folder's output folder.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include <filesystem>

#include "appearance/change_font.hpp"
#include "appearance/load_picture.hpp"
#include "support/picture_files.hpp"
#include "ui/board.hpp"
#include "view/form_window.hpp"
#include "view/graphical_button.hpp"
#include "view_support/file_dialog.hpp"
#include "view_support/font_dialog.hpp"
#include "view_system_fixture.hpp"

namespace systemtest {
namespace {

namespace fs = std::filesystem;
using brindlemoor::form;

class AppearanceThroughTheView : public ViewSystemTest {
protected:
    // Chooses an item of the board's menu bar as a click on it would.
    void chooseMenuItem(const QString& text) {
        QMenuBar* bar = renderer.window(board())->menuBar();
        ASSERT_NE(bar, nullptr);
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (action->text() == text) {
                ASSERT_TRUE(action->isEnabled()) << text.toStdString();
                action->trigger();
                settle();
                return;
            }
        }
        FAIL() << "no menu item " << text.toStdString();
    }
    view::GraphicalButton* gameButton(int slot) { return widget<view::GraphicalButton>(board(), "Command", slot); }
};

TEST_F(AppearanceThroughTheView, AButtonGivenAnIconAndAFontKeepsThemOnTheNextStart) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGame(1, "Maze", "c:\\games\\maze.exe");
    putGame(2, "Chess", "c:\\games\\chess.exe");
    fs::create_directories(home.driveC() / "pics");
    testsupport::writeIconFile(home.driveC() / "pics" / "MAZE.ICO",
                               {{16, Qt::green}, {32, Qt::red}, {256, Qt::yellow}});
    start();
    ASSERT_TRUE(renderer.window(board())->isVisible());

    // Options > Load Picture: the list opens on the first game; OK asks for
    // the file, typed in the picture folder.
    chooseMenuItem("&Load Picture...");
    ASSERT_TRUE(form<brindlemoor::Load_Picture>().isShown());
    EXPECT_EQ(widget<QComboBox>(form<brindlemoor::Load_Picture>(), "GamePictureResponse")->currentText(), "Maze");
    modals.answer<QFileDialog>("the open dialog", [this](QFileDialog* box) {
        const QString folder = QString::fromStdString((home.driveC() / "pics").string());
        box->setDirectory(folder);
        testsupport::typeFileName(box, "MAZE.ICO", folder + "/MAZE.ICO");
    });
    click(form<brindlemoor::Load_Picture>(), "OK");
    EXPECT_FALSE(form<brindlemoor::Load_Picture>().isLoaded());
    EXPECT_EQ(brindlemoor::ReadSetting("Command1", "Picture", ""), "c:\\pics\\MAZE.ICO");
    // Above the board's 8-point caption the 32-pixel image fits.
    EXPECT_EQ(gameButton(1)->picture().size(), QSize(32, 32));
    EXPECT_EQ(gameButton(1)->picture().toImage().pixelColor(16, 16), QColor(Qt::red));

    // Options > Font: the font dialog answers a serif face, italic, 12 points.
    chooseMenuItem("&Font...");
    ASSERT_TRUE(form<brindlemoor::Change_Font>().isShown());
    modals.answer<QFontDialog>("the font dialog", [](QFontDialog* box) {
        QFont f("DejaVu Serif");
        f.setPointSizeF(12);
        f.setItalic(true);
        box->setCurrentFont(f);
        box->accept();
    });
    click(form<brindlemoor::Change_Font>(), "OK");
    EXPECT_FALSE(form<brindlemoor::Change_Font>().isLoaded());

    const auto expectLooks = [this](const char* when) {
        SCOPED_TRACE(when);
        view::GraphicalButton* maze = gameButton(1);
        ASSERT_NE(maze, nullptr);
        // Above a caption of 12 points the icon's 16-pixel image is the one that fits.
        EXPECT_EQ(maze->picture().size(), QSize(16, 16));
        EXPECT_EQ(maze->picture().toImage().pixelColor(8, 8), QColor(Qt::green));
        EXPECT_EQ(maze->font().family(), "DejaVu Serif");
        EXPECT_TRUE(maze->font().italic());
        EXPECT_NEAR(maze->font().pointSizeF(), 12.0, 0.01);
        // The other game keeps the program's icon and its font.
        EXPECT_FALSE(gameButton(2)->font().italic());
        EXPECT_EQ(gameButton(2)->picture().size(), QSize(32, 32));
    };
    expectLooks("at once");

    forms::dispatch([] { brindlemoor::RebuildBoard(); });
    settle();
    expectLooks("after the board is built again");

    const fs::path output = fs::path(BM_TEST_OUTPUT_DIR);
    EXPECT_TRUE(renderer.window(board())->grab().save(
        QString::fromStdString((output / "button_icon_and_font.png").string())));
}

// A point size typed into the font dialog reaches the store and the button
// as typed; one the dialog cannot take is refused there, and a cancel after
// it leaves the game's font as it was.
struct TypedSize {
    const char* name;
    QString typed;
    const char* stored;  // nullptr: refused
};

class FontSizeThroughTheView : public AppearanceThroughTheView, public ::testing::WithParamInterface<TypedSize> {};

TEST_P(FontSizeThroughTheView, IsStoredAsTypedOrRefusedInTheDialog) {
    const TypedSize& c = GetParam();
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGame(1, "Maze", "c:\\games\\maze.exe");
    brindlemoor::WriteSetting("Command1", "FontSize", "12");
    start();
    chooseMenuItem("&Font...");
    modals.answer<QFontDialog>("the font dialog", [&](QFontDialog* box) {
        testsupport::typeFontSize(box, c.typed);
        if (!c.stored) {
            modals.answer<QMessageBox>("the refusal of the size",
                                       [](QMessageBox* said) { QTest::keyClick(said, Qt::Key_Return); });
        }
        QTest::keyClick(testsupport::fontSizeBox(box), Qt::Key_Return);
        if (!c.stored) QTest::keyClick(box, Qt::Key_Escape);
    });
    click(form<brindlemoor::Change_Font>(), "OK");
    EXPECT_FALSE(form<brindlemoor::Change_Font>().isLoaded());
    EXPECT_EQ(brindlemoor::ReadSetting("Command1", "FontSize", ""), c.stored ? c.stored : "12");
    // Only the size was changed: the stored face stays, though the host
    // shows another in its place.
    EXPECT_EQ(brindlemoor::ReadSetting("Command1", "FontName", ""), "MS Sans Serif");
    EXPECT_NEAR(gameButton(1)->font().pointSizeF(), c.stored ? c.typed.toDouble() : 12.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FontSizeThroughTheView,
                         ::testing::Values(TypedSize{"Fraction", "9.75", "9.75"}, TypedSize{"Whole", "8", "8"},
                                           TypedSize{"Zero", "0", nullptr}, TypedSize{"TooLarge", "9999", nullptr},
                                           TypedSize{"BelowOnePoint", "0.5", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace systemtest
