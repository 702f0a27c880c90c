// The board on a real desktop (X server and window manager, or none): every
// way it comes back leaves it maximised, and it stays so, laid out for its
// size from the first paint (a panel may have come or gone meanwhile); its
// toolbar is not laid out again on the way; a board the user restored comes
// back from the tray restored; the shell-mode exit question is painted
// before the launcher stops handling events for a game.
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <functional>
#include <string>

#include "appearance/apply_message.hpp"
#include "appearance/change_color.hpp"
#include "desktop_fixture.hpp"
#include "games/game_commands.hpp"
#include "games/remove_game.hpp"
#include "games/remove_game_confirm.hpp"
#include "paths/change_path_filename.hpp"
#include "paths/change_path_filename_confirm.hpp"
#include "store/shell_mode.hpp"
#include "tray/shell_mode_windows.hpp"
#include "view/bar_views.hpp"
#include "view/form_window.hpp"
#include "view/menus.hpp"
#include "view_support/game_wait_runtime.hpp"

namespace desktoptest {
namespace {

using namespace std::chrono_literals;
using brindlemoor::form;

// How long the board is watched once it is back: the window manager's late
// news (a restored size) came up to about 2 s after the board.
constexpr auto kStable = 3s;

class BoardOnTheDesktop : public DesktopTest {
protected:
    void typeInto(QLineEdit* edit, const std::string& text) {
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }

public:
    int gamesLeft = 0;
    void playGame() { click(board(), "Command", 1); }

    void removeGame() {
        forms::dispatch([] {
            brindlemoor::BeginRemoveGame();
            form<brindlemoor::Remove_Game>().load();
        });
        auto* list = renderer.widget(form<brindlemoor::Remove_Game>(), "Response")->findChild<QLineEdit*>();
        typeInto(list, "Game " + std::to_string(gamesLeft--));
        click(form<brindlemoor::Remove_Game>(), "OK");
        click(form<brindlemoor::RemoveGameConfirm>(), "OK");
    }

    void changePath() {
        auto& dialog = form<brindlemoor::ChangePathFilename>();
        forms::dispatch([&] { dialog.load(); });
        typeInto(renderer.widget(dialog, "GameName")->findChild<QLineEdit*>(), "Game 1");
        typeInto(dynamic_cast<QLineEdit*>(renderer.widget(dialog, "PathFilename")), "c:\\games\\play.sh");
        click(dialog, "OK");
        click(form<brindlemoor::ChangePathFilenameConfirm>(), "OK");
    }

