// Windows kept above the board: a window shown while the board is on screen
// is transient for it, lives on while the board is unloaded, and follows the
// board built anew; a message box is modal over the window that asked.
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include "view/help_window.hpp"
#include "view_fixture.hpp"

namespace viewtest {
namespace {

using forms::Layout;

void boardLayout(TestForm&, Layout& l) {
    l.window().caption("Board").size(6000, 4000);
    l.add<forms::CommandButton>("Command", 1).caption("Chess").bounds(120, 120, 1215, 855);
}

void dialogLayout(TestForm& f, Layout& l) {
    l.window().caption("Dialog").border(forms::BorderStyle::FixedSingle).size(3000, 1500);
    l.add<forms::CommandButton>("Ask").caption("&Ask").bounds(120, 120, 1215, 495).onClick([&f] {
        f.events.push_back(forms::messageBox("Sure?", 4164, "Dialog") == forms::vbYes ? "yes" : "no");
    });
}

class Stacking : public ViewTest {
protected:
    Stacking() { renderer.setMainForm(&board); }
    QWindow* handle(forms::Form& f) {
        view::FormWindow* w = window(f);
        return w ? w->windowHandle() : nullptr;
    }
    // The board goes as it does at a launch: unloaded, its window destroyed.
    void unloadBoard() {
        forms::dispatch([&] { board.unload(); });
        runtime.doEvents();
        settle();
    }

    TestForm board{"Board", boardLayout};
    TestForm dialog{"Dialog", dialogLayout};
};

TEST_F(Stacking, AWindowShownOverTheBoardStaysAboveItAndOutlivesIt) {
    showForm(board);
    showForm(dialog);
    ASSERT_NE(handle(board), nullptr);
    EXPECT_EQ(handle(dialog)->transientParent(), handle(board));
    QPointer<view::FormWindow> dialogWindow = window(dialog);

    forms::dispatch([&] { board.hide(); });
    settle();
    EXPECT_TRUE(dialogWindow->isVisible()) << "hiding the board leaves the dialog";

    unloadBoard();
    EXPECT_EQ(window(board), nullptr);
    ASSERT_FALSE(dialogWindow.isNull()) << "unloading the board leaves the dialog's window";
    EXPECT_TRUE(dialogWindow->isVisible());
    EXPECT_TRUE(dialog.isLoaded());

    // The board built anew: the dialog on screen stays above the new window.
    showForm(board);
    EXPECT_EQ(window(dialog), dialogWindow.data());
    EXPECT_EQ(handle(dialog)->transientParent(), handle(board));
}

TEST_F(Stacking, AWindowShownWithoutTheBoardFollowsItWhenItComes) {
    showForm(dialog);
    EXPECT_EQ(handle(dialog)->transientParent(), nullptr);
    runtime.showHelp("c:\\brindlemoor\\moorvale.hlp", forms::helpcmd::forceFile, 0);
    showForm(board);
    EXPECT_EQ(handle(dialog)->transientParent(), handle(board));
    runtime.helpWindow().winId();
    EXPECT_EQ(runtime.helpWindow().windowHandle()->transientParent(), handle(board));
}

// Answers the next message box with its first button; notes its owner.
struct BoxWatch {
    QWidget* owner = nullptr;
    bool modal = false;
    bool seen = false;
    void arm(testsupport::ModalWatch& modals) {
        modals.answer<QMessageBox>("the message box", [this](QMessageBox* box) {
            seen = true;
            owner = box->parentWidget();
            modal = box->isModal();
            box->buttons().first()->click();
        });
    }
};

TEST_F(Stacking, AMessageBoxIsModalOverTheWindowThatAsked) {
    showForm(board);
    showForm(dialog);
    auto* ask = widget<QPushButton>(dialog, "Ask");
    ASSERT_NE(ask, nullptr);
    BoxWatch watch;
    watch.arm(modals);
    ask->click();
    settle();
    ASSERT_TRUE(watch.seen);
    EXPECT_EQ(watch.owner, window(dialog));
    EXPECT_TRUE(watch.modal);
    EXPECT_EQ(dialog.events.size(), 1u);

    // A box asked while a window of the view's own has the focus (the help)
    // still belongs to the form that was last active, not to no window.
    runtime.showHelp("c:\\brindlemoor\\moorvale.hlp", forms::helpcmd::forceFile, 0);
    settle();
    watch = BoxWatch{};
    watch.arm(modals);
    forms::dispatch([] { forms::messageBox("The device is not ready", 21, "Drive Not Ready"); });
    ASSERT_TRUE(watch.seen);
    EXPECT_EQ(watch.owner, window(dialog));

    // With the asking form gone, the box stands over the board.
    forms::dispatch([&] { dialog.unload(); });
    runtime.doEvents();
    watch = BoxWatch{};
    watch.arm(modals);
    forms::dispatch([] { forms::messageBox("The device is not ready", 21, "Drive Not Ready"); });
    ASSERT_TRUE(watch.seen);
    EXPECT_EQ(watch.owner, window(board));
}

}  // namespace
}  // namespace viewtest
