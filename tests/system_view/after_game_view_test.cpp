// The board after a game, through the real Qt view, offscreen: the focus is
// where a new build puts it by the tab order, and what the user gave the
// launcher's windows while the game ran is dropped, not acted on late.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/about_box.hpp"
#include "view/form_window.hpp"
#include "view_system_fixture.hpp"
#include "view_support/game_wait_runtime.hpp"

namespace systemtest {
namespace {

namespace fs = std::filesystem;
using brindlemoor::form;

class AfterAGame : public ViewSystemTest {
protected:
    // Games in slots 1 to 3, each noting its slot in a log when it runs.
    void startWithGames() {
        firstRunDone();
        brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
        const fs::path game = home.driveC() / "games" / "play.sh";
        fs::create_directories(game.parent_path());
        std::ofstream(game) << "#!/bin/sh\necho \"$1\" >> '" << log().string() << "'\n";
        fs::permissions(game, fs::perms::owner_all);
        for (int slot = 1; slot <= 3; ++slot)
            putGame(slot, "Game " + std::to_string(slot), "c:\\games\\play.sh " + std::to_string(slot));
        start();
    }
    fs::path log() const { return home.root() / "played.log"; }
    std::vector<std::string> played() const {
        std::vector<std::string> lines;
        std::ifstream in(log());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    QAbstractButton* button(int slot) { return widget<QAbstractButton>(board(), "Command", slot); }
};

struct Launch {
    const char* how;
    int slot;
    bool byKey;  // Enter on the focused button, else a click
};

class FocusAfterAGame : public AfterAGame, public ::testing::WithParamInterface<Launch> {};

TEST_P(FocusAfterAGame, GoesWhereTheTabOrderPutsIt) {
    const Launch launch = GetParam();
    startWithGames();
    ASSERT_NE(button(launch.slot), nullptr);
    if (launch.byKey) {
        button(launch.slot)->setFocus(Qt::TabFocusReason);
        settle();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(QApplication::focusWidget(), &enter);
        settle();
    } else {
        click(board(), "Command", launch.slot);
    }
    EXPECT_EQ(played(), std::vector<std::string>{std::to_string(launch.slot)});
    ASSERT_NE(renderer.window(board()), nullptr);
    EXPECT_TRUE(renderer.window(board())->isVisible());
    // Command2 comes first in the tab order, whichever game was played: it
    // takes the keys once the window manager hands the board the keyboard.
    EXPECT_EQ(renderer.window(board())->focusWidget(), button(2));
}

INSTANTIATE_TEST_SUITE_P(Launches, FocusAfterAGame,
                         ::testing::Values(Launch{"first_by_click", 1, false}, Launch{"third_by_click", 3, false},
                                           Launch{"third_by_key", 3, true}),
                         [](const auto& info) { return std::string(info.param.how); });

// Input given to a dialog left open during the game.
struct Given {
    const char* what;
    std::function<void(QWidget* target)> give;
};

void post(QWidget* target, QEvent* e) { QCoreApplication::postEvent(target, e); }

void key(QWidget* target, Qt::Key k, const char* text) {
    post(target, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, text));
    post(target, new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier, text));
}

void mouseClick(QWidget* target) {
    const QPointF at = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(at);
    post(target,
         new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    post(target,
         new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

class InputDuringAGame : public AfterAGame, public ::testing::WithParamInterface<Given> {};

TEST_P(InputDuringAGame, IsNotActedOnWhenTheBoardComesBack) {
    startWithGames();
    forms::dispatch([] { form<brindlemoor::About_Box>().load(); });
    settle();
    auto* ok = widget<QAbstractButton>(form<brindlemoor::About_Box>(), "OK");
    ASSERT_NE(ok, nullptr);

    testsupport::GameWaitRuntime user(renderer, "/bin/false");
    bool timerFired = false;
    // The user's hand while the launcher waits for a game: what it posts
    // reaches the windows as the window system's queued input would, once
    // the wait is over.
    user.atGameWait = [&] {
        GetParam().give(ok);
        QTimer::singleShot(0, [&] { timerFired = true; });
    };
    click(board(), "Command", 1);

    EXPECT_EQ(played(), std::vector<std::string>{"1"});
    EXPECT_TRUE(form<brindlemoor::About_Box>().isLoaded()) << "the about box's OK was not pressed";
    ASSERT_NE(renderer.window(form<brindlemoor::About_Box>()), nullptr);
    EXPECT_TRUE(renderer.window(form<brindlemoor::About_Box>())->isVisible());
    EXPECT_TRUE(renderer.window(board())->isVisible());
    EXPECT_TRUE(timerFired) << "timers go on as before";
}

INSTANTIATE_TEST_SUITE_P(Inputs, InputDuringAGame,
                         ::testing::Values(Given{"enter", [](QWidget* w) { key(w, Qt::Key_Return, "\r"); }},
                                           Given{"space", [](QWidget* w) { key(w, Qt::Key_Space, " "); }},
                                           Given{"click", [](QWidget* w) { mouseClick(w); }}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace systemtest
