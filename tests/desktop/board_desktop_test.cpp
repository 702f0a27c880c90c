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
#include <QStatusBar>
#include <QResizeEvent>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "appearance/apply_message.hpp"
#include "appearance/change_color.hpp"
#include "batchtool/batch_file_creation_utility.hpp"
#include "desktop_fixture.hpp"
#include "games/game_commands.hpp"
#include "games/remove_game.hpp"
#include "games/remove_game_confirm.hpp"
#include "paths/change_path_filename.hpp"
#include "paths/change_path_filename_confirm.hpp"
#include "store/game_slot.hpp"
#include "store/shell_mode.hpp"
#include "tray/shell_mode_windows.hpp"
#include "ui/board_commands.hpp"
#include "view/bar_views.hpp"
#include "view/form_window.hpp"
#include "view/host_look.hpp"
#include "view/menus.hpp"
#include "view/window_manager.hpp"
#include "view_support/game_wait_runtime.hpp"

namespace desktoptest {
namespace {

using namespace std::chrono_literals;
using brindlemoor::form;

// How long the board is watched once it is back and the program has settled
// it: the window manager's late news (a restored size) came up to about 2 s
// after the board, and the program settles it a second or more after it.
constexpr auto kStable = 1500ms;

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

    // Each up to the window it opens, on the screen.
    void openGameRemoved() {
        forms::dispatch([] {
            brindlemoor::BeginRemoveGame();
            form<brindlemoor::Remove_Game>().load();
        });
        auto* list = renderer.widget(form<brindlemoor::Remove_Game>(), "Response")->findChild<QLineEdit*>();
        typeInto(list, "Game " + std::to_string(gamesLeft--));
        click(form<brindlemoor::Remove_Game>(), "OK");
    }
    void openChangePath() {
        forms::dispatch([] { form<brindlemoor::ChangePathFilename>().load(); });
    }
    void openPathChanged() {
        auto& dialog = form<brindlemoor::ChangePathFilename>();
        openChangePath();
        typeInto(renderer.widget(dialog, "GameName")->findChild<QLineEdit*>(), "Game 1");
        typeInto(dynamic_cast<QLineEdit*>(renderer.widget(dialog, "PathFilename")), "c:\\games\\play.sh");
        click(dialog, "OK");
    }
    void openApplyChanges() {
        QAction* item = renderer.window(board())->menus()->action("mnuColor");
        ASSERT_NE(item, nullptr);
        item->trigger();  // Options, Background Color...
    }
    void openBatchUtility() {
        forms::dispatch([] { brindlemoor::commands::BatchFileCreationUtility.run(); });
    }
    // The user restores the board through the window manager.
    void restoreBoard() { askWindowManager(boardWindow(), false); }

    void removeGame() {
        openGameRemoved();
        click(form<brindlemoor::RemoveGameConfirm>(), "OK");
    }

    void changePath() {
        openPathChanged();
        click(form<brindlemoor::ChangePathFilenameConfirm>(), "OK");
    }

