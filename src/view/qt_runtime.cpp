#include "view/qt_runtime.hpp"

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "forms/form.hpp"
#include "forms/menu.hpp"
#include "forms/timer.hpp"
#include "platform/processes.hpp"
#include "platform/restart.hpp"
#include "view/application_style.hpp"
#include "view/dialogs.hpp"
#include "view/form_window.hpp"
#include "view/help_window.hpp"
#include "view/input_discard.hpp"
#include "view/menus.hpp"
#include "view/paint_before_wait.hpp"
#include "view/renderer.hpp"
#include "view/tray_icons.hpp"

namespace view {

namespace {

using Clock = std::chrono::steady_clock;

double monotonicSeconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

bool anyFormLoaded() {
    for (forms::Form* f : forms::allForms()) {
        if (f->isLoaded()) return true;
    }
    return false;
}

// How long the launcher waits for its windows to be painted before it stops
// handling events for a game.
constexpr int kPaintBeforeWaitMs = 2000;

// The longest single wait; the loop simply waits again after it.
constexpr double kLongestWait = 24 * 3600.0;

}  // namespace

QtRuntime::QtRuntime(Renderer& renderer, std::filesystem::path launcherExe)
    : renderer_(renderer),
      launcherExe_(launcherExe.empty() ? platform::launcherExecutable() : std::move(launcherExe)),
      trays_(std::make_unique<TrayIcons>(renderer)) {
    configureApplication();
    previous_ = forms::setRuntime(this);
}

QtRuntime::~QtRuntime() {
    if (forms::hasRuntime() && &forms::runtime() == this) forms::setRuntime(previous_);
}

HelpWindow& QtRuntime::helpWindow() {
    if (!help_) help_ = std::make_unique<HelpWindow>();
    return *help_;
}

bool QtRuntime::userCanReach() const {
    return renderer_.anyWindowShown() || trays_->anyShown() || trays_->awaitingArea();
}

bool QtRuntime::goesOn() const { return anyFormLoaded() && userCanReach(); }

int QtRuntime::run() {
    // The program goes on while a form is loaded, as long as the user can
    // still reach it: a launcher left with no window and no icon in the
    // notification area (a desktop without one) could never be used or
    // closed again, so it ends.
    while (goesOn()) pump(std::numeric_limits<double>::infinity(), true);
    collect();
    return 0;
}

double QtRuntime::now() { return monotonicSeconds(); }

double QtRuntime::timeOfDay() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

forms::Date QtRuntime::today() {
    const QDate d = QDate::currentDate();
    return forms::Date{d.year(), d.month(), d.day()};
}

void QtRuntime::collect() {
    // Only when no widget's code is on the stack: a window retired by its
    // own button's handler is deleted here, after that handler returned.
    if (renderer_.inGesture()) return;
    renderer_.collectRetired();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtRuntime::pump(double deadline, bool untilIdle) {
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (;;) {
        forms::fireDueTimers();
        forms::settleActivation();
        collect();
        if (untilIdle && !goesOn()) return;
        const double t = now();
        if (t >= deadline) return;
        double until = deadline;
        if (const auto due = forms::nextTimerDue()) until = std::min(until, *due);
        if (until <= t) continue;
        // Blocks in the window system's wait until an event comes or the
        // earlier of the deadline and the next timer is due: no polling.
        const double ms = std::ceil(std::min(until - t, kLongestWait) * 1000.0);
        if (std::isfinite(until)) wake.start(static_cast<int>(ms));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        wake.stop();
    }
}

void QtRuntime::waitEvents(double deadline) { pump(deadline, false); }

void QtRuntime::doEvents() {
    forms::fireDueTimers();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    forms::settleActivation();
    collect();
}

void QtRuntime::doEventsButInput() {
    forms::fireDueTimers();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    collect();
}

void QtRuntime::flushScreen() {
    // Windows of unloaded forms were hidden the moment their form went; let
    // the window system take that in, and every window left on screen (the
    // shell-mode exit question) be painted, as it stays as it is for the
    // whole game. Input given meanwhile is meant for a board that is gone.
    paintBeforeWait(renderer_, kPaintBeforeWaitMs);
}

forms::StartResult QtRuntime::waitForProcess(forms::ProcessHandle& process) {
    const forms::StartResult result = forms::Runtime::waitForProcess(process);
    // The user's clicks and keys during the game (on a dialog left open, on
    // the tray icon, a key held down at the launch) were not for the board
    // that comes back: acted on now, they would start games or hide it again.
    discardPendingInput(renderer_);
    return result;
}

// The window that asked: the active form's, else the board. A box or a
// common dialog is modal over it and stays above it.
QWidget* QtRuntime::dialogParent() const {
    if (const forms::Form* asking = forms::activeForm()) {
        if (FormWindow* w = renderer_.window(*asking); w && w->isVisible()) return w;
    }
    if (QWidget* board = renderer_.board()) return board;
    QWidget* active = QApplication::activeWindow();
    return dynamic_cast<FormWindow*>(active) ? active : nullptr;
}

int QtRuntime::messageBox(const std::string& text, int style, const std::string& title) {
    return runMessageBox(text, style, title, dialogParent());
}

bool QtRuntime::showOpenDialog(forms::CommonDialog& dialog) { return runOpenDialog(dialog, dialogParent()); }
bool QtRuntime::showColorDialog(forms::CommonDialog& dialog) { return runColorDialog(dialog, dialogParent()); }
bool QtRuntime::showFontDialog(forms::CommonDialog& dialog) { return runFontDialog(dialog, dialogParent()); }

void QtRuntime::showHelp(const std::string& helpFile, int command, long context) {
    renderer_.keepAboveBoard(helpWindow());
    helpWindow().showHelp(helpFile, command, context, dialogParent());
}

void QtRuntime::trayIconChanged(forms::TrayIcon& icon) { trays_->update(icon); }

forms::MenuItem* QtRuntime::popupMenu(forms::Form& form, forms::MenuItem& menu) {
    FormWindow* w = renderer_.window(form);
    return popUpMenu(form, menu, w && w->isVisible() ? w : nullptr);
}

bool QtRuntime::startProgram(const std::string& commandLine, int /*windowStyle*/) {
    return platform::startDetached(commandLine);
}

void QtRuntime::requestRestart() {
    // The launcher ends here; then the system "boots" and starts it again
    // only when its shell line names the launcher.
    std::fflush(nullptr);
    try {
        if (platform::bootDecision(platform::Drives::current(), launcherExe_) ==
            platform::RestartDecision::StartLauncherAgain)
            platform::relaunch(launcherExe_);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Brindlemoor could not start again: %s\n", e.what());
    }
    std::_Exit(0);
}

void QtRuntime::endProgram(int exitStatus) {
    std::fflush(nullptr);
    std::_Exit(exitStatus);
}

}  // namespace view
