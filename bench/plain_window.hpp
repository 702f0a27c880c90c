#pragma once
// The yardsticks the board is measured against, built without the forms
// runtime:
//
// - PlainWindow: a plain Qt Widgets window of 63 buttons with the board's
//   captions, one picture, two fonts and the colours;
// - PlainMainWindow: what a user would write the board as in plain Qt, a
//   main window with the board's menu bar, toolbar and status bar and 63
//   buttons, each with its own multi-size icon file and font, kept and
//   hidden across a game (not destroyed).
//
// A launch cycle starts the same tiny game with posix_spawn from the click
// of a button, hides the window, waits for the game and shows it again.
//
// Every wait has a deadline: a window that is never painted throws, which
// the benchmark reports as its error, rather than waiting for ever.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// How long any wait of a benchmark may take before it fails.
inline constexpr std::chrono::seconds kDeadline{10};

// Handles events until the window is on the screen and has been painted;
// throws once the deadline has passed. The event loop blocks while it waits
// for the window system: no spinning.
inline void waitPainted(QWidget* top, const char* what = "the window") {
    struct Watch : QObject {
        explicit Watch(QWidget* w) : top(w) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                auto* w = qobject_cast<QWidget*>(o);
                if (w && w->window() == top) painted = true;
            }
            return false;
        }
        QWidget* top;
        bool painted = false;
    } watch(top);
    qApp->installEventFilter(&watch);
    const auto done = [&] {
        return watch.painted && top->isVisible() && top->windowHandle() && top->windowHandle()->isExposed();
    };
    const auto deadline = Clock::now() + kDeadline;
    QCoreApplication::processEvents();
    QTimer wake;
    wake.setSingleShot(true);
    while (!done()) {
        if (Clock::now() >= deadline) {
            qApp->removeEventFilter(&watch);
            throw std::runtime_error(
                std::string(what) + " was not painted within " + std::to_string(kDeadline.count()) +
                " s (shown: " + (top->isVisible() ? "yes" : "no") +
                ", exposed: " + (top->windowHandle() && top->windowHandle()->isExposed() ? "yes" : "no") + ")");
        }
        wake.start(50);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    qApp->removeEventFilter(&watch);
}

// Starts the game and returns when it has been started.
inline pid_t spawnGame(const char* game) {
    char* argv[] = {const_cast<char*>(game), nullptr};
    pid_t pid = 0;
    return posix_spawnp(&pid, game, nullptr, nullptr, argv, environ) == 0 ? pid : 0;
}

// What both yardsticks note about a launch cycle.
struct CycleTimes {
    double clickToStart = 0;  // the click, up to the game started
    double afterGame = 0;     // the game's end, up to the window painted
};

// A game as both yardsticks run it: started (clickToStart noted from the
// click), the window hidden and its hiding sent to the server, then the game
// waited for. Returns when it ended.
inline Clock::time_point runGameHidden(QWidget* window, const char* game, Clock::time_point click, CycleTimes& t) {
    const pid_t pid = spawnGame(game);
    t.clickToStart = secondsSince(click);
    window->hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::sync();
    int status = 0;
    if (pid) waitpid(pid, &status, 0);
    return Clock::now();
}

struct PlainLook {
    QPixmap picture;
    QFont fonts[2];
};

class PlainWindow {
public:
    explicit PlainWindow(const PlainLook& look) : window_(std::make_unique<QWidget>()) {
        window_->setWindowTitle("Plain");
        for (int n = 1; n <= 63; ++n) {
            auto* b = new QPushButton(QString("Game %1").arg(n), window_.get());
            b->setGeometry(88 * ((n - 1) / 7), 48 + 64 * ((n - 1) % 7), 81, 57);
            b->setIcon(QIcon(look.picture));
            b->setIconSize(look.picture.size());
            b->setFont(look.fonts[n % 2]);
            QPalette pal = b->palette();
            pal.setColor(QPalette::Button, QColor::fromRgb(qRgb(n * 4, n * 2, 255 - n)));
            b->setPalette(pal);
            b->setToolTip(b->text());
            if (n == 1) first_ = b;
        }
    }

    QWidget* window() const { return window_.get(); }

    void showPainted() {
        window_->showMaximized();
        waitPainted(window_.get(), "the plain window");
    }

