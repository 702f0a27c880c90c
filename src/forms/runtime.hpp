#pragma once
// The services the model needs from the program around it: clocks, the
// handling of events, message boxes, common dialogs, help, the tray icon,
// pop-up menus, program starts, restart and the end of the program.
//
// One runtime per program: the real one renders with Qt (view/), tests use
// a scripted one (tests/support/). forms::runtime() throws std::logic_error
// while none is installed.
#include <cstdint>
#include <string>

namespace forms {

class CommonDialog;
class Form;
class MenuItem;
class TrayIcon;

struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;
};

struct StartResult {
    bool started = false;
    int exitCode = -1;
};

// A program started and not yet waited for.
struct ProcessHandle {
    bool started = false;
    int pid = 0;       // 0 when it did not start (or for a runtime that only pretends)
    int error = 0;     // errno of a failed start
};

// Thrown by a runtime's endProgram() where the process cannot simply end
// (tests). It is deliberately no std::exception: no handler or dispatch
// catches it, and no further handler or unload step runs.
struct ProgramEnded {};

enum class TrayNotice { StartupShown, StartupHidden, WindowHiding, WindowShowing };

class Runtime {
public:
    virtual ~Runtime();

    // A monotonic clock in seconds (the deadlines of waitEvents and timers).
    virtual double now() = 0;
    // The time of day in seconds since local midnight, fractions included.
    virtual double timeOfDay() = 0;
    virtual Date today() = 0;

    // Handles events (gestures, timer ticks from forms::fireDueTimers, tray
    // events) until the deadline on now()'s clock, blocking between them.
    virtual void waitEvents(double deadline) = 0;
    // Handles the events that are pending now, without waiting.
    virtual void doEvents() = 0;
    // Handles the pending events but the user's input, which waits: the
    // windows stay painted while a step the user started is not done.
    virtual void doEventsButInput() { doEvents(); }
    // Makes the screen reflect the forms as they are now (windows of unloaded
    // forms gone) before a wait that handles no events; handles no input.
    virtual void flushScreen() = 0;

    // Shows a message box (forms::decodeStyle) and returns the answer (vbOK...).
    virtual int messageBox(const std::string& text, int style, const std::string& title) = 0;

    // The common dialogs: shown from the control's state; on OK the runtime
    // writes the answer back into the control and returns true; a cancel
    // returns false and changes nothing.
    virtual bool showOpenDialog(CommonDialog& dialog) = 0;
    virtual bool showColorDialog(CommonDialog& dialog) = 0;
    virtual bool showFontDialog(CommonDialog& dialog) = 0;
    // The help viewer: a whole file (helpcmd::forceFile) or a topic by context.
    virtual void showHelp(const std::string& helpFile, int command, long context) = 0;

    // The tray icon of a control changed: shown or not, icon, tooltip. Also
    // called with the icon hidden when the control's form is unloaded.
    virtual void trayIconChanged(TrayIcon& icon) = 0;
    virtual void trayNotice(TrayIcon&, TrayNotice, std::int32_t /*hwnd*/) {}

    // Pops up a menu of the form at the pointer and waits for the choice;
    // returns the item chosen, or null when the menu closed without one.
    virtual MenuItem* popupMenu(Form& form, MenuItem& menu) = 0;

    // Starts a command line and returns at once; the caller then waits for it
    // with waitForProcess (a handle that did not start needs no wait). The
    // defaults use the platform's process functions.
    virtual ProcessHandle startProcess(const std::string& commandLine);
    // Waits, without handling events and without using CPU, until the
    // process has ended. Returns at once for a handle that did not start.
    virtual StartResult waitForProcess(ProcessHandle& process);
    // Starts a program and returns at once (the task manager); windowStyle 1 is
    // a normal window that takes the focus. True when it started.
    virtual bool startProgram(const std::string& commandLine, int windowStyle) = 0;
    // Asks the system to restart (the launcher ends; the platform boots).
    virtual void requestRestart() = 0;

    // Ends the program at once: no further handler or unload step runs. The
    // process exits with the status given (0: ended as asked; other values
    // tell a caller that the program could not start).
    [[noreturn]] virtual void endProgram(int exitStatus) = 0;
};

Runtime& runtime();
bool hasRuntime();
// Installs r (null uninstalls); returns the runtime installed before.
Runtime* setRuntime(Runtime* r);

// Conveniences for the system's code.
int messageBox(const std::string& text, int style, const std::string& title);
[[noreturn]] void endProgram(int exitStatus = 0);

}  // namespace forms
