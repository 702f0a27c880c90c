#pragma once
// The program's runtime on Qt: the clocks, the event loop with the model's
// timers, message boxes and common dialogs, help, tray icons and pop-up
// menus, program starts, restart and the end of the program.
//
// main wires it up in this order:
//
//   QApplication app(argc, argv);
//   view::Renderer renderer;              // windows for the forms
//   view::QtRuntime runtime(renderer);    // installs itself as forms::runtime()
//   ... load the start-up form ...
//   return runtime.run();                 // returns when no form is loaded any more
//
// Programs are started and waited for by forms::Runtime's own process
// functions (blocking in waitpid, handling no events); the user's input
// that came meanwhile is dropped afterwards.
//
// endProgram() and requestRestart() never return: the process ends there
// (the settings store has committed every write already).
#include <filesystem>
#include <memory>

#include "forms/runtime.hpp"

class QWidget;

namespace view {

class HelpWindow;
class Renderer;
class TrayIcons;

class QtRuntime : public forms::Runtime {
public:
    // launcherExe: the launcher's own executable, started again after a
    // restart when the system's shell line names it (default: this process's).
    explicit QtRuntime(Renderer& renderer, std::filesystem::path launcherExe = {});
    ~QtRuntime() override;
    QtRuntime(const QtRuntime&) = delete;
    QtRuntime& operator=(const QtRuntime&) = delete;

    // Handles events until no form is loaded any more.
    int run();
    // Whether run() goes on: a form is loaded and the user can reach the
    // program, by a window on the screen or its icon.
    bool goesOn() const;

    HelpWindow& helpWindow();
    TrayIcons& trayIcons() { return *trays_; }
    Renderer& renderer() { return renderer_; }

    double now() override;
    double timeOfDay() override;
    forms::Date today() override;
    void waitEvents(double deadline) override;
    void doEvents() override;
    void doEventsButInput() override;
    void flushScreen() override;
    int messageBox(const std::string& text, int style, const std::string& title) override;
    bool showOpenDialog(forms::CommonDialog& dialog) override;
    bool showColorDialog(forms::CommonDialog& dialog) override;
    bool showFontDialog(forms::CommonDialog& dialog) override;
    void showHelp(const std::string& helpFile, int command, long context) override;
    void trayIconChanged(forms::TrayIcon& icon) override;
    forms::MenuItem* popupMenu(forms::Form& form, forms::MenuItem& menu) override;
    // Waits as every runtime does; the input given meanwhile is then dropped.
    forms::StartResult waitForProcess(forms::ProcessHandle& process) override;
    bool startProgram(const std::string& commandLine, int windowStyle) override;
    void requestRestart() override;
    [[noreturn]] void endProgram(int exitStatus) override;

private:
    // Handles events and fires the model's timers until the deadline,
    // blocking between them; with untilIdle, also stops once no form is loaded.
    void pump(double deadline, bool untilIdle);
    void collect();
    // Some window of the program is on screen, or its tray icon (or the icon
    // waits for its notification area to come back).
    bool userCanReach() const;
    QWidget* dialogParent() const;

    Renderer& renderer_;
    std::filesystem::path launcherExe_;
    std::unique_ptr<TrayIcons> trays_;
    std::unique_ptr<HelpWindow> help_;
    forms::Runtime* previous_ = nullptr;
};

}  // namespace view
