// The user's gestures on widgets reach the model, through forms::gesture.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "view/tab_view.hpp"
#include "view_fixture.hpp"

namespace viewtest {
namespace {

using forms::Layout;

// Drives two forms with real Qt input: a form of buttons, a text box, a check box, a combo box and
// tabs, and a form that browses files. The input is clicks plus key and mouse events sent straight
// to the widgets. Each test checks that a gesture changes the model and raises only the expected
// handlers. Each handler is wired through TestForm::note, which appends its label to form.events,
// so a test compares that list with the events it expects, in order. The type helper sends each
// character as a press and a release carrying only text, with no key code.
void type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

class ViewGestures : public ViewTest {
protected:
    ViewGestures()
        : form("Dialog", [](TestForm& f, Layout& l) {
              l.window().caption("Dialog").border(forms::BorderStyle::FixedSingle).size(6000, 4500);
              l.add<forms::CommandButton>("OK")
                  .caption("&OK")
                  .bounds(120, 120, 1215, 495)
                  .onClick(f.note("OK.Click"));
              l.add<forms::CommandButton>("Off")
                  .caption("Off")
                  .bounds(1440, 120, 1215, 495)
                  .enabled(false)
                  .onClick(f.note("Off.Click"));
              l.add<forms::TextBox>("Name").bounds(120, 720, 2400, 285).onChange(f.note("Name.Change"));
              l.add<forms::CheckBox>("Show")
                  .caption("Show")
                  .bounds(120, 1200, 2400, 255)
                  .onClick(f.note("Show.Click"));
              // Both Click and Change are noted, so the combo test can show which of the two
              // choosing an item raises.
              l.add<forms::ComboBox>("Games")
                  .item("Maze")
                  .item("Chess")
                  .bounds(120, 1560, 2400, 315)
                  .onClick(f.note("Games.Click"))
                  .onChange(f.note("Games.Change"));
              l.add<forms::TabControl>("Tabs")
                  .tab("One")
                  .tab("Two")
                  .bounds(2700, 120, 3000, 1500)
                  .onClick(f.note("Tabs.Click"));
              // Unloads its own form from inside its click handler, then records a mark to show
              // that the handler ran on after the unload.
              l.add<forms::CommandButton>("Bye").caption("Bye").bounds(120, 2400, 1215, 495).onClick([&f] {
                  f.unload();
                  f.events.push_back("after unload");
              });
          }) {
        showForm(form);
    }
    TestForm form;
};

// A double-click on a list's row, event by event as the window system sends
// it: press, release, double-click, release.
void doubleClick(QListWidget* list, int row) {
    // The centre of the row's rectangle, in viewport coordinates.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // The buttons still held after the event: none after a release, the left button otherwise.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // Sent straight to the viewport, which is the widget that takes a list's mouse input.
        QMouseEvent e(type, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    }
}

TEST_F(ViewGestures, AClickReachesTheHandlerAndADisabledButtonRaisesNothing) {
    widget<QPushButton>(form, "OK")->click();
    // click() does nothing on a disabled button, so no Off.Click may appear.
    widget<QPushButton>(form, "Off")->click();
    EXPECT_EQ(form.events, std::vector<std::string>{"OK.Click"});
}

TEST_F(ViewGestures, EnterPressesTheFocusedButton) {
    QPushButton* ok = widget<QPushButton>(form, "OK");
    // Carries both the key code and the text "\r", as a real Return press does.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(ok, &enter);
    EXPECT_EQ(form.events, std::vector<std::string>{"OK.Click"});
}

TEST_F(ViewGestures, TypingChangesTheModelsText) {
    QLineEdit* edit = widget<QLineEdit>(form, "Name");
    edit->setFocus();
    type(edit, "Go");
    EXPECT_EQ(form.control<forms::TextBox>("Name").text(), "Go");
    // Two characters give two Change events, one per keystroke.
    EXPECT_EQ(form.events, (std::vector<std::string>{"Name.Change", "Name.Change"}));
}

TEST_F(ViewGestures, ACheckBoxClickTogglesTheModelsValue) {
    widget<QCheckBox>(form, "Show")->click();
    EXPECT_EQ(form.control<forms::CheckBox>("Show").value(), forms::CheckBox::Checked);
    EXPECT_EQ(widget<QCheckBox>(form, "Show")->checkState(), Qt::Checked);
    EXPECT_EQ(form.events, std::vector<std::string>{"Show.Click"});
}

TEST_F(ViewGestures, ChoosingAComboItemSetsTheTextAndClicks) {
    QComboBox* combo = widget<QComboBox>(form, "Games");
    // The user opens the list and clicks its second row.
    combo->showPopup();
    QAbstractItemView* rows = combo->view();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                      rows->visualRect(rows->model()->index(1, 0)).center());
    // Choosing a row sets the model's text and raises Click alone; the events list shows no
    // Change.
    EXPECT_EQ(form.control<forms::ComboBox>("Games").text(), "Chess");
    EXPECT_EQ(combo->currentText(), "Chess");
    EXPECT_EQ(form.events, std::vector<std::string>{"Games.Click"});
}

TEST_F(ViewGestures, ATabClickSelectsTheTab) {
    // The cast gives null unless the view for Tabs is a TabControlView, which the assertion
    // reports.
    auto* tabs = dynamic_cast<view::TabControlView*>(window(form)->view("Tabs"));
    ASSERT_NE(tabs, nullptr);
    // Clicks the centre of the second tab.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(1).center());
    EXPECT_EQ(form.control<forms::TabControl>("Tabs").tab(), 1);
    EXPECT_EQ(form.events, std::vector<std::string>{"Tabs.Click"});
}

TEST_F(ViewGestures, TheCloseBoxUnloadsTheForm) {
    // Closing the window unloads the model, and the form then has no window.
    window(form)->close();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(window(form), nullptr);
}

TEST_F(ViewGestures, AFormUnloadedByItsOwnHandlerLeavesTheScreenAtOnceAndIsDeletedLater) {
    // A QPointer becomes null once its object is deleted, which lets the test watch when the
    // deletion happens.
    QPointer<view::FormWindow> old = window(form);
    QPointer<QPushButton> bye = widget<QPushButton>(form, "Bye");
    bye->click();
    // Unloading raised no noted events; only the handler's own mark is in the list.
    EXPECT_EQ(form.events, std::vector<std::string>{"after unload"});
    EXPECT_FALSE(form.isLoaded());
    ASSERT_FALSE(old.isNull());  // its button's code was still running
    EXPECT_FALSE(old->isVisible());
    // Processing events runs the deferred deletion of the window and its button.
    runtime.doEvents();
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(bye.isNull());
}

TEST_F(ViewGestures, AWindowAsksTheModelBeforeItCloses) {
    // An unload step that refuses keeps the window on the screen.
    struct Stubborn : TestForm {
        using TestForm::TestForm;
        // Setting cancel refuses the unload.
        void onUnload(int& cancel) override { cancel = 1; }
    } stubborn("Stubborn", [](TestForm&, Layout& l) { l.window().size(3000, 1500); });
    showForm(stubborn);
    window(stubborn)->close();
    // Lets any queued close handling run before the checks.
    settle();
    EXPECT_TRUE(stubborn.isLoaded());
    EXPECT_TRUE(window(stubborn)->isVisible());
}

TEST_F(ViewTest, ListsFollowTheDrivesAndTellTheModelTheUsersChoice) {
    // Two subfolders and one file under games.
    std::filesystem::create_directories(home.driveC() / "games" / "maze");
    std::filesystem::create_directories(home.driveC() / "games" / "chess");
    { std::ofstream(home.driveC() / "games" / "start.exe") << "x"; }
    TestForm form("Browse", [](TestForm& f, Layout& l) {
        l.window().size(6000, 4500);
        l.add<forms::DirListBox>("Dir").bounds(120, 120, 2400, 1800).onChange(f.note("Dir.Change"));
        l.add<forms::FileListBox>("Files")
            .bounds(2700, 120, 2400, 1800)
            .onClick(f.note("Files.Click"))
            .onDblClick(f.note("Files.DblClick"));
    }, [](TestForm& f) {
        // Set by the load step; the Change events these raise are cleared once the form is shown.
        f.control<forms::DirListBox>("Dir").setPath("c:\\games");
        f.control<forms::FileListBox>("Files").setPath("c:\\games");
    });
    showForm(form);
    form.events.clear();  // the load step's own path changes
    auto* dirs = widget<QListWidget>(form, "Dir");
    auto* files = widget<QListWidget>(form, "Files");
    // c:\, games (current), then its two subfolders.
    ASSERT_EQ(dirs->count(), 4);
    EXPECT_EQ(dirs->item(0)->text().trimmed(), "c:\\");
    // Row 1 is the current folder, games.
    EXPECT_EQ(dirs->currentRow(), 1);
    // The file list shows only the file, not the subfolders.
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), "start.exe");

    doubleClick(files, 0);
    // The press raises Click and the double-click raises DblClick, in that order.
    EXPECT_EQ(form.events, (std::vector<std::string>{"Files.Click", "Files.DblClick"}));

    // A double-click on a subfolder opens it (the list is filled afresh
    // while the click is still being handled).
    const int row = dirs->count() - 1;
    // Row texts are trimmed before comparing, as for the root row above.
    const QString last = dirs->item(row)->text().trimmed();
    doubleClick(dirs, row);
    EXPECT_EQ(form.control<forms::DirListBox>("Dir").path(), "c:\\games\\" + last.toStdString());
    EXPECT_EQ(form.events.back(), "Dir.Change");
    // After the refill, the current row is the folder just opened.
    EXPECT_EQ(dirs->item(dirs->currentRow())->text().trimmed(), last);
}

}  // namespace
}  // namespace viewtest
