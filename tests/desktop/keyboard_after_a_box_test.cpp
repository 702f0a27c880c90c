// Where the keyboard is once a box (or a dialog of Qt's) is answered, on a
// real desktop: back in the window the box belongs to, whatever the window
// manager does with the keyboard as a window goes (xfwm4 gave it to the
// board behind the window; with none it fell to the root window). The
// user's keys and clicks go through the X server (xdotool), to whichever
// window the server sends them.
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>

#include "appearance/load_picture.hpp"
#include "batchtool/batch_file_creation_utility.hpp"
#include "desktop_fixture.hpp"
#include "view/form_window.hpp"
#include "view/x_connection.hpp"

namespace desktoptest {
namespace {

using namespace std::chrono_literals;
using brindlemoor::form;

// A window of the program as the X server has it (null for none of them),
// and what it is, in words.
struct Seen {
    QWidget* window = nullptr;
    std::string said;
};

// The window of the program that holds the X window (the window itself or
// one inside it), and what the X window is, in words.
Seen programWindowOf(xcb_window_t window) {
    xcb_connection_t* x = view::qtConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    if (window == XCB_NONE) return {nullptr, "no window"};
    if (window == XCB_INPUT_FOCUS_POINTER_ROOT) return {nullptr, "the window under the pointer (PointerRoot)"};
    if (window == root) return {nullptr, "the root window"};
    for (xcb_window_t w = window; w != XCB_NONE && w != root;) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->internalWinId() == w)
                return {top,
                        "\"" + top->windowTitle().toStdString() + "\" (" + top->objectName().toStdString() + ")"};
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, w), nullptr);
        w = tree ? tree->parent : static_cast<xcb_window_t>(XCB_NONE);
        std::free(tree);
    }
    char id[32];
    std::snprintf(id, sizeof id, "0x%x", window);
    return {nullptr, std::string("window ") + id + ", none of the program's"};
}

// Where the X server sends the keyboard now.
Seen keyboardNow() {
    xcb_connection_t* x = view::qtConnection();
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    const xcb_window_t focus = reply ? reply->focus : static_cast<xcb_window_t>(XCB_NONE);
    std::free(reply);
    return programWindowOf(focus);
}

// The deepest window under the pointer, as the X server gives a click.
Seen underThePointer() {
    xcb_connection_t* x = view::qtConnection();
    xcb_window_t w = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_pointer_reply_t* at = xcb_query_pointer_reply(x, xcb_query_pointer(x, w), nullptr);
        const xcb_window_t child = at ? at->child : static_cast<xcb_window_t>(XCB_NONE);
        std::free(at);
        if (child == XCB_NONE) break;
        w = child;
    }
    return programWindowOf(w);
}

