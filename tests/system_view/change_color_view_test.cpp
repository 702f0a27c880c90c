// The colour dialog through the real Qt view, offscreen: a game's buttons
// coloured through the colour dialog and Apply, a picture put behind the
// board through the open dialog and Apply, the board coloured and OK pressed;
// the board is checked pixel by pixel, and screenshots of the dialog and
// the board are left in the build folder.
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <filesystem>

#include "appearance/apply_message.hpp"
#include "appearance/change_color.hpp"
#include "support/picture_files.hpp"
#include "view/form_window.hpp"
#include "view/menus.hpp"
#include "view_support/file_dialog.hpp"
#include "view_system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;

class ColorThroughTheView : public ViewSystemTest {
protected:
    // Types into the colour dialog's HTML box and presses its OK.
    void answerColor(const QString& html) {
        modals.answer<QColorDialog>("the colour dialog", [html](QColorDialog* box) {
            for (QLineEdit* edit : box->findChildren<QLineEdit*>()) {
                if (!edit->text().startsWith('#')) continue;
                edit->selectAll();
                QTest::keyClicks(edit, html);
                QTest::keyClick(edit, Qt::Key_Tab);
            }
            QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
    }
    // Types the file's full name into the open dialog and presses Enter.
    void answerFile(const std::filesystem::path& file) {
        modals.answer<QFileDialog>("the open dialog", [file](QFileDialog* box) {
            const QString path = QString::fromStdString(file.string());
            testsupport::typeFileName(box, path, path);
        });
    }
    void selectTab(forms::Form& f, int tab) {
        QTabBar* bar = widget<QTabBar>(f, "SSTab1");
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        settle();
    }
    // The colour the board shows at a spot of its bare surface inside (or
    // outside) the picture's rectangle.
    static QColor bareSurface(QWidget* client, const QImage& shot, const QRect& picture, bool inside) {
        for (int y = 0; y < client->height(); y += 3)
            for (int x = 0; x < client->width(); x += 3) {
                const QPoint at(x, y);
                if (client->childAt(at) || picture.contains(at) != inside) continue;
                return shot.pixelColor(at);
            }
        ADD_FAILURE() << "no bare surface " << (inside ? "inside" : "outside") << " the picture";
        return {};
    }
    static void save(QWidget* w, const char* name) {
        EXPECT_TRUE(w->grab().save(QString::fromStdString(std::string(BM_TEST_OUTPUT_DIR) + "/" + name)));
    }
};

TEST_F(ColorThroughTheView, ColoredButtonsAndAPictureBehindTheBoard) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGame(1, "Chess", "chess");
    putGame(3, "Maze", "maze");
    const std::filesystem::path sky = home.driveC() / "pics" / "sky.bmp";
    std::filesystem::create_directories(sky.parent_path());
    testsupport::writeBitmapFile(sky, 240, 160, QColor(255, 160, 0));
    start();
    auto& board = form<brindlemoor::Brindlemoor>();
    auto& dialog = form<brindlemoor::BrindlemoorGameButtonChangeColor>();
    auto& reminder = form<brindlemoor::ApplyMessage>();

    // Options, Background Color...: the dialog, and the reminder over it.
    QAction* item = renderer.window(board)->menus()->action("mnuColor");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+C"));
    item->trigger();
    settle();
    ASSERT_TRUE(renderer.window(dialog)->isVisible());
    ASSERT_TRUE(renderer.window(reminder)->isVisible());
    save(renderer.window(reminder), "color_reminder.png");
    click(reminder, "OK");
    EXPECT_FALSE(reminder.isLoaded());
    EXPECT_FALSE(widget<QAbstractButton>(dialog, "Apply")->isEnabled());

    // Maze's buttons in red: the game tab, the name, Change Color, Apply.
    selectTab(dialog, 1);
    QComboBox* list = widget<QComboBox>(dialog, "GameColorResponse");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), "Maze");
    settle();
    save(renderer.window(dialog), "color_dialog.png");
    answerColor("#ff0000");
    click(dialog, "ChangeColor");
    EXPECT_TRUE(widget<QAbstractButton>(dialog, "Apply")->isEnabled());
    click(dialog, "Apply");
    EXPECT_EQ(ReadSetting("Command3", "BackgroundColor"), "255");
    QWidget* maze = renderer.widget(board, "Command", 3);
    const QImage button = maze->grab().toImage();
    EXPECT_EQ(button.pixelColor(4, button.height() / 2), QColor(255, 0, 0));

    // A picture behind the board: the board tab, Add Image..., Apply.
    selectTab(dialog, 0);
    answerFile(sky);
    click(dialog, "AddImage");
    click(dialog, "Apply");
    EXPECT_EQ(ReadSetting("Brindlemoor", "Picture"), "c:\\pics\\sky.bmp");

    // The board in green, left to OK.
    answerColor("#00c000");
    click(dialog, "ChngeColor");
    click(dialog, "OK");
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(ReadSetting("Brindlemoor", "BackgroundColor"), "49152");

    settle();
    QWidget* client = renderer.window(board)->clientArea();
    const QImage shot = client->grab().toImage();
    const QRect picture(0, 0, 240, 160);
    EXPECT_EQ(bareSurface(client, shot, picture, true), QColor(255, 160, 0));
    EXPECT_EQ(bareSurface(client, shot, picture, false), QColor(0, 192, 0));
    save(renderer.window(board), "color_board.png");
}

}  // namespace
}  // namespace systemtest
