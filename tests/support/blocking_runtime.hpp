#pragma once
// A minimal runtime on the real clock, without any window system: waits block
// on a condition variable until the next timer, a posted task or the
// deadline. Tests use it where real time matters (a wait must cost no CPU);
// everything the user would answer gets its default (boxes, dialogs, menus).
#include <condition_variable>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "forms/runtime.hpp"

namespace testsupport {

class BlockingRuntime : public forms::Runtime {
public:
    BlockingRuntime();
    ~BlockingRuntime() override;

    // Hands a task to the event loop from any thread; it runs as an event.
    void post(std::function<void()> task);

    double now() override;
    double timeOfDay() override;
    forms::Date today() override;
    void waitEvents(double deadline) override;
    void doEvents() override;
    void flushScreen() override {}
    int messageBox(const std::string& text, int style, const std::string& title) override;
    bool showOpenDialog(forms::CommonDialog&) override { return false; }
    bool showColorDialog(forms::CommonDialog&) override { return false; }
    bool showFontDialog(forms::CommonDialog&) override { return false; }
    void showHelp(const std::string&, int, long) override {}
    void trayIconChanged(forms::TrayIcon&) override {}
    forms::MenuItem* popupMenu(forms::Form&, forms::MenuItem&) override { return nullptr; }
    bool startProgram(const std::string& commandLine, int windowStyle) override;
    void requestRestart() override {}
    [[noreturn]] void endProgram(int) override { throw forms::ProgramEnded{}; }

    const std::vector<std::string>& boxTexts() const { return boxes_; }

private:
    void runPosted();
    forms::Runtime* previous_ = nullptr;
    std::chrono::steady_clock::time_point start_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> posted_;
    std::vector<std::string> boxes_;
};

}  // namespace testsupport