    void changeColor() {
        auto& dialog = form<brindlemoor::BrindlemoorGameButtonChangeColor>();
        openApplyChanges();
        if (HasFatalFailure()) return;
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
    {"path_change", &BoardOnTheDesktop::changePath}, {"color_change", &BoardOnTheDesktop::changeColor},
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
            if (e->type() == QEvent::Resize) {
                ++resizes;
                const auto* r = static_cast<QResizeEvent*>(e);
                ADD_FAILURE() << "DEBUG toolbar " << r->oldSize().width() << "x" << r->oldSize().height() << " -> "
                              << r->size().width() << "x" << r->size().height();
            }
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

    // The board's bare surface, clear of the dialog and the buttons, where
    // the server has it: Qt's idea of its size may lag a step of the window
    // manager's, and a click beside the board reaches no window.
    QWidget* board = boardWindow();
    const QRect boardOnServer = clientOnServer(board);
    const QPoint spot(boardOnServer.right() - 40, boardOnServer.center().y());
    ASSERT_FALSE(frameOnServer(dialog).contains(spot)) << "the dialog covers the board's bare surface";
    // Clicked again, as a user would, should the first click be lost: under
    // sixteen desktops at once fluxbox once let one pass unanswered.
    bool active = false;
    for (int click = 1; click <= 2 && !active; ++click) {
        clickOnScreen(spot);
        if (HasFatalFailure()) return;
        active = waitUntil([&] { return board->isActiveWindow(); }, 5s);
    }
    ASSERT_TRUE(active) << "two clicks did not reach the board (the dialog "
                        << (dialog->isActiveWindow() ? "still active" : "not active") << ")";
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
    // fluxbox restores a window in steps (its height, then its width), each
    // a restored window for a moment. Hidden at once, perhaps between two
    // of them, the board comes back at the size the server has, and Qt
    // knows it.
    toggleTray();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return boardWindow() && boardWindow()->windowHandle()->isExposed(); }, 5s))
        << "hidden as it was restored, the board did not come back";
    EXPECT_TRUE(waitUntil(restored, 5s))
        << "hidden as it was restored, the board came back at a size not its own: " << look().describe();
    for (const std::string& fault : boardWatch.faults) ADD_FAILURE() << "hidden as it was restored: " << fault;
    boardWatch.faults.clear();
    // Restored once a size holds.
    QSize size;
    const auto settled = [&] {
        if (!restored()) return false;
        size = boardWindow()->size();
        return !waitUntil([&] { return !restored() || boardWindow()->size() != size; }, 500ms);
    };
    ASSERT_TRUE(waitUntil(settled, 10s)) << "the window manager did not restore the board: " << look().describe();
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
    // Qt told of a size the window no longer has, just before the board
    // goes to the tray: it comes back at the size the server has, and Qt
    // knows it.
    const QSize stale = size - QSize(40, 30);
    lateNewsOfSize(boardWindow(), stale);
    ASSERT_TRUE(waitUntil([&] { return boardWindow()->size() == stale; }, 5s))
        << "Qt did not take the late news: " << look().describe();
    toggleTray();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return boardWindow() && boardWindow()->windowHandle()->isExposed(); }, 5s))
        << "after late news the board did not come back";
    EXPECT_TRUE(waitUntil([&] { return restored() && boardWindow()->size() == size; }, 5s))
        << "after late news of " << stale.width() << "x" << stale.height()
        << " the board did not come back at the size it had on the screen, " << size.width() << "x" << size.height()
        << ": " << look().describe();
    boardWatch.faults.clear();  // the late news is a size of its own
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

// Every window opens where its form puts it, however it was loaded (shown
// by its load step, or loaded hidden and shown once a change is stored):
// its client area at its stored place. Where the window with its frame
// would reach outside the screen's work area, it is moved inside, as little
// as it takes (one larger than the work area to the area's top-left
// corner), and the form keeps its stored place. A restored board lies
// inside the work area too.
struct Opening {
    const char* name;
    forms::Form& (*form)();
    void (BoardOnTheDesktop::*open)();
};

const Opening kOpenings[] = {
    {"game_removed", []() -> forms::Form& { return form<brindlemoor::RemoveGameConfirm>(); },
     &BoardOnTheDesktop::openGameRemoved},
    {"path_filename_changed", []() -> forms::Form& { return form<brindlemoor::ChangePathFilenameConfirm>(); },
     &BoardOnTheDesktop::openPathChanged},
    {"change_path_filename", []() -> forms::Form& { return form<brindlemoor::ChangePathFilename>(); },
     &BoardOnTheDesktop::openChangePath},
    {"apply_changes", []() -> forms::Form& { return form<brindlemoor::ApplyMessage>(); },
     &BoardOnTheDesktop::openApplyChanges},
    {"batch_file_creation_utility", []() -> forms::Form& { return form<brindlemoor::BatchFileCreationUtility>(); },
     &BoardOnTheDesktop::openBatchUtility},
    {"restored_board", []() -> forms::Form& { return brindlemoor::BoardWindow(); },
     &BoardOnTheDesktop::restoreBoard},
};

