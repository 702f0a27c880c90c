// The board through the real Qt view, offscreen: a store with a few games
// renders as buttons with their captions, pictures, fonts and colours, and
// a screenshot is left in the build folder for a person to look at.
#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>

#include <filesystem>
#include <map>

#include "support/shown_tip.hpp"

#include "view_system_fixture.hpp"
#include "view/form_window.hpp"

namespace systemtest {
namespace {

class BoardView : public ViewSystemTest {};

TEST_F(BoardView, GamesShowWithTheirOwnLook) {
    firstRunDone();
    std::filesystem::create_directories(home.driveC() / "pics");
    std::filesystem::copy_file(std::string(BM_SOURCE_DIR) + "/resources/joystick.png",
                               home.driveC() / "pics" / "maze.png");
    putGame(1, "Maze", "maze");
    brindlemoor::WriteSetting("Command1", "Picture", "c:\\pics\\maze.png");
    putGame(2, "Chess", "chess");
    brindlemoor::WriteSetting("Command2", "FontName", "Times New Roman");
    brindlemoor::WriteSetting("Command2", "FontSize", "12");
    brindlemoor::WriteSetting("Command2", "FontItalic", "True");
    putGame(9, "Race", "race");
    brindlemoor::WriteSetting("Command9", "BackgroundColor", "65535");  // yellow
    brindlemoor::WriteSetting("Brindlemoor", "BackgroundColor", "8388608");  // navy
    startProgram();
    QApplication::processEvents();

    auto& b = board();
    auto* window = renderer.window(b);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    struct Shown {
        int slot;
        const char* caption;
        bool visible;
    };
    for (Shown s : {Shown{1, "Maze", true}, Shown{2, "Chess", true}, Shown{9, "Race", true}, Shown{3, "", false}}) {
        auto* button = dynamic_cast<QAbstractButton*>(renderer.widget(b, "Command", s.slot));
        ASSERT_NE(button, nullptr) << s.slot;
        EXPECT_EQ(button->isVisible(), s.visible) << s.slot;
        if (s.visible) {
            EXPECT_EQ(button->text().toStdString(), s.caption);
        }
    }
    auto* chess = renderer.widget(b, "Command", 2);
    EXPECT_TRUE(chess->font().italic());
    EXPECT_NEAR(chess->font().pointSizeF(), 12.0, 0.01);

    const QString file = QString::fromStdString(std::string(BM_TEST_OUTPUT_DIR) + "/board_screenshot.png");
    EXPECT_TRUE(window->grab().save(file));
}

TEST_F(BoardView, LongNamesAreCutOnTheButtonAndWholeInTheTooltip) {
    firstRunDone();
    const std::string forty = "The Quite Extraordinarily Long Game Name";
    putGame(1, forty, "long");
    putGame(2, "Chess", "chess");
    putGame(9, std::string(40, 'W'), "wide");
    brindlemoor::WriteSetting("Brindlemoor", "BackgroundColor", "8388608");  // navy
    startProgram();
    QApplication::processEvents();

    auto* window = renderer.window(board());
    ASSERT_NE(window, nullptr);
    for (int slot : {1, 9}) {
        auto* button = dynamic_cast<QAbstractButton*>(renderer.widget(board(), "Command", slot));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().size(), 40) << "the caption itself stays whole";
        EXPECT_EQ(testsupport::shownTip(button->toolTip()), button->text());
    }
    const QString file = QString::fromStdString(std::string(BM_TEST_OUTPUT_DIR) + "/board_long_captions.png");
    EXPECT_TRUE(window->grab().save(file));
}

// What the board's window holds at the moment it is shown.
class ShowWatch : public QObject {
public:
    ShowWatch(view::Renderer& renderer, forms::Form& board) : renderer_(renderer), board_(board) {
        qApp->installEventFilter(this);
    }
    ~ShowWatch() override { qApp->removeEventFilter(this); }

    int shows = 0;
    int buttons = 0;                    // game buttons that exist
    std::map<int, QString> captions;    // of the buttons not hidden

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || o != renderer_.window(board_)) return false;
        ++shows;
        buttons = 0;
        captions.clear();
        for (int n = 1; n <= 63; ++n) {
            auto* b = dynamic_cast<QAbstractButton*>(renderer_.widget(board_, "Command", n));
            if (!b) continue;
            ++buttons;
            if (!b->isHidden()) captions[n] = b->text();
        }
        return false;
    }

private:
    view::Renderer& renderer_;
    forms::Form& board_;
};

// The board built again after a game appears whole: when its window is
// shown, every button exists and shows what the store holds now, and the
// window is where it was.
TEST_F(BoardView, ARebuiltBoardIsWholeWhenItIsShown) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    const std::filesystem::path played = script("maze");
    putGame(1, "Maze", "c:\\games\\maze.sh");
    start();
    const QRect place = renderer.window(board())->geometry();
    putGame(5, "Chess");  // while the board is up: the next build shows it

    ShowWatch watch(renderer, board());
    click(board(), "Command", 1);
    ASSERT_TRUE(std::filesystem::exists(played));
    EXPECT_EQ(watch.shows, 1);
    EXPECT_EQ(watch.buttons, 63);
    const std::map<int, QString> games = {{1, "Maze"}, {5, "Chess"}};
    EXPECT_EQ(watch.captions, games);
    EXPECT_EQ(renderer.window(board())->geometry(), place);
}

}  // namespace
}  // namespace systemtest
