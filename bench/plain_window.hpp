#pragma once
// The yardstick the board is measured against: a plain Qt Widgets window of
// 63 buttons with the board's captions, picture, fonts and colours, built
// without the forms runtime. Its launch cycle hides it, starts the same tiny
// game with posix_spawn, waits for it and shows it again.
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <memory>
#include <string>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Handles events until the window is on the screen and has been painted.
// The event loop blocks while it waits for the window system: no spinning.
inline void waitPainted(QWidget* top) {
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
    const auto done = [&] { return watch.painted && top->windowHandle() && top->windowHandle()->isExposed(); };
    QCoreApplication::processEvents();
    QTimer wake;
    wake.setSingleShot(true);
    while (!done()) {
        wake.start(50);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    qApp->removeEventFilter(&watch);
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
        }
    }

    QWidget* window() const { return window_.get(); }

    void showPainted() {
        window_->showMaximized();
        waitPainted(window_.get());
    }

    // Hides the window, runs the game to its end and shows the window again.
    // Returns the seconds from the game's end to the window painted.
    [[gnu::noinline]] double launchCycle(const char* game) {
        char* argv[] = {const_cast<char*>(game), nullptr};
        pid_t pid = 0;
        const bool started = posix_spawnp(&pid, game, nullptr, nullptr, argv, environ) == 0;
        window_->hide();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QGuiApplication::sync();
        int status = 0;
        if (started) waitpid(pid, &status, 0);
        const Clock::time_point ended = Clock::now();
        showPainted();
        return secondsSince(ended);
    }

private:
    std::unique_ptr<QWidget> window_;
};

}  // namespace bench
