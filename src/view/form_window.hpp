#pragma once
// A loaded form's window: a top-level widget with the form's menu bar above
// its client area, and in the client area the controls at their places
// (twips / 15), over the form's back colour and picture.
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QWidget>
#include <functional>
#include <map>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/form.hpp"
#include "view/window_manager.hpp"

class QMenuBar;

namespace view {

class ClientArea;
class ControlView;
class MenuBarView;
class Renderer;

class FormWindow : public QWidget {
public:
    FormWindow(Renderer& renderer, forms::Form& form);
    ~FormWindow() override;

    forms::Form& form() const { return form_; }
    Renderer& renderer() const { return renderer_; }
    QWidget* clientArea() const;
    QMenuBar* menuBar() const { return menuBar_; }
    MenuBarView* menus() const { return menus_.get(); }
    ControlView* view(const std::string& name, int index = -1) const;
    QWidget* controlWidget(const std::string& name, int index = -1) const;
    const std::vector<std::unique_ptr<ControlView>>& views() const { return views_; }

    // The model's side.
    void showForm();
    void hideForm();
    void windowChanged(std::string_view property);
    void controlChanged(const forms::Control& c, std::string_view property);
    void focusControl(const forms::Control* c);
    void activateIfNeeded();
    // The form was unloaded: the window leaves the screen and reaches the
    // model no more; the renderer destroys it later, or hands it the form's
    // next instance.
    void retire();
    bool retired() const { return retired_; }
    // The form was loaded again: the retired window takes the new instance,
    // keeping its widgets and its place. False when the instance has other
    // controls than the window was made for (it needs a window of its own).
    bool adopt();
    // The load step has ended: the widgets show the instance as it stands
    // now. Until then (or until the form is shown) they wait, so that the
    // many changes of a load are applied once.
    void ready();

    // For the views.
    QWidget* hostFor(const forms::Control& c) const;
    bool onShownTab(const forms::Control& c) const;
    void gesture(const std::string& name, int index, const std::function<void(forms::Form&)>& g, bool resync = true);
    void reapply(const std::string& name, int index = -1);
    // Draws the pictures again: some finished decoding.
    void refreshPictures();
    void layoutDocked();
    void refreshClocks();
    // The view whose widget is w or holds it (the control under the pointer).
    ControlView* ownerView(QWidget* w) const;
    // The program has done what it does by itself after a show, a restore or
    // a return: the window framed (where a window manager runs), and no look
    // at its place, state or map still to come. A maximised window's place
    // is not looked at.
    bool settled() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // What a window is made for: its controls and menus, in order.
    struct Part {
        std::string name;
        int index;
        forms::ControlKind kind;
        std::string parentMenu;
        bool operator==(const Part&) const = default;
    };
    static std::vector<Part> partsOf(const forms::Form& form);

    void build();
    void applyFlags();
    void applyWindow();
    void applyGeometry(bool force);
    // Puts the client area at the place, or as near it as keeps the window
    // with its frame inside the work area.
    void placeClientArea(QPoint client);
    // The window's size when it is not maximised: its form's, menu bar
    // included.
    QSize restoredSize() const;
    // Once the window is shown or restored by the program, until the window
    // manager has framed it and it is seen on the X server where it belongs:
    // put at its place, or as near it as keeps it inside the work area. From
    // then on a move, a resize or a change of state is the user's.
    void keepInsideWorkArea();
    // Places the window once it is framed: at `at` (its client area), or
    // where it is when none is given.
    void startPlacing(std::optional<QPoint> at);
    void endPlacing();
    // Notes where the window is as it leaves the screen.
    void rememberPlace();
    // Until the window manager shows the window in the state it was shown
    // in, its changes of state are its answer to the show, not the user's.
    void lookAtShownState();
    // The user changed the window's state: the form says so.
    void takeUsersState();
    void arrangeTabOrder();
    void stackControls();
    bool mouseGesture(ControlView& v, QWidget* w, QEvent* e);

    Renderer& renderer_;
    forms::Form& form_;
    ClientArea* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::unique_ptr<MenuBarView> menus_;
    std::vector<std::unique_ptr<ControlView>> views_;
    std::map<std::pair<std::string, int>, ControlView*> byName_;
    std::map<QWidget*, ControlView*> byWidget_;
    std::vector<Part> parts_;
    bool retired_ = false;
    bool building_ = true;   // an instance is loading: the widgets wait for ready()
    bool shownOnce_ = false;
    Qt::WindowFlags appliedFlags_;
    bool flagsApplied_ = false;
    // The window's place and size as last taken from the model, so that a
    // change of another property does not undo the user's moves.
    int appliedLeft_ = -1, appliedTop_ = -1, appliedWidth_ = -1, appliedHeight_ = -1;
    forms::WindowState appliedState_ = forms::WindowState::Normal;
    // The state the window had before it was minimised: a minimised window
    // the program shows again comes back in it.
    forms::WindowState unminimisedState_ = forms::WindowState::Normal;
    QTimer placeLook_;  // active while the window is placed
    bool placed_ = true;  // no placing is under way or to come
    bool framedSeen_ = false;  // since the placing began
    bool restoringSize_ = false;  // restored from maximised: to its form's size
    bool seenPlaced_ = false;  // seen at its place on the server, since placedSince_
    std::chrono::steady_clock::time_point placingSince_, framedSince_, placedSince_;
    std::optional<QPoint> placeWanted_;  // the client area's place, none: where it is
    bool centredAtShow_ = false;  // centred at its first show, while it is placed
    // The program showed the window maximised, and the user has not changed
    // its state since: the window manager's restore gives it its layout's
    // place and size (it restores to the size the window was mapped at).
    bool maximisedByProgram_ = false;
    // Where the window was when it was hidden: it comes back there.
    std::optional<QPoint> placeAtHide_;
    QTimer stateSettle_;  // a window just shown (again), until shown as asked
    std::chrono::steady_clock::time_point settleSince_, shownOtherwiseSince_;
    bool shownOtherwise_ = false;  // seen on the screen in another state than asked
    bool exposedSinceShow_ = true;  // the window manager has shown the window shown last
    QPointer<QWindow> watchedHandle_;
    // Hides and shows the window again, in step with the window manager.
    std::unique_ptr<KeptWindow> kept_;
};

}  // namespace view