    void changeColour() {
        auto& dialog = form<brindlemoor::BrindlemoorGameButtonChangeColor>();
        QAction* item = renderer.window(board())->menus()->action("mnuColor");
        ASSERT_NE(item, nullptr);
        item->trigger();  // Options, Background Color...
        click(form<brindlemoor::ApplyMessage>(), "OK");
        auto* tabs = dynamic_cast<QTabBar*>(renderer.widget(dialog, "SSTab1"));
        if (!tabs) tabs = renderer.widget(dialog, "SSTab1")->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        auto* list = renderer.widget(dialog, "GameColorResponse")->findChild<QLineEdit*>();
        typeInto(list, "Game 1");
        modals.answer<QColorDialog>("the colour dialog", [](QColorDialog* box) {
            box->setCurrentColor(QColor(255, 0, 0));
            QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        click(dialog, "ChangeColor");
        click(dialog, "OK");
    }

    // The tray icon's click hides the board; the next one shows it again.
    void toggleTray() {
        forms::gesture::trayActivate(tray(), "qorSysTray1");
        ASSERT_FALSE(board().isShown());
        forms::gesture::trayActivate(tray(), "qorSysTray1");
    }

    // While the board is hidden in the tray, a panel appears along the
    // screen's bottom (or goes, the next time): the work area changes.
    void panelWhileInTray() {
        const QMargins frame = look().frame;
        forms::gesture::trayActivate(tray(), "qorSysTray1");
        ASSERT_FALSE(board().isShown());
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect before = screen->availableGeometry();
        panelShown_ = !panelShown_;
        setPanel(panelShown_ ? 60 : 0);
        if (windowManaged()) {
            ASSERT_TRUE(waitUntil([&] { return screen->availableGeometry() != before; }, 5s))
                << "the window manager did not take the panel out of the work area";
            // fluxbox changes the work area in steps: until it has settled.
            for (int step = 0; step < 10; ++step) {
                const QRect now = screen->availableGeometry();
                if (!waitUntil([&] { return screen->availableGeometry() != now; }, 500ms)) break;
            }
        }
        const QRect area = screen->availableGeometry();
        boardWatch.keep(area.size().shrunkBy(frame));
        forms::gesture::trayActivate(tray(), "qorSysTray1");
    }

private:
    bool panelShown_ = false;
};

struct Way {
    const char* name;
    void (BoardOnTheDesktop::*act)();
};

const Way kWays[] = {
    {"game", &BoardOnTheDesktop::playGame},          {"removal", &BoardOnTheDesktop::removeGame},
    {"path_change", &BoardOnTheDesktop::changePath}, {"colour_change", &BoardOnTheDesktop::changeColour},
    {"tray_toggle", &BoardOnTheDesktop::toggleTray}, {"panel_change", &BoardOnTheDesktop::panelWhileInTray},
};

class BoardComesBackMaximised : public BoardOnTheDesktop,
                                public ::testing::WithParamInterface<std::tuple<Way, int>> {};

TEST_P(BoardComesBackMaximised, AndStaysSo) {
    const auto [way, games] = GetParam();
    // fluxbox takes a dock into its slit and changes the work area in
    // steps, the last after the board is back: it re-fits the board then.
    if (way.act == &BoardOnTheDesktop::panelWhileInTray && windowManagerName() == "fluxbox")
        GTEST_SKIP() << "fluxbox re-fits a maximised window after a work area change in steps";
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGames(games);
    gamesLeft = games;
    start();
    // Twice: the first return may find the window manager's state fresh.
    for (int round = 1; round <= 2; ++round) {
        (this->*way.act)();
        if (HasFatalFailure()) return;
        expectMaximisedAndStable(std::string(way.name) + " " + std::to_string(round), kStable);
        if (HasFatalFailure() || (way.act == &BoardOnTheDesktop::removeGame && games == 1)) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, BoardComesBackMaximised,
                         ::testing::Combine(::testing::ValuesIn(kWays), ::testing::Values(1, 6, 63)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "_games";
                         });

// Counts what makes a widget lay itself out again.
class LayoutCounter : public QObject {
public:
    explicit LayoutCounter(QWidget* w) : watched_(w) { w->installEventFilter(this); }
    ~LayoutCounter() override {
        if (watched_) watched_->removeEventFilter(this);
    }
    int resizes = 0;
    int layoutRequests = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == watched_) {
            if (e->type() == QEvent::Resize) ++resizes;
            if (e->type() == QEvent::LayoutRequest) ++layoutRequests;
        }
        return false;
    }

private:
    QPointer<QWidget> watched_;
};

class ToolbarDuringALaunch : public BoardOnTheDesktop, public ::testing::WithParamInterface<int> {};

TEST_P(ToolbarDuringALaunch, IsNotLaidOutAgain) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGames(GetParam());
    start();
    // The board as the user has it, settled, before the launch.
    expectMaximisedAndStable("start-up", 1s);
    auto* bar = dynamic_cast<view::ToolbarView*>(renderer.window(board())->view("Toolbar1"));
    ASSERT_NE(bar, nullptr);
    LayoutCounter counter(bar->toolBar());
    for (int launch = 1; launch <= 3; ++launch) {
        playGame();
        expectMaximisedAndStable("launch " + std::to_string(launch), 1s);
    }
    EXPECT_EQ(counter.resizes, 0) << "the toolbar was resized during the launches";
    EXPECT_EQ(counter.layoutRequests, 0) << "the toolbar was laid out again during the launches";
}

INSTANTIATE_TEST_SUITE_P(Boards, ToolbarDuringALaunch, ::testing::Values(1, 63),
                         [](const auto& info) { return std::to_string(info.param) + "_games"; });

// A dialog open over the board stays above it when the user clicks the
// board: the window manager raises what is clicked, unless it keeps the
// dialog above it.
TEST_F(BoardOnTheDesktop, AClickOnTheBoardLeavesAnOpenDialogAboveIt) {
    if (!windowManaged()) GTEST_SKIP() << "stacking is the window manager's";
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGames(6);
    start();
    forms::dispatch([] {
        brindlemoor::BeginRemoveGame();
        form<brindlemoor::Remove_Game>().load();
    });
    QWidget* dialog = renderer.window(form<brindlemoor::Remove_Game>());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitUntil([&] { return dialog->isActiveWindow() && stackingPlace(dialog) >= 0; }, 5s))
        << "the Remove Game dialog never came up active";
    ASSERT_GT(stackingPlace(dialog), stackingPlace(boardWindow()));

