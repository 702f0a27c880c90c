#pragma once
// The runtime headless tests drive the program with.
//
//   testsupport::ScriptedRuntime rt;          // installed for the test's life
//   rt.at(1.0, [&] { forms::gesture::keyPress(splash, 'x'); });
//   rt.answerBox(forms::vbRetry);             // the next message box's answer
//   rt.chooseFile("c:\\pics\\maze.bmp");      // the next common dialog's answer
//   forms::dispatch([&] { monitor.load(); });
//   EXPECT_EQ(rt.boxes().size(), 1u);
//
// Time is fake: now() starts at 0 and only moves inside waits, which jump to
// the next scheduled gesture, timer tick or the deadline, so a wait of 9
// seconds takes no real time. The time of day follows the same clock from a
// settable start (midnight wraps, for waits across it).
//
// Every message box, common dialog, help call, program start, restart,
// pop-up menu and tray change is recorded. An unscripted box gets its default
// button, an unscripted dialog or pop-up menu is cancelled; the record says
// which answers were scripted. Ending the program throws forms::ProgramEnded
// out to the test.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/runtime.hpp"
#include "forms/types.hpp"

namespace testsupport {

using ProgramEnded = forms::ProgramEnded;

struct ShownBox {
    std::string text;
    std::string title;
    int style = 0;
    int answer = 0;
    bool scripted = false;
    double at = 0;              // fake time when it was shown
};

enum class DialogKind { Open, Color, Font };

struct ShownDialog {
    DialogKind kind = DialogKind::Open;
    std::string form;           // the form whose dialog control was shown
    std::string control;
    long flags = 0;
    std::string filter;
    std::string title;
    std::string fileNameBefore;
    forms::Color colorBefore = 0;
    forms::Font fontBefore;     // name, size, bold and italic the dialog opened on
    bool chosen = false;        // false: cancelled
    bool scripted = false;
};

struct DialogAnswer {
    DialogKind kind = DialogKind::Open;
    bool cancel = false;
    std::string fileName;
    int filterIndex = 0;        // 0 keeps the control's
    forms::Color color = 0;
    std::string fontName;
    double fontSize = 8;
    bool fontBold = false;
    bool fontItalic = false;
};

struct HelpCall {
    std::string file;
    int command = 0;
    long context = 0;
};

struct ProgramStart {
    std::string commandLine;
    bool waited = false;        // started to be waited for (a game), or left to run (the task manager)
    int windowStyle = 0;
    bool started = false;
    bool waitedFor = false;     // the wait for its end has returned
};

struct PopupShown {
    std::string form;
    std::string menu;
    std::string chosen;         // empty: closed without a choice
};

struct TrayState {
    std::string form;
    std::string control;
    bool shown = false;
    forms::Picture icon;
    std::string tip;
};

class ScriptedRuntime : public forms::Runtime {
public:
    ScriptedRuntime();
    ~ScriptedRuntime() override;
    ScriptedRuntime(const ScriptedRuntime&) = delete;
    ScriptedRuntime& operator=(const ScriptedRuntime&) = delete;

    // --- time ---------------------------------------------------------------
    double now() override { return now_; }
    double timeOfDay() override;
    forms::Date today() override { return today_; }
    // The time of day at the present fake moment (default 10:00:00).
    void setTimeOfDay(double secondsSinceMidnight);
    void setToday(forms::Date d) { today_ = d; }
    // Runs a gesture when the fake clock reaches t (seconds on now()'s clock),
    // inside whatever wait is running then; as its own event.
    void at(double t, std::function<void()> gesture);
    void after(double seconds, std::function<void()> gesture) { at(now_ + seconds, std::move(gesture)); }
    // Handles events for the given fake seconds, as an idle program would.
    void idle(double seconds);
    bool hasPendingGestures() const { return !scheduled_.empty(); }
    // A handler that works for the given seconds without handling events:
    // the clock moves on, nothing runs meanwhile.
    void busy(double seconds) { now_ += seconds; }

    void waitEvents(double deadline) override;
    void doEvents() override;
    void flushScreen() override {
        ++flushes_;
        if (flushFails_) throw std::runtime_error("the screen could not be drawn");
    }
    int flushes() const { return flushes_; }
    // Every flush of the screen from now on fails.
    void failFlushes() { flushFails_ = true; }

