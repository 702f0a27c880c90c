// The whole road of a game through the real Qt view, offscreen: added by
// name and command line, played from its button, and removed again, every
// step a gesture on the windows' own widgets.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/game_commands.hpp"
#include "games/add_game.hpp"
#include "games/add_game_confirm.hpp"
#include "games/input_location.hpp"
#include "games/remove_game.hpp"
#include "games/remove_game_confirm.hpp"
#include "platform/pictures.hpp"
#include "system_fixture.hpp"
#include "view/form_window.hpp"
#include "view/qt_runtime.hpp"
#include "view/renderer.hpp"

namespace systemtest {
namespace {

namespace fs = std::filesystem;
using brindlemoor::form;

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "games_view_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own clean-up at exit must not outlive it.
    new QApplication(argc, argv);
    platform::initResources();
}

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

class GamesThroughTheView : public SystemTest {
protected:
    ~GamesThroughTheView() override { brindlemoor::resetForms(); }

    // The program starts as it always does, its splash wait on the scripted
    // runtime's clock; from then on the real Qt runtime runs it.
    void start() {
        startProgram();
        settle();
        runtime.emplace(renderer, "/bin/false");
    }

    template <class W>
    W* widget(forms::Form& f, const std::string& name, int index = -1) {
        QWidget* w = renderer.widget(f, name, index);
        if (auto* exact = dynamic_cast<W*>(w)) return exact;
        return w ? w->findChild<W*>() : nullptr;
    }
    void type(forms::Form& f, const std::string& name, const std::string& text) {
        QLineEdit* edit = widget<QLineEdit>(f, name);
        ASSERT_NE(edit, nullptr) << name;
        for (QChar ch : QString::fromStdString(text)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
        }
        settle();
    }
    void click(forms::Form& f, const std::string& name, int index = -1) {
        QAbstractButton* button = widget<QAbstractButton>(f, name, index);
        ASSERT_NE(button, nullptr) << f.name() << "." << name;
        ASSERT_TRUE(button->isVisible()) << f.name() << "." << name;
        button->click();
        settle();
    }

    struct App {
        App() { ensureApplication(); }
    } app;  // before the renderer, which needs it
    view::Renderer renderer;
    std::optional<view::QtRuntime> runtime;
};

TEST_F(GamesThroughTheView, AddPlayAndRemoveAGame) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    const fs::path played = home.root() / "played";
    const fs::path script = home.driveC() / "games" / "maze.sh";
    fs::create_directories(script.parent_path());
    std::ofstream(script) << "#!/bin/sh\necho played > '" << played.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);

    start();
    auto& board = form<brindlemoor::Brindlemoor>();
    ASSERT_TRUE(renderer.window(board)->isVisible());

    // New Game, as the menu will run it.
    forms::dispatch([] {
        brindlemoor::BeginAddGame();
        form<brindlemoor::AddGame>().load();
    });
    settle();
    type(form<brindlemoor::AddGame>(), "GameResponse", "Maze");
    click(form<brindlemoor::AddGame>(), "OK");
    EXPECT_EQ(widget<QAbstractButton>(board, "Command", 1)->text(), "Maze");

    type(form<brindlemoor::Input_Location>(), "GameLocation", "c:\\games\\maze.sh");
    click(form<brindlemoor::Input_Location>(), "OK");
    QLabel* added = widget<QLabel>(form<brindlemoor::AddGameConfirm>(), "AddedGame");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text(), "Maze");
    click(form<brindlemoor::AddGameConfirm>(), "OK");
    click(form<brindlemoor::ExecutingGamesConfirm>(), "cmdOK");
    EXPECT_FALSE(form<brindlemoor::ExecutingGamesConfirm>().isLoaded());

    // Played from its button: the board comes back once the game has ended.
    click(board, "Command", 1);
    EXPECT_TRUE(fs::exists(played));
    ASSERT_NE(renderer.window(board), nullptr);
    EXPECT_TRUE(renderer.window(board)->isVisible());
    EXPECT_EQ(widget<QAbstractButton>(board, "Command", 1)->text(), "Maze");

    // Removed again.
    forms::dispatch([] {
        brindlemoor::BeginRemoveGame();
        form<brindlemoor::Remove_Game>().load();
    });
    settle();
    QComboBox* list = widget<QComboBox>(form<brindlemoor::Remove_Game>(), "Response");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), "Maze");
    click(form<brindlemoor::Remove_Game>(), "OK");
    EXPECT_EQ(widget<QLabel>(form<brindlemoor::RemoveGameConfirm>(), "RemovedGame")->text(), "Maze");
    click(form<brindlemoor::RemoveGameConfirm>(), "OK");
    EXPECT_TRUE(renderer.window(board)->isVisible());
    EXPECT_FALSE(widget<QAbstractButton>(board, "Command", 1)->isVisible());
    EXPECT_EQ(brindlemoor::ReadSetting("Command1", "Caption", ""), "Command1");
}

}  // namespace
}  // namespace systemtest