struct Placing {
    Opening opening;
    QSize screen;
    // The window manager stopped for longer than the program's first
    // seconds of placing as the window opens, then let go on.
    bool framedLate = false;
};

std::vector<Placing> placings() {
    std::vector<Placing> all;
    for (const QSize screen : {QSize(1024, 768), QSize(640, 480)})
        for (const Opening& o : kOpenings) all.push_back({o, screen});
    for (const Opening& o : kOpenings)
        if (std::string(o.name) == "change_path_filename" || std::string(o.name) == "batch_file_creation_utility")
            all.push_back({o, QSize(640, 480), true});
    return all;
}

class WindowInItsPlace : public BoardOnTheDesktop, public ::testing::WithParamInterface<Placing> {};

TEST_P(WindowInItsPlace, AtItsStoredPlaceInsideTheWorkArea) {
    const auto& [opening, screenSize, framedLate] = GetParam();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->size() != screenSize)
        FAIL() << "a case for a screen of " << screenSize.width() << "x" << screenSize.height() << " ran on one of "
               << screen->size().width() << "x" << screen->size().height()
               << " (x_session.sh --size-of-case gives a case the screen its name ends in)";
    if (opening.open == &BoardOnTheDesktop::restoreBoard && !windowManaged())
        GTEST_SKIP() << "only a window manager restores a window";
    if (framedLate && !windowManaged()) GTEST_SKIP() << "only a window manager frames a window";
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGames(6);
    gamesLeft = 6;
    start();
    std::optional<StalledWindowManager> busy;
    if (framedLate) {
        busy.emplace(6s);
        ASSERT_TRUE(busy->stalled()) << "x_session.sh named no window manager to stop (X_SESSION_WM_PID)";
    }
    (this->*opening.open)();
    if (HasFatalFailure()) return;
    if (busy) {
        // The program goes on meanwhile, as far as the server lets it.
        ASSERT_TRUE(waitUntil([&] { return busy->goneOn(); }, 10s)) << "the window manager was never let go on";
        busy.reset();
    }
    forms::Form& f = opening.form();
    ASSERT_TRUE(f.isLoaded() && f.visible()) << opening.name << " is not shown";
    const forms::WindowProps stored = f.props();
    const QPoint place(view::px(stored.left), view::px(stored.top));
    QWidget* w = renderer.window(f);
    ASSERT_NE(w, nullptr);
    const QRect area = screen->availableGeometry();
    std::string seen;
    // Where it should be: at its place, or, on an axis where the frame
    // would not fit there, against the work area's edge that keeps it
    // inside (the top or left edge for a window larger than the area).
    const auto placed = [&] {
        if (w->isMaximized() || !w->windowHandle() || !w->windowHandle()->isExposed()) {
            seen =
                w->isMaximized()
                    ? "maximised"
                    : "not exposed (mapped by the server: " + std::string(view::viewable(*w) ? "yes" : "no") + ")";
            return false;
        }
        const QRect client = clientOnServer(w);
        const QRect frame = frameOnServer(w);
        seen = "the client area " + geometry(client) + ", the frame " + geometry(frame) + ", the work area " +
               geometry(area) + ", the stored place " + std::to_string(place.x()) + "," + std::to_string(place.y());
        if (windowManaged() && !managedOnServer(w)) return false;  // not framed yet
        const auto axis = [](int at, int stored, int low, int high, int areaLow, int areaHigh) {
            if (high - low > areaHigh - areaLow) return low == areaLow;
            return low >= areaLow && high <= areaHigh && (at == stored || low == areaLow || high == areaHigh);
        };
        return axis(client.x(), place.x(), frame.left(), frame.right(), area.left(), area.right()) &&
               axis(client.y(), place.y(), frame.top(), frame.bottom(), area.top(), area.bottom());
    };
    // Framed and placed: on a busy machine the window manager can take
    // seconds to frame a window.
    ASSERT_TRUE(waitUntil(placed, 10s)) << opening.name << ": " << seen;
    // The window manager's late news may move it for a moment, on a busy
    // machine after the program's first look; the program puts it back.
    // Once the program has stopped looking after it, it is in its place, and
    // stays there.
    ASSERT_TRUE(settledOnTheServer(w));
    EXPECT_TRUE(placed()) << opening.name << " moved and was not put back: " << seen;
    EXPECT_FALSE(waitUntil([&] { return !placed(); }, 500ms)) << opening.name << " moved later: " << seen;
    const QImage shot = screen->grabWindow(0).toImage();
    shot.save(QString(BM_TEST_OUTPUT_DIR) + "/desktop_place_" + opening.name + "_" +
              QString::number(screenSize.width()) + "_" + QString::fromStdString(windowManagerName()) + ".png");
    EXPECT_EQ(f.props().left, stored.left) << "the stored place changed";
    EXPECT_EQ(f.props().top, stored.top) << "the stored place changed";
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowInItsPlace, ::testing::ValuesIn(placings()), [](const auto& info) {
    return std::string(info.param.opening.name) + (info.param.framedLate ? "_framed_late_" : "_") +
           std::to_string(info.param.screen.width()) + "x" + std::to_string(info.param.screen.height());
});