    // The click on the first button, which hides the window and runs the
    // game to its end, up to the window painted again. The click counts in
    // click to game started, as the board's does.
    [[gnu::noinline]] CycleTimes launchCycle(const char* game) {
        CycleTimes t;
        Clock::time_point ended;
        const QMetaObject::Connection launch = QObject::connect(
            first_, &QPushButton::clicked, [&] { ended = runGameHidden(window_.get(), game, click_, t); });
        click_ = Clock::now();
        first_->click();
        QObject::disconnect(launch);
        showPainted();
        t.afterGame = secondsSince(ended);
        return t;
    }

private:
    std::unique_ptr<QWidget> window_;
    QPushButton* first_ = nullptr;
    Clock::time_point click_;
};

// One game of the main-window yardstick: its caption, icon file and font.
struct PlainGame {
    QString caption;
    QString iconFile;
    QFont font;
    QColor color;
};

class PlainMainWindow {
public:
    // toolbarIcons: the ten toolbar pictures; games: the 63 buttons.
    PlainMainWindow(const std::vector<QPixmap>& toolbarIcons, const std::vector<PlainGame>& games, std::string game)
        : window_(std::make_unique<QMainWindow>()), game_(std::move(game)) {
        window_->setWindowTitle("Plain main window");
        // The board's menus: five menus, 33 items.
        const char* menus[] = {"&File", "&View", "&Options", "&Tools", "&Help"};
        const int items[] = {3, 11, 10, 1, 6};
        for (int m = 0; m < 5; ++m) {
            QMenu* menu = window_->menuBar()->addMenu(menus[m]);
            for (int i = 0; i < items[m]; ++i) menu->addAction(QString("Item %1").arg(i + 1));
        }
        // The board's toolbar: 12 buttons and 41 separators.
        QToolBar* bar = window_->addToolBar("Toolbar");
        bar->setMovable(false);
        bar->setIconSize(QSize(32, 32));
        const int buttons[] = {1, 2, 4, 5, 7, 8, 10, 12, 14, 15, 52, 53};
        for (int i = 1, b = 0; i <= 53; ++i) {
            if (b < 12 && buttons[b] == i) {
                bar->addAction(QIcon(toolbarIcons[static_cast<std::size_t>(b) % toolbarIcons.size()]),
                               QString("Button %1").arg(i));
                ++b;
            } else {
                bar->addSeparator();
            }
        }
        // The board's status bar: a text panel, the date and the time.
        hint_ = new QLabel;
        date_ = new QLabel("12/12/2026");
        time_ = new QLabel("9:14 PM");
        window_->statusBar()->addWidget(hint_, 1);
        window_->statusBar()->addPermanentWidget(date_);
        window_->statusBar()->addPermanentWidget(time_);
        auto* board = new QWidget;
        window_->setCentralWidget(board);
        for (int n = 1; n <= static_cast<int>(games.size()); ++n) {
            const PlainGame& g = games[static_cast<std::size_t>(n - 1)];
            auto* b = new QPushButton(g.caption, board);
            b->setGeometry(88 * ((n - 1) / 7), 4 + 64 * ((n - 1) % 7), 81, 57);
            b->setIcon(QIcon(g.iconFile));
            b->setIconSize(QSize(32, 32));
            b->setFont(g.font);
            QPalette pal = b->palette();
            pal.setColor(QPalette::Button, g.color);
            b->setPalette(pal);
            b->setToolTip(b->text());
            if (n == 1) QObject::connect(b, &QPushButton::clicked, [this] { launch(); });
            buttons_.push_back(b);
        }
    }

    QMainWindow* window() const { return window_.get(); }
    QLabel* hint() const { return hint_; }

    void showPainted() {
        window_->showMaximized();
        waitPainted(window_.get(), "the plain main window");
    }

    // The user's click on the first game's button, up to the window painted
    // again.
    [[gnu::noinline]] CycleTimes launchCycle() {
        click_ = Clock::now();
        buttons_.front()->click();
        showPainted();
        times_.afterGame = secondsSince(ended_);
        return times_;
    }

private:
    void launch() {
        ended_ = runGameHidden(window_.get(), game_.c_str(), click_, times_);
        window_->showMaximized();
    }

    std::unique_ptr<QMainWindow> window_;
    std::string game_;
    std::vector<QPushButton*> buttons_;
    QLabel* hint_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* time_ = nullptr;
    Clock::time_point click_, ended_;
    CycleTimes times_;
};

}  // namespace bench
