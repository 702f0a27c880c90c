#pragma once
// The renderer: shows every loaded form as a top-level window and keeps the
// windows in step with the model (forms::Observer), and hands the user's
// gestures on them to the model (forms::gesture).
//
// A form unloaded inside one of its own handlers disappears from the screen
// at once; its window is destroyed only when no gesture is running any more
// (collectRetired, called by the runtime's event loop), since the widget
// that raised the gesture is still on the stack until then. A form loaded
// again before that gets its old window back, with its widgets (the board
// after a game, or rebuilt by a command).
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "forms/observer.hpp"

class QWidget;

namespace view {

class FormWindow;

class Renderer final : public forms::Observer {
public:
    Renderer();     // starts observing the forms; needs a QApplication
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The window of a loaded form; null when the form is not loaded.
    FormWindow* window(const forms::Form& f) const;
    // Whether some form's window is on the screen.
    bool anyWindowShown() const;
    // A control's widget on the form's window (for tests and dialogs' parents).
    QWidget* widget(const forms::Form& f, std::string_view name, int index = -1) const;

    // Runs a gesture of the user's. Windows retired meanwhile are kept until
    // the outermost gesture has returned and the runtime collects them.
    void runGesture(const std::function<void()>& g);
    bool inGesture() const { return gestureDepth_ > 0; }
    // While set, widget events reach the model no more (the screen is being
    // flushed, or the view itself is changing widgets).
    bool quiet() const { return quiet_ > 0; }
    struct Quiet {
        explicit Quiet(Renderer& r) : r_(r) { ++r_.quiet_; }
        ~Quiet() { --r_.quiet_; }
        Renderer& r_;
    };

    // The program's main window, the board: while it is shown, every other
    // window of the program stays above it (window_stacking.hpp).
    void setMainForm(const forms::Form* f) { mainForm_ = f; }
    // The board's window while it is on screen; null otherwise.
    QWidget* board() const;
    // A window of the view's own (the help viewer) that stays above the board
    // as the forms' windows do; call it before the window is shown.
    void keepAboveBoard(QWidget& w);

    // Destroys the windows of unloaded forms; does nothing while a gesture runs.
    void collectRetired();
    // Shows the date and time panels of every status bar as they are now.
    void refreshClocks();
    // Draws every window's pictures again: some finished decoding.
    void refreshPictures();

    // forms::Observer
    void formLoaded(forms::Form& f) override;
    void formReady(forms::Form& f) override;
    void formShown(forms::Form& f) override;
    void formHidden(forms::Form& f) override;
    void formUnloaded(forms::Form& f) override;
    void propertyChanged(forms::Form& f, forms::Control* c, std::string_view property) override;
    void focusChanged(forms::Form& f, forms::Control* c) override;
    void formActivated(forms::Form& f) override;

private:
    class InputFilter;
    void retire(forms::Form& f);
    // The retired window of the form's last life, given its new instance;
    // null when there is none or it does not fit.
    FormWindow* reuse(forms::Form& f);
    void scheduleClock();

    std::map<const forms::Form*, QPointer<FormWindow>> windows_;
    const forms::Form* mainForm_ = nullptr;
    std::vector<QPointer<QWidget>> ownWindows_;  // kept above the board too
    std::vector<QPointer<FormWindow>> retired_;
    std::unique_ptr<InputFilter> filter_;
    QTimer clock_;
    std::atomic<bool> pictureRefreshPosted_{false};
    int gestureDepth_ = 0;
    int quiet_ = 0;
};

}  // namespace view