// The board's state when the program shows it again: a board the user
// minimised and then hid in the tray comes back from the tray on the
// screen, as it was before it was minimised; a board the program restores
// gets its normal size back, with or without a window manager.
struct StateChange {
    const char* name;
    bool restoredFirst;  // the user restored the board before
    bool minimise;       // minimised by the user, then hidden in the tray and shown again
};

class BoardStateShownAgain : public BoardOnTheDesktop, public ::testing::WithParamInterface<StateChange> {};

TEST_P(BoardStateShownAgain, IsTheStateTheUserLeft) {
    const StateChange change = GetParam();
    if ((change.restoredFirst || change.minimise) && !windowManaged())
        GTEST_SKIP() << "only a window manager restores or minimises a window";
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGames(6);
    start();
    expectMaximisedAndStable("start-up", 500ms);  // settled, as the user finds it
    QWidget* w = boardWindow();
    const QSize normal(view::px(board().props().width), view::px(board().props().height));
    // On the screen, as the server and the form have it.
    const auto onScreen = [&] {
        return boardWindow() && view::viewable(*boardWindow()) && boardWindow()->windowHandle()->isExposed() &&
               !(boardWindow()->windowState() & Qt::WindowMinimized) && look().client == boardWindow()->size();
    };
    const auto restored = [&] {
        return onScreen() && board().windowState() == forms::WindowState::Normal &&
               (!windowManaged() || !look().maximisedState) &&
               renderer.window(board())->clientArea()->size() == normal;
    };
    const auto maximised = [&] {
        return onScreen() && board().windowState() == forms::WindowState::Maximized && look().maximisedState;
    };
    if (change.restoredFirst) {
        askWindowManager(w, false);
        ASSERT_TRUE(waitUntil(restored, 5s))
            << "the window manager did not restore the board: " << look().describe();
    }
    if (change.minimise) {
        askToMinimise(w);
        ASSERT_TRUE(waitUntil([&] { return board().windowState() == forms::WindowState::Minimized; }, 5s))
            << "the board was not minimised";
        forms::gesture::trayActivate(tray(), "qorSysTray1");
        ASSERT_FALSE(board().isShown());
        forms::gesture::trayActivate(tray(), "qorSysTray1");
        ASSERT_TRUE(board().isShown());
    } else {
        forms::gesture::windowState(board(), forms::WindowState::Normal);
    }
    const bool wasRestored = change.restoredFirst || !change.minimise;
    const auto expected = [&] { return wasRestored ? restored() : maximised(); };
    // The window manager may pass through other states on the way: the
    // board settles in that state, and stays.
    auto since = std::chrono::steady_clock::now();
    const auto settled = [&] {
        if (!expected()) since = std::chrono::steady_clock::now();
        return std::chrono::steady_clock::now() - since >= 1s;
    };
    EXPECT_TRUE(waitUntil(settled, 10s))
        << "the board did not settle " << (wasRestored ? "restored" : "maximised") << " (normal client area "
        << normal.width() << "x" << normal.height() << "): " << look().describe();
}

