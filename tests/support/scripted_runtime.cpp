/*
 * A fake forms runtime for headless tests: it installs itself as the current runtime on
 * construction and puts the previous one back on destruction. Time is a counter, now_, that only
 * moves inside waitEvents. That function keeps jumping to the earliest of the scheduled gestures
 * and the forms timers and runs what is due through runDue. Message boxes, common dialogs, pop-up
 * menus and pretended starts take their answers from queues the test fills beforehand, one per
 * call in first-in first-out order. When a queue is empty they fall back to a default. Each such
 * call is appended to a record the test reads afterwards.
 */
#include "support/scripted_runtime.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "forms/common_dialog.hpp"
#include "forms/dispatch.hpp"
#include "forms/form.hpp"
#include "forms/menu.hpp"
#include "forms/message_box.hpp"
#include "forms/timer.hpp"
#include "forms/tray_icon.hpp"
#include "platform/processes.hpp"

namespace testsupport {

// Keeps what setRuntime returns so that the destructor can install it again.
ScriptedRuntime::ScriptedRuntime() { previous_ = forms::setRuntime(this); }

ScriptedRuntime::~ScriptedRuntime() {
    // Restores only while this object is still the installed runtime, so a runtime installed later
    // is not replaced.
    if (forms::hasRuntime() && &forms::runtime() == this) forms::setRuntime(previous_);
}

// --- time ---------------------------------------------------------------------

double ScriptedRuntime::timeOfDay() {
    // The time of day is the fake clock shifted by dayOffset_, wrapped into one day. With the
    // default offset 36000 and now_ at 54000, the sum 90000 wraps to 3600. fmod keeps the sign of
    // its argument, so a negative sum needs the correction below.
    double t = std::fmod(dayOffset_ + now_, 86400.0);
    return t < 0 ? t + 86400.0 : t;
}

// Stores an offset, not a fixed time, so the set time holds now and keeps moving with the clock.
// Setting 3600 at now_ 100 stores 3500, so timeOfDay reads 3600 now and 3610 ten fake seconds
// later.
void ScriptedRuntime::setTimeOfDay(double secondsSinceMidnight) { dayOffset_ = secondsSinceMidnight - now_; }

void ScriptedRuntime::at(double t, std::function<void()> gesture) {
    // order_ grows with every call and breaks ties between gestures for the same time, so those
    // run in the order they were scheduled.
    scheduled_.push_back(Scheduled{t, order_++, std::move(gesture)});
}

// The earliest of the next timer due and every scheduled gesture, including gestures already past;
// empty when there is neither.
std::optional<double> ScriptedRuntime::nextEvent() const {
    std::optional<double> next = forms::nextTimerDue();
    for (const auto& s : scheduled_) {
        if (!next || s.at < *next) next = s.at;
    }
    return next;
}

void ScriptedRuntime::runDue() {
    // Gestures first, in the order they were scheduled, then the timers; each
    // as an event of its own. A gesture may schedule more.
    for (;;) {
        // The earliest gesture is searched afresh on each pass rather than iterated, because a
        // gesture may add to scheduled_ while it runs.
        auto it = std::min_element(scheduled_.begin(), scheduled_.end(), [](const Scheduled& a, const Scheduled& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        // Gestures due at or before now_ run; the first one still in the future ends the loop.
        if (it == scheduled_.end() || it->at > now_) break;
        // Moved out and erased before it runs, so a gesture that schedules more cannot invalidate
        // the iterator or run twice.
        std::function<void()> g = std::move(it->gesture);
        scheduled_.erase(it);
        forms::dispatch(g, "a scripted gesture");
    }
    // Timers fire only after every due gesture, including due ones added by other gestures during
    // this call.
    forms::fireDueTimers();
    forms::settleActivation();
}

void ScriptedRuntime::waitEvents(double deadline) {
    forms::settleActivation();
    for (;;) {
        std::optional<double> next = nextEvent();
        // Events after the deadline are left for a later wait.
        if (!next || *next > deadline) break;
        // max keeps the clock from going back when a gesture was scheduled for a time already
        // past.
        now_ = std::max(now_, *next);
        runDue();
    }
    // Even when no event falls on it, the clock ends on the deadline, and due work runs once more,
    // so a wait with nothing pending still handles events once. A deadline already past leaves the
    // clock where it is.
    now_ = std::max(now_, deadline);
    runDue();
}

// Handles what is due at the present moment without moving the clock.
void ScriptedRuntime::doEvents() {
    forms::settleActivation();
    runDue();
}

void ScriptedRuntime::idle(double seconds) { waitEvents(now_ + seconds); }

// --- message boxes --------------------------------------------------------------

int ScriptedRuntime::messageBox(const std::string& text, int style, const std::string& title) {
    // Starts from the style's default answer, which is what an unscripted box returns, and notes
    // the fake time it was shown.
    ShownBox box{text, title, style, forms::defaultAnswer(style), false, now_};
    if (!boxAnswers_.empty()) {
        int answer = boxAnswers_.front();
        boxAnswers_.pop_front();
        // A scripted answer must be one of the style's buttons. Otherwise the call throws, with
        // the answer consumed and the box left out of boxes_.
        auto allowed = forms::answers(forms::decodeStyle(style).buttons);
        if (std::find(allowed.begin(), allowed.end(), answer) == allowed.end()) {
            throw std::logic_error("scripted answer " + std::to_string(answer) + " fits no button of box \"" + text +
                                   "\" (style " + std::to_string(style) + ")");
        }
        box.answer = answer;
        box.scripted = true;
    }
    boxes_.push_back(box);
    return box.answer;
}

std::vector<ShownBox> ScriptedRuntime::errorBoxes() const {
    std::vector<ShownBox> out;
    for (const auto& b : boxes_) {
        // Only an exact style match counts: OK only with the critical icon, and no other style
        // bits.
        if (b.style == (forms::mbstyle::okOnly | forms::mbstyle::critical)) out.push_back(b);
    }
    return out;
}

// --- common dialogs ---------------------------------------------------------------

void ScriptedRuntime::chooseFile(std::string fileName, int filterIndex) {
    DialogAnswer a;
    a.kind = DialogKind::Open;
    a.fileName = std::move(fileName);
    a.filterIndex = filterIndex;
    dialogAnswers_.push_back(std::move(a));
}

void ScriptedRuntime::chooseColor(forms::Color c) {
    DialogAnswer a;
    a.kind = DialogKind::Color;
    a.color = c;
    dialogAnswers_.push_back(std::move(a));
}

void ScriptedRuntime::chooseFont(std::string name, double size, bool bold, bool italic) {
    DialogAnswer a;
    a.kind = DialogKind::Font;
    a.fontName = std::move(name);
    a.fontSize = size;
    a.fontBold = bold;
    a.fontItalic = italic;
    dialogAnswers_.push_back(std::move(a));
}

// A cancel still carries a kind, so it is checked against the dialog that takes it.
void ScriptedRuntime::cancelDialog(DialogKind kind) {
    DialogAnswer a;
    a.kind = kind;
    a.cancel = true;
    dialogAnswers_.push_back(std::move(a));
}

// An empty queue yields a cancel marked unscripted. A queued answer of another kind throws after
// it has already been removed from the queue.
DialogAnswer ScriptedRuntime::takeDialogAnswer(DialogKind kind, bool& scripted) {
    if (dialogAnswers_.empty()) {
        scripted = false;
        DialogAnswer a;
        a.kind = kind;
        a.cancel = true;
        return a;
    }
    DialogAnswer a = std::move(dialogAnswers_.front());
    dialogAnswers_.pop_front();
    if (a.kind != kind) throw std::logic_error("a scripted dialog answer is for another kind of dialog");
    scripted = true;
    return a;
}

// Captures the control's properties before any answer is written back, so the record shows what
// the dialog opened on.
ShownDialog ScriptedRuntime::record(DialogKind kind, forms::CommonDialog& d) const {
    ShownDialog s;
    s.kind = kind;
    s.form = d.form().name();
    s.control = d.displayName();
    s.flags = d.flags();
    s.filter = d.filter();
    s.title = d.dialogTitle();
    s.fileNameBefore = d.fileName();
    s.colorBefore = d.color();
    s.fontBefore.name = d.fontName();
    s.fontBefore.size = d.fontSize();
    s.fontBefore.bold = d.fontBold();
    s.fontBefore.italic = d.fontItalic();
    return s;
}

std::optional<DialogAnswer> ScriptedRuntime::showDialog(DialogKind kind, forms::CommonDialog& d) {
    ShownDialog s = record(kind, d);
    DialogAnswer a = takeDialogAnswer(kind, s.scripted);
    s.chosen = !a.cancel;
    // Cancelled dialogs are recorded as well. A dialog whose answer had the wrong kind throws
    // before this point and is not recorded.
    dialogs_.push_back(s);
    if (a.cancel) return std::nullopt;
    return a;
}

bool ScriptedRuntime::showOpenDialog(forms::CommonDialog& d) {
    auto a = showDialog(DialogKind::Open, d);
    if (!a) return false;
    d.setFileName(a->fileName);
    // A filter index of 0 or less leaves the control's own index unchanged.
    if (a->filterIndex > 0) d.setFilterIndex(a->filterIndex);
    return true;
}

bool ScriptedRuntime::showColorDialog(forms::CommonDialog& d) {
    auto a = showDialog(DialogKind::Color, d);
    if (!a) return false;
    d.setColor(a->color);
    return true;
}

bool ScriptedRuntime::showFontDialog(forms::CommonDialog& d) {
    auto a = showDialog(DialogKind::Font, d);
    if (!a) return false;
    // All four font properties are written, so an answer that leaves bold and italic at their
    // defaults clears them.
    d.setFontName(a->fontName);
    d.setFontSize(a->fontSize);
    d.setFontBold(a->fontBold);
    d.setFontItalic(a->fontItalic);
    return true;
}

void ScriptedRuntime::showHelp(const std::string& file, int command, long context) {
    help_.push_back(HelpCall{file, command, context});
}

// --- tray and pop-up menus -----------------------------------------------------------

void ScriptedRuntime::trayIconChanged(forms::TrayIcon& icon) {
    // Each change joins the history. trays_ keeps the last state of each shown icon, keyed by its
    // address, so trayIconVisible is true while any one is shown.
    TrayState s{icon.form().name(), icon.displayName(), icon.trayIconShown(), icon.trayIcon(), icon.trayTip()};
    trayChanges_.push_back(s);
    if (s.shown) trays_[&icon] = s;
    else trays_.erase(&icon);
}

// The window handle is ignored; only the notice is recorded.
void ScriptedRuntime::trayNotice(forms::TrayIcon&, forms::TrayNotice n, std::int32_t) { trayNotices_.push_back(n); }

bool ScriptedRuntime::trayIconVisible() const { return !trays_.empty(); }

forms::MenuItem* ScriptedRuntime::popupMenu(forms::Form& form, forms::MenuItem& menu) {
    // chosen starts empty, so with no queued answer the menu closes without a choice.
    PopupShown p{form.name(), menu.name(), {}};
    if (!popupAnswers_.empty()) {
        p.chosen = popupAnswers_.front();
        popupAnswers_.pop_front();
    }
    popups_.push_back(p);
    if (p.chosen.empty()) return nullptr;
    // The choice is looked up by name among the form's controls and must be a menu item. Otherwise
    // the call throws after the pop-up has already been recorded.
    auto* item = dynamic_cast<forms::MenuItem*>(form.findControl(p.chosen));
    if (!item) throw std::logic_error("scripted pop-up choice " + p.chosen + " is no menu item of " + form.name());
    return item;
}

// --- programs and the end -------------------------------------------------------------

forms::ProcessHandle ScriptedRuntime::startProcess(const std::string& commandLine) {
    forms::ProcessHandle h;
    // Real starts go through the base runtime. Otherwise a queued failure leaves the handle not
    // started, and without one the start pretends to succeed.
    if (realStarts_) {
        h = forms::Runtime::startProcess(commandLine);
    } else if (!startFailures_.empty()) {
        // The queued value is discarded; only its presence makes this start fail.
        startFailures_.pop_front();
    } else {
        h.started = true;
    }
    starts_.push_back(ProgramStart{commandLine, true, 1, h.started, false});
    // Pretended processes are known by their place in the record.
    if (!realStarts_ && h.started) h.pid = -static_cast<int>(starts_.size());
    // The record was just appended, so its index is size minus one. Real pids map to that index so
    // that waitForProcess can mark the entry.
    if (realStarts_ && h.started) realPids_[h.pid] = starts_.size() - 1;
    return h;
}

forms::StartResult ScriptedRuntime::waitForProcess(forms::ProcessHandle& process) {
    // A handle that never started, or one with pid 0, returns at once without marking any entry. A
    // pretended process gets pid 0 once it has been waited for.
    if (!process.started || process.pid == 0) return forms::StartResult{process.started, -1};
    size_t entry = 0;
    // Pretended processes end as soon as they are waited for, with this result.
    forms::StartResult r{true, 0};
    if (process.pid < 0) {
        // A negative pid -n names entry n-1: the third recorded start gets pid -3 and entry 2.
        entry = static_cast<size_t>(-process.pid - 1);
        // Zeroing the pid makes a second wait return at once.
        process.pid = 0;
    } else {
        // at throws for a positive pid with no entry, including one already erased by an earlier
        // wait.
        entry = realPids_.at(process.pid);
        realPids_.erase(process.pid);
        r = forms::Runtime::waitForProcess(process);
    }
    // Marked only after the wait has returned.
    starts_.at(entry).waitedFor = true;
    return r;
}

bool ScriptedRuntime::startProgram(const std::string& commandLine, int windowStyle) {
    bool started = true;
    if (realStarts_) {
        // Real program starts go straight to the platform, detached, not through the base runtime.
        started = platform::startDetached(commandLine);
    } else if (!startFailures_.empty()) {
        startFailures_.pop_front();
        started = false;
    }
    // No handle is returned, so waitForProcess never marks this entry as waited for.
    starts_.push_back(ProgramStart{commandLine, false, windowStyle, started});
    return started;
}

void ScriptedRuntime::endProgram(int exitStatus) {
    // The end is recorded before the throw, so a test that catches ProgramEnded can still read the
    // exit status.
    ended_ = true;
    exitStatus_ = exitStatus;
    throw forms::ProgramEnded{};
}

}  // namespace testsupport