// Presses keys (xdotool's names: "Return", "ctrl+p") or types a text, as the
// user at the keyboard: the X server gives them to the window that has it.
void pressKeys(const std::string& keys) {
    const std::string command = "xdotool key --clearmodifiers " + keys;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void typeText(const std::string& text) {
    const std::string command = "xdotool type --clearmodifiers '" + text + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class KeyboardAfterABox;

// A window that boxes or Qt's dialogs come up over, and what the user does
// there.
struct BoxOwner {
    const char* name;
    // Opens the window the box belongs to from the board, with the
    // keyboard; null for the board itself.
    QWidget* (*open)(KeyboardAfterABox&);
    // Does what brings the box up (the window's OK by its key, a click).
    void (*ask)(KeyboardAfterABox&, QWidget* owner);
    // The kind of window that comes up (a class of Qt's) and the key that
    // answers it.
    const char* box;
    const char* answer;
    // Uses the keyboard in the window once the last box is answered; empty
    // when the keys did there what they do there, else what was seen.
    std::string (*typeInto)(KeyboardAfterABox&, QWidget* owner);
};

class KeyboardAfterABox : public DesktopTest, public ::testing::WithParamInterface<BoxOwner> {
public:
    using DesktopTest::boardWindow;
    QWidget* widget(forms::Form& f, const std::string& name, int index = -1) {
        return renderer.widget(f, name, index);
    }
    bool shown(forms::Form& f) { return f.isLoaded() && renderer.window(f) && renderer.window(f)->isVisible(); }

    // Waits for the keyboard to be in the window: the X server sending it
    // there, and the program taking the window for the active one (its
    // keys' shortcuts act only then). Empty when it is, else where it was.
    static std::string keyboardComesTo(const QWidget* window, std::chrono::milliseconds deadline) {
        Seen now;
        if (waitUntil([&] { return (now = keyboardNow()).window == window && window->isActiveWindow(); }, deadline))
            return {};
        if (now.window != window) return "the keyboard is in " + now.said;
        return "the keyboard is in it, and the program has not taken it for the active window";
    }

    // The pointer on the widget's middle.
    static void movePointerOnto(QWidget* w) {
        ASSERT_NE(w, nullptr);
        const QPoint at = w->mapToGlobal(w->rect().center());
        const std::string move = "xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y());
        ASSERT_EQ(std::system(move.c_str()), 0) << move;
    }

    // A click on the widget's middle through the X server, once nothing is
    // in front of it there.
    void clickOnScreenAt(QWidget* w) {
        movePointerOnto(w);
        if (HasFatalFailure()) return;
        const QPoint at = w->mapToGlobal(w->rect().center());
        Seen under;
        ASSERT_TRUE(waitUntil([&] { return (under = underThePointer()).window == w->window(); }, 10s))
            << "the click on " << w->objectName().toStdString() << " at " << at.x() << "," << at.y()
            << " would land on " << under.said;
        clickOnScreen(at);
    }

    // The form's window once it is shown with the keyboard in it; null,
    // with the failure said, when it never is.
    QWidget* shownWithTheKeyboard(forms::Form& f) {
        QWidget* w = nullptr;
        const bool shown = waitUntil([&] {
            w = f.isLoaded() ? renderer.window(f) : nullptr;
            return w && w->isVisible();
        }, 10s);
        if (!shown) {
            ADD_FAILURE() << f.caption() << " never came up";
            return nullptr;
        }
        const std::string where = keyboardComesTo(w, 10s);
        if (!where.empty()) {
            ADD_FAILURE() << f.caption() << " came up without the keyboard: " << where;
            return nullptr;
        }
        return w;
    }
};

const BoxOwner kOwners[] = {
    // OK with Step 1 empty: "Please enter a response for Step 1".
    {"batch_utility",
     [](KeyboardAfterABox& t) {
    pressKeys("F3");
    return t.shownWithTheKeyboard(form<brindlemoor::BatchFileCreationUtility>());
}, [](KeyboardAfterABox&, QWidget*) { pressKeys("alt+o"); }, "QMessageBox", "Return",
     [](KeyboardAfterABox&, QWidget*) -> std::string {
    // Step 1 has the keyboard again once the box is answered.
    typeText("c:");
    auto& utility = form<brindlemoor::BatchFileCreationUtility>();
    std::string typed;
    if (waitUntil([&] { return (typed = utility.txtDrive->text()) == "c:"; }, 5s)) return {};
    return "typed \"c:\", Step 1 holds \"" + typed + "\"";
}},
    // A game that cannot be started: "The game could not be started".
    {"board", [](KeyboardAfterABox& t) -> QWidget* { return t.boardWindow(); },
     [](KeyboardAfterABox& t, QWidget*) {
    t.clickOnScreenAt(t.widget(form<brindlemoor::Brindlemoor>(), "Command", 1));
}, "QMessageBox", "Return",
     [](KeyboardAfterABox& t, QWidget*) -> std::string {
    // The board's own key: F3 opens the Batch File Creation Utility.
    pressKeys("F3");
    auto& utility = form<brindlemoor::BatchFileCreationUtility>();
    if (waitUntil([&] { return t.shown(utility); }, 5s)) return {};
    return "F3 did not open the Batch File Creation Utility";
}},
    // Load Picture's OK: its open dialog, cancelled.
    {"load_picture",
     [](KeyboardAfterABox& t) {
    pressKeys("ctrl+p");
    return t.shownWithTheKeyboard(form<brindlemoor::Load_Picture>());
}, [](KeyboardAfterABox&, QWidget*) { pressKeys("alt+o"); }, "QFileDialog", "Escape",
     [](KeyboardAfterABox&, QWidget*) -> std::string {
    // Its Cancel by its key.
    pressKeys("alt+c");
    auto& loadPicture = form<brindlemoor::Load_Picture>();
    if (waitUntil([&] { return !loadPicture.isLoaded(); }, 5s)) return {};
    return "Alt+C did not close Load Picture";
}},
};

TEST_P(KeyboardAfterABox, IsBackInTheWindowTheBoxBelongsTo) {
    const BoxOwner& owner = GetParam();
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGame(1, "Game 1", "c:\\games\\missing.exe");
    start();
    // The user gives the board the keyboard by a click into it where it
    // came up without (the splash taken down before the window manager
    // took it on may have it: xfwm4).
    if (!keyboardComesTo(boardWindow(), 5s).empty()) {
        QWidget* area = renderer.window(board())->clientArea();
        clickOnScreen(area->mapToGlobal(area->rect().bottomRight() - QPoint(20, 20)));
    }
    ASSERT_EQ(keyboardComesTo(boardWindow(), 10s), "")
        << "the board came up without the keyboard, and kept without after a click (" << windowManagerName() << ")";
    QWidget* window = owner.open(*this);
    ASSERT_NE(window, nullptr) << owner.name;
    // Placed by the program, with the pointer resting over it, as the
    // user's who works in it (fvwm's keyboard follows the pointer).
    ASSERT_TRUE(settledOnTheServer(window)) << owner.name;
    movePointerOnto(window);
    for (int box = 1; box <= 2; ++box) {
        bool answered = false;
        modals.answer<QDialog>(std::string(owner.box) + " " + std::to_string(box), [&](QDialog* b) {
            EXPECT_TRUE(b->inherits(owner.box)) << "a " << b->metaObject()->className() << " came up";
            // Answered as the user does, at the keyboard: it must be in the box.
            const std::string where = keyboardComesTo(b, 10s);
            EXPECT_EQ(where, "") << "box " << box << " came up without the keyboard";
            if (where.empty()) pressKeys(owner.answer);
            answered = true;
        });
        owner.ask(*this, window);
        if (!waitUntil([&] { return answered && !QApplication::activeModalWidget(); }, 20s)) {
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QString(BM_TEST_OUTPUT_DIR) + "/keyboard_after_a_box_" + owner.name + "_" +
                QString::fromStdString(windowManagerName()) + ".png");
            FAIL() << "box " << box << (answered ? " was answered and stayed" : " never came up");
        }
        modals.verifyAnswered();
        EXPECT_EQ(keyboardComesTo(window, 5s), "")
            << "after box " << box << " over " << owner.name << " (" << windowManagerName() << ")";
    }
    EXPECT_EQ(owner.typeInto(*this, window), "") << owner.name << " (" << windowManagerName() << ")";
}

INSTANTIATE_TEST_SUITE_P(Owners, KeyboardAfterABox, ::testing::ValuesIn(kOwners),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktoptest
