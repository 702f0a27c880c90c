// The pointer and the keyboard: MouseMove and MouseUp of controls and of the
// bare form, KeyPress to the focused control, and a handler that has the
// last word over what the user typed.
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <cctype>
#include <chrono>
#include <thread>

#include "view_fixture.hpp"

namespace viewtest {
namespace {

using forms::Layout;

// Builds a mouse event at a widget-local point, with its screen position mapped from it, and
// delivers it synchronously, so the handlers have run when this returns. button is the one that
// changes. held is what stays down after the event: a press includes it, a release passes
// NoButton.
void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class ViewPointer : public ViewTest {
protected:
    // Each handler records its name in form.events, so a test compares the exact sequence of
    // raised events.
    ViewPointer()
        : form("Board", [](TestForm& f, Layout& l) {
              l.window().size(6000, 4500);
              l.on(forms::Event::MouseMove, f.note("form.MouseMove"));
              // The button number is recorded so the test can see which button the event carried.
              // A right button arrives as 2.
              l.on(forms::Event::MouseUp,
                   [&f](forms::EventArgs& a) { f.events.push_back("form.MouseUp " + std::to_string(a.button)); });
              l.add<forms::CommandButton>("Command1")
                  .caption("Chess")
                  .bounds(1500, 1500, 1215, 855)
                  .onMouseMove(f.note("Command1.MouseMove"));
              l.add<forms::Frame>("Frame1").bounds(3000, 300, 2700, 2400).onClick(f.note("Frame1.Click"));
              // Inner's bounds count from Frame1's corner, not the form's.
              l.add<forms::Label>("Inner")
                  .caption("x")
                  .bounds(300, 600, 900, 255)
                  .inside("Frame1")
                  .onMouseMove(f.note("Inner.MouseMove"));
          }) {
        // The form is shown in the constructor, so every test here starts with its window up.
        showForm(form);
    }
    // The form's bare surface: form-level mouse events come from here, not from the controls.
    QWidget* client() { return window(form)->clientArea(); }
    TestForm form;
};

TEST_F(ViewPointer, AMoveOverAControlIsTheControlsAndOverTheBareFormTheForms) {
    // One move each over a control, the bare form and a label inside a frame. The expected list
    // shows each move raising exactly one event, and raising them in send order.
    send(widget(form, "Command1"), QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
    send(client(), QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
    send(widget(form, "Inner"), QEvent::MouseMove, {2, 2}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form.events, (std::vector<std::string>{"Command1.MouseMove", "form.MouseMove", "Inner.MouseMove"}));
}

TEST_F(ViewPointer, TheFormsMouseUpComesOnlyFromItsBareSurface) {
    // A right click on the bare surface raises the form's MouseUp with 2. The same click on the
    // button, which has no MouseUp handler, raises nothing.
    send(client(), QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
    send(client(), QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton, Qt::NoButton);
    QWidget* button = widget(form, "Command1");
    send(button, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
    send(button, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(form.events, std::vector<std::string>{"form.MouseUp 2"});
}

TEST_F(ViewPointer, AFrameTakesAClick) {
    QWidget* frame = widget(form, "Frame1");
    // At 15 twips a pixel the frame is 180 pixels wide, so x 150 is inside it. y 5 is above Inner,
    // which starts 40 pixels down.
    send(frame, QEvent::MouseButtonPress, {150, 5}, Qt::LeftButton, Qt::LeftButton);
    send(frame, QEvent::MouseButtonRelease, {150, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form.events, std::vector<std::string>{"Frame1.Click"});
}

TEST_F(ViewTest, AKeyGoesToTheFocusedControlsKeyPress) {
    std::vector<int> keys;
    TestForm form("Browse", [&](TestForm&, Layout& l) {
        l.window().size(6000, 4500);
        l.add<forms::DirListBox>("Dir").bounds(120, 120, 2400, 1800).onKeyPress([&](forms::EventArgs& a) {
            keys.push_back(a.keyAscii);
        });
    });
    showForm(form);
    // Qt gives focus only inside the active window, so the test waits for activation before
    // setting focus.
    window(form)->activateWindow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return QApplication::activeWindow() == window(form); },
                                       "the window to be active"));
    forms::dispatch([&] { form.control("Dir").setFocus(); });
    QWidget* list = widget(form, "Dir");
    ASSERT_EQ(QApplication::focusWidget(), list);
    // Return carries the text "\r", which reaches KeyPress as 13.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(list, &enter);
    // Down carries no text, so it raises no KeyPress, and the list holds only 13.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list, &down);
    EXPECT_EQ(keys, std::vector<int>{13});
}

TEST_F(ViewTest, WhatAChangeHandlerWritesIsWhatTheBoxShows) {
    TestForm form("Upper", [](TestForm& f, Layout& l) {
        l.add<forms::TextBox>("Name").bounds(0, 0, 2400, 285).onChange([&f] {
            auto& box = f.control<forms::TextBox>("Name");
            std::string upper = box.text();
            // The cast to unsigned char keeps toupper defined for bytes above 127.
            for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            box.setText(upper);
        });
    });
    showForm(form);
    auto* edit = widget<QLineEdit>(form, "Name");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(edit, &press);
    // Both the model and the line edit must hold the handler's "A", not the typed "a".
    EXPECT_EQ(form.control<forms::TextBox>("Name").text(), "A");
    EXPECT_EQ(edit->text(), "A");
}

TEST_F(ViewTest, FlushingTheScreenHidesUnloadedWindowsAndHandlesNoEvents) {
    int ticks = 0;
    TestForm clock(
        "Clock", [&](TestForm&, Layout& l) { l.add<forms::Timer>("Timer1").interval(1).onTimer([&] { ++ticks; }); });
    TestForm board("Board", [](TestForm&, Layout& l) { l.window().size(3000, 1500); });
    forms::dispatch([&] { clock.load(); });
    showForm(board);
    // A QPointer, so the pointer goes null if the window is deleted.
    QPointer<view::FormWindow> w = window(board);
    forms::dispatch([&] {
        board.unload();
        // The timer is overdue by now; a flush must not tick it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        runtime.flushScreen();
        EXPECT_FALSE(w->isVisible());
    });
    // ticks is still checked after the dispatch returns.
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace viewtest