    // The board's bare surface, clear of the dialog and the buttons.
    QWidget* board = boardWindow();
    const QPoint spot = board->mapToGlobal(QPoint(board->width() - 40, board->height() / 2));
    ASSERT_FALSE(dialog->frameGeometry().contains(spot));
    clickOnScreen(spot);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return board->isActiveWindow(); }, 5s)) << "the click did not reach the board";
    // The window manager restacks as it activates: watched for a moment
    // after, the board never goes over the dialog.
    const bool buried = waitUntil([&] { return stackingPlace(dialog) < stackingPlace(board); }, 500ms);
    EXPECT_FALSE(buried) << "the board was raised over the open dialog";
    EXPECT_TRUE(dialog->isVisible());
}

// The user restores the board through the window manager: the form says
// so, and the board comes back from the tray as the user left it, restored,
// however often; a new load of the board (after a game) starts maximised.
TEST_F(BoardOnTheDesktop, RestoredByTheUserComesBackRestoredFromTheTray) {
    if (!windowManaged()) GTEST_SKIP() << "only a window manager restores a window";
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGames(6);
    start();
    QWidget* w = boardWindow();
    askWindowManager(w, false);
    const auto restored = [&] {
        const BoardLook l = look();
        return boardWindow() && !l.maximisedState && !(boardWindow()->windowState() & Qt::WindowMaximized) &&
               board().windowState() == forms::WindowState::Normal && l.client == boardWindow()->size();
    };
    ASSERT_TRUE(waitUntil(restored, 5s)) << "the window manager did not restore the board: " << look().describe();
    const QSize size = boardWindow()->size();
    boardWatch.keep(size);
    for (int round = 1; round <= 2; ++round) {
        toggleTray();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitUntil([&] { return boardWindow() && boardWindow()->windowHandle()->isExposed(); }, 5s))
            << "round " << round << ": the board did not come back";
        EXPECT_FALSE(waitUntil([&] { return !restored() || boardWindow()->size() != size; }, 1500ms))
            << "round " << round << ": the board did not stay restored: " << look().describe();
        for (const std::string& fault : boardWatch.faults) ADD_FAILURE() << "round " << round << ": " << fault;
        boardWatch.faults.clear();
    }
    playGame();
    ASSERT_TRUE(waitUntil([&] { return boardWindow() && look().maximised(); }, 10s))
        << "after a game the board did not start maximised: " << look().describe();
}

// The share of pixels where the window system's copy of the window matches
// what the window draws.
double painted(QWidget* w) {
    const QImage drawn = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size() || drawn.isNull()) return 0;
    long same = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) same += drawn.pixel(x, y) == shown.pixel(x, y);
    return static_cast<double>(same) / (static_cast<double>(drawn.width()) * drawn.height());
}

class ExitQuestion : public BoardOnTheDesktop {};

TEST_F(ExitQuestion, IsPaintedBeforeTheLauncherWaitsForTheGame) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    brindlemoor::WriteRebootMode(brindlemoor::kShellMode);
    brindlemoor::WriteSetting("BrindlemoorShellConfirm", "ShowWindow", "0");  // no welcome in the way
    putGames(3);
    runtime.emplace(renderer, "/bin/false");
    start();
    // Several launches: the empty frame came in about one run in five.
    for (int launch = 1; launch <= 4; ++launch) {
        auto& question = form<brindlemoor::BrindlemoorShellModeExit>();
        testsupport::GameWaitRuntime looking(renderer, "/bin/false");
        double share = -1;
        bool shown = false;
        looking.atGameWait = [&] {  // looks at the screen as the wait begins
            QWidget* w = renderer.window(question);
            shown = w && w->isVisible();
            if (shown) share = painted(w);
            if (shown && launch == 1)
                w->screen()->grabWindow(w->winId()).save(QString(BM_TEST_OUTPUT_DIR) + "/desktop_exit_question.png");
        };
        playGame();
        ASSERT_TRUE(shown) << "launch " << launch << ": the exit question was not on screen at the wait";
        EXPECT_GE(share, 0.98) << "launch " << launch << ": the exit question was not painted at the wait";
        // No: back to the board, ready for the next launch.
        click(question, "cmdNo");
        expectMaximisedAndStable("the exit question's No", 500ms);
    }
}

}  // namespace
}  // namespace desktoptest