const StateChange kStateChanges[] = {
    {"restored_by_the_program", false, false},
    {"maximised_then_minimised", false, true},
    {"restored_then_minimised", true, true},
};

INSTANTIATE_TEST_SUITE_P(Changes, BoardStateShownAgain, ::testing::ValuesIn(kStateChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// After a game the board on the screen is the board the store holds: slots
// freed in the store while the game ran (with sqlite3, as the README
// invites) are gone from the screen too, wherever on the board they lie:
// the board's pixels are those of the board built afresh, in a new window,
// from the same store.
TEST_F(BoardOnTheDesktop, AfterAGameIsTheBoardAFreshBuildShows) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGames(63);
    // A game that runs a moment, as a user's does.
    std::ofstream(home.driveC() / "games" / "play.sh") << "#!/bin/sh\nsleep 1\n";
    start();
    expectMaximisedAndStable("start-up", 500ms);
    const int freed[] = {35, 49, 50, 51, 52, 57, 58, 62, 63};
    {
        testsupport::GameWaitRuntime during(renderer, "/bin/false");
        during.atGameWait = [&] {
            std::string sql;
            for (int slot : freed) {
                sql += "UPDATE setting SET value='" + brindlemoor::CaptionPlaceholder(slot) + "' WHERE section='" +
                       brindlemoor::SlotSection(slot) + "' AND key='Caption';";
            }
            const std::string command = "sqlite3 '" + home.settingsFile().string() + "' \"" + sql + "\"";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        };
        playGame();
        expectMaximisedAndStable("the game", 500ms);
    }
    for (int slot : freed) {
        QWidget* button = renderer.widget(board(), "Command", slot);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isVisible()) << "slot " << slot << " was freed in the store";
    }
    // The board as the screen shows it, but for the status bar's clock and
    // the focus (drawn where the window is active).
    const auto shown = [&] {
        if (QWidget* focus = boardWindow()->focusWidget()) focus->clearFocus();
        QWidget* w = boardWindow();
        w->repaint();  // painted and sent to the server now, not at the next paint
        roundTrip();
        EXPECT_EQ(w, renderer.window(board())) << "the board's window changed";
        QImage image = w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        if (auto* bar = w->findChild<QStatusBar*>())
            image = image.copy(0, 0, image.width(), bar->mapTo(w, QPoint(0, 0)).y());
        return image;
    };
    const QImage afterGame = shown();
    afterGame.save(QString(BM_TEST_OUTPUT_DIR) + "/desktop_board_after_game_" +
                   QString::fromStdString(windowManagerName()) + ".png");

    // The board built afresh, in a window of its own (the kept one gone),
    // from the same store: unloaded as the program's own unload, loaded
    // and shown again.
    QPointer<QWidget> kept = renderer.window(board());
    forms::dispatch([] {
        brindlemoor::WriteUnloadFlag();
        brindlemoor::BoardWindow().unload();
    });
    renderer.collectRetired();
    ASSERT_TRUE(kept.isNull()) << "the board's window was kept";
    forms::dispatch([] { brindlemoor::ShowBoard(); });
    ASSERT_TRUE(waitUntil([&] { return boardWindow() && look().maximised(); }, 10s))
        << "the board built afresh did not come up maximised: " << look().describe();
    boardWatch.watch(boardWindow(), renderer.window(board())->clientArea(), boardWindow()->size());
    expectMaximisedAndStable("the fresh build", 500ms);
    const QImage fresh = shown();
    fresh.save(QString(BM_TEST_OUTPUT_DIR) + "/desktop_board_built_afresh_" +
               QString::fromStdString(windowManagerName()) + ".png");
    ASSERT_EQ(afterGame.size(), fresh.size());
    long differing = 0;
    QRect where;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            if (afterGame.pixel(x, y) != fresh.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    EXPECT_EQ(differing, 0) << "the board after the game differs from one built afresh in " << geometry(where);
}

}  // namespace
}  // namespace desktoptest