    // --- message boxes --------------------------------------------------------
    // Queues the answer of the next box (vbOK, vbYes, vbRetry...). An answer
    // the box has no button for fails the test's call with std::logic_error.
    void answerBox(int answer) { boxAnswers_.push_back(answer); }
    int messageBox(const std::string& text, int style, const std::string& title) override;
    const std::vector<ShownBox>& boxes() const { return boxes_; }
    // Boxes of the style that reports an error no handler caught.
    std::vector<ShownBox> errorBoxes() const;

    // --- common dialogs -------------------------------------------------------
    void chooseFile(std::string fileName, int filterIndex = 0);
    void chooseColor(forms::Color c);
    void chooseFont(std::string name, double size, bool bold = false, bool italic = false);
    void cancelDialog(DialogKind kind);
    bool showOpenDialog(forms::CommonDialog& d) override;
    bool showColorDialog(forms::CommonDialog& d) override;
    bool showFontDialog(forms::CommonDialog& d) override;
    const std::vector<ShownDialog>& dialogs() const { return dialogs_; }

    void showHelp(const std::string& file, int command, long context) override;
    const std::vector<HelpCall>& helpCalls() const { return help_; }

    // --- tray icon and pop-up menus --------------------------------------------
    void trayIconChanged(forms::TrayIcon& icon) override;
    void trayNotice(forms::TrayIcon&, forms::TrayNotice n, std::int32_t hwnd) override;
    // True while some tray control shows its icon.
    bool trayIconVisible() const;
    const std::vector<TrayState>& trayChanges() const { return trayChanges_; }
    const std::vector<forms::TrayNotice>& trayNotices() const { return trayNotices_; }
    // Queues the item the user picks from the next pop-up menu ("" = none).
    void choosePopupItem(std::string item) { popupAnswers_.push_back(std::move(item)); }
    forms::MenuItem* popupMenu(forms::Form& form, forms::MenuItem& menu) override;
    const std::vector<PopupShown>& popups() const { return popups_; }

    // --- programs, restart, end ---------------------------------------------------
    // By default starts are only recorded and succeed (the program "ends" as
    // soon as it is waited for); with realStarts(true) they go to the
    // platform's process functions.
    void realStarts(bool on) { realStarts_ = on; }
    // Queues the outcome of the next recorded start (true: it started).
    void failNextStart() { startFailures_.push_back(true); }
    forms::ProcessHandle startProcess(const std::string& commandLine) override;
    forms::StartResult waitForProcess(forms::ProcessHandle& process) override;
    bool startProgram(const std::string& commandLine, int windowStyle) override;
    const std::vector<ProgramStart>& starts() const { return starts_; }
    void requestRestart() override { ++restarts_; }
    int restarts() const { return restarts_; }
    [[noreturn]] void endProgram(int exitStatus) override;
    bool ended() const { return ended_; }
    int exitStatus() const { return exitStatus_; }

private:
    struct Scheduled {
        double at;
        long order;
        std::function<void()> gesture;
    };
    void runDue();
    std::optional<double> nextEvent() const;
    DialogAnswer takeDialogAnswer(DialogKind kind, bool& scripted);
    // Records the dialog and returns the answer to write back; nullopt: cancelled.
    std::optional<DialogAnswer> showDialog(DialogKind kind, forms::CommonDialog& d);
    ShownDialog record(DialogKind kind, forms::CommonDialog& d) const;

    forms::Runtime* previous_ = nullptr;
    double now_ = 0;
    double dayOffset_ = 10 * 3600;
    forms::Date today_{1999, 6, 15};
    long order_ = 0;
    std::vector<Scheduled> scheduled_;
    int flushes_ = 0;
    bool flushFails_ = false;
    std::deque<int> boxAnswers_;
    std::vector<ShownBox> boxes_;
    std::deque<DialogAnswer> dialogAnswers_;
    std::vector<ShownDialog> dialogs_;
    std::vector<HelpCall> help_;
    std::map<const forms::TrayIcon*, TrayState> trays_;
    std::vector<TrayState> trayChanges_;
    std::vector<forms::TrayNotice> trayNotices_;
    std::deque<std::string> popupAnswers_;
    std::vector<PopupShown> popups_;
    bool realStarts_ = false;
    std::deque<bool> startFailures_;
    std::vector<ProgramStart> starts_;
    std::map<int, size_t> realPids_;  // pid -> entry of starts_
    int restarts_ = 0;
    bool ended_ = false;
    int exitStatus_ = 0;
};

}  // namespace testsupport
