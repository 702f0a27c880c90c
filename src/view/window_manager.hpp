#pragma once
// A top-level window and the window manager: its states shown as the window
// manager shows them, or by the window itself where no window manager runs,
// and its return after the program hid it, in one sequence.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "forms/form.hpp"

class QWidget;

namespace view {

// True while a window manager that follows the EWMH manages the display
// (it names itself on the root window); always true off X11, where the
// platform places windows itself.
bool windowManagerRunning();

// True once the X server shows the window: it is mapped, and so is the
// window manager's frame around it; always true off X11.
bool viewable(const QWidget& window);

// True once a window manager has taken the window on (it marks it with
// WM_STATE), framed or not: fluxbox, jwm and metacity give a window without
// a title bar no frame at all. Always true off X11.
bool managed(const QWidget& window);

// Writes the window's normal place and size (its client area) into its
// size hints, where a window manager reads them as it restores or floats
// the window; Qt writes the size the window has, which for a window shown
// again maximised is the maximised one.
void setNormalPlace(const QWidget& window, const QRect& normal);

// A window the program hides and shows again, keeping its widgets (a form
// loaded again keeps its window). On X11 the window manager takes a hidden
// window back ("withdraws" it): it forgets the window's state, gives a
// maximised window back its normal size and hands it back to the root
// window. The return is therefore:
//   1. hide(): a maximised window's layout is held, so that the widgets are
//      not laid out for the normal size the window manager gives it on the
//      way out, a size nobody sees;
//   2. show(): a window whose layout is held comes back at the size it was
//      held at, should Qt have heard of the normal size meanwhile and the
//      work area be as it was (left smaller, the parts of it beyond that
//      size are not drawn again); waits
//      (at most kWithdrawalWaitMs) until the window manager has let the
//      window go, since a window mapped before is managed with the state it
//      is wiping, or not mapped at all; for a window maximised when it was
//      hidden, undoes the normal size it gave the window and drops Qt's
//      unread news of it (any other window keeps the server's size, which
//      Qt reads); shows the window in its state;
//   3. the hold ends at the first resize the window manager's maximise
//      brings, whatever its size (the work area may have changed meanwhile),
//      or when the window is exposed at the size it was held at; at the
//      latest after kMaximiseWaitMs, should the window manager not answer.
// A window manager may maximise a window as asked and leave the maximised
// atoms out of its _NET_WM_STATE (fvwm wipes them as it takes the window
// on, and never writes them back), where Qt and every other client read the
// state: the window then records the state itself, from its frame, as long
// as that window manager runs.
class KeptWindow : public QObject, public QAbstractNativeEventFilter {
public:
    static constexpr int kWithdrawalWaitMs = 1000;
    static constexpr int kMaximiseWaitMs = 1500;
    // A returning window is looked at every kMapLookMs after its show
    // until the server shows it (at most kMapLooks times), and asked for
    // again should the window manager have lost it (at most kMapTries
    // times).
    static constexpr int kMapLookMs = 1000;
    static constexpr int kMapLooks = 10;
    static constexpr int kMapTries = 3;
    // After each change of the window's place, size or state, its frame is
    // looked at once the window manager has done with it (kStateLookMs),
    // and again while it is not framed yet (at most kStateLooks times).
    static constexpr int kStateLookMs = 100;
    static constexpr int kStateLooks = 50;

    explicit KeptWindow(QWidget& window);
    ~KeptWindow() override;
    KeptWindow(const KeptWindow&) = delete;
    KeptWindow& operator=(const KeptWindow&) = delete;

    void hide();
    // Shows the window in the state; `returning` for a window shown before
    // and hidden since.
    void show(forms::WindowState state, bool returning);
    // A state set while the window is on screen.
    void setState(forms::WindowState state);
    // The state the window is in, as the window manager (or, without one,
    // the program) has set it.
    forms::WindowState state() const;
    bool layoutHeld() const { return held_; }
    // The window manager has the window on the screen (or, minimised, in
    // hand) in the state last asked for, as the X server has it; always
    // true without a window manager, which the program stands in for.
    bool shownAsAsked() const;
    // The window manager has taken the window on and the server shows it.
    bool onScreen() const;
    // The window's frame as the server has it agrees with the state Qt has
    // for it: over the work area when maximised, not when restored, and
    // unmapped but managed when minimised.
    bool frameShowsState() const;
    // Since the last show, the window manager has taken the window on (it
    // marked it with WM_STATE, heard of in the order the server made it): a
    // window manager held up may still have the window's last showing in
    // hand, and let go of it (wiping its state) after the show.
    bool takenOnSinceShow() const { return takenOn_; }
    // The window was shown again before the window manager had let go of
    // its last showing (held up, on a busy machine): it may wipe the state
    // asked for once it goes on, after it has shown the window.
    bool withdrawnLate() const { return withdrawnLate_; }
    // Maximised by a window manager that leaves the atoms out, before the
    // window has recorded the state.
    bool maximisedUnsaid() const;
    // No step of a show is still to come: the layout released, and no look
    // at the map pending.
    bool settled() const { return !held_ && !bound_.isActive() && !mapLook_.isActive() && !stateLook_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The window manager's news of the window's _NET_WM_STATE.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    void releaseLayout();
    // Without a window manager a maximised window takes the screen's
    // available area itself, and its normal place back after.
    void fillScreenIfUnmanaged(forms::WindowState state);
    // Puts the maximised atoms in _NET_WM_STATE while the window's frame
    // covers the work area, should the window manager leave them out, and
    // takes out those it put there once the frame no longer does.
    void recordMaximisedState();

    QWidget& window_;
    QPointer<QObject> watchedHandle_;
    bool held_ = false;
    bool awaitingMaximise_ = false;
    QTimer bound_;
    QTimer mapLook_;
    int mapTries_ = 0;
    int mapLooks_ = 0;
    forms::WindowState shownState_ = forms::WindowState::Normal;  // asked for at the last show
    bool maximisedAtHide_ = false;  // only its size is undone on the way back
    QSize heldSize_;  // the window's size when its layout was held
    QRect heldArea_;  // and the screen's work area then
    QRect normalGeometry_;  // where an unmanaged window was before it filled the screen
    QTimer stateLook_;
    int stateLooks_ = 0;
    forms::WindowState askedState_ = forms::WindowState::Normal;  // the program's last request
    bool statesLeftOut_ = false;  // the window manager maximised it and left the atoms out
    bool markedMaximised_ = false;  // the atoms in _NET_WM_STATE are the window's own
    bool stateNews_ = false;  // the look follows news of _NET_WM_STATE
    bool restoredCovering_ = false;  // restored by the window manager at the work area's size
    std::uint32_t netWmState_ = 0;  // the atom, once known
    std::uint32_t wmState_ = 0;
    bool takenOn_ = true;
    bool withdrawnLate_ = false;
};

// Drops the X server's news of a window's size that a later size set by
// the program replaces: Qt would resize the widgets to it first, then back.
// Installed on the application once, by its first use.
class OutdatedSizes : public QAbstractNativeEventFilter {
public:
    static OutdatedSizes& get();
    // The news of the window's size from before the request `sequence` of
    // Qt's connection is outdated.
    void dropBefore(std::uint32_t window, std::uint32_t sequence);
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    struct Pending {
        std::uint32_t window;
        std::uint32_t sequence;
    };
    std::vector<Pending> pending_;
};

}  // namespace view
