// The game list of Remove Game through the real Qt view, offscreen: what the
// user types is what the box shows and what OK acts on, with no completion
// from the list, whether OK is clicked or pressed by Alt+O.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <string>
#include <tuple>

#include "games/remove_game.hpp"
#include "games/remove_game_confirm.hpp"
#include "view/form_window.hpp"
#include "view_system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;

// How OK is pressed: a mouse click on the button, or Alt+O typed into the box's edit field.
enum class Press { Mouse, AltO };

struct TypedCase {
    const char* name;
    const char* typed;
    int removedSlot;  // 0: none, the box says so
};

// Slot 1 "Maze Runner", slot 2 "Go", slot 3 "Chess".
const TypedCase kTyped[] = {
    {"BeginningOfAName", "Maz", 0},
    {"NameInOtherCase", "go", 0},
    {"WholeName", "Go", 2},
};

// Each Press is combined with each TypedCase, so the suite runs 2 × 3 = 6 tests.
class GameListThroughTheView : public ViewSystemTest,
                               public ::testing::WithParamInterface<std::tuple<Press, TypedCase>> {};

TEST_P(GameListThroughTheView, OkActsOnExactlyWhatTheBoxShows) {
    const auto& [press, c] = GetParam();
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGame(1, "Maze Runner", "maze");
    putGame(2, "Go", "go");
    putGame(3, "Chess", "chess");
    start();
    brindlemoor::Remove_Game& dialog = form<brindlemoor::Remove_Game>();
    forms::dispatch([&] { dialog.load(); });
    settle();
    QWidget* window = renderer.window(dialog);
    ASSERT_NE(window, nullptr);
    // The dialog is made the active window, and the test waits for that, so that keys typed later,
    // the Alt+O shortcut above all, go to this dialog.
    window->activateWindow();
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return QApplication::activeWindow() == window; }, "the window to be active"));

    QComboBox* list = widget<QComboBox>(dialog, "Response");
    ASSERT_NE(list, nullptr);
    QLineEdit* edit = list->lineEdit();
    // The box opens on the first game's caption.
    EXPECT_EQ(edit->text(), "Maze Runner");
    edit->setFocus();
    // Ctrl+A, then Backspace, empties the edit field, so the typed text becomes its whole content;
    // without this, "Maz" would be added to "Maze Runner".
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, c.typed);
    QTest::keyClick(edit, Qt::Key_Return);  // presses nothing, changes nothing
    settle();
    // Both the edit field and the form's Response must hold exactly what was typed, so "Maz" was
    // not completed to "Maze Runner" and "go" was not changed to "Go".
    EXPECT_EQ(edit->text(), c.typed);
    EXPECT_EQ(dialog.Response->text(), c.typed);

    // Answers the box that says no game bears the name.
    QString boxText, boxTitle;
    // The answer is set up before OK is pressed, because the message box is modal and would
    // otherwise hold the test inside the press.
    if (c.removedSlot == 0)
        modals.answer<QMessageBox>("the box that says no game bears the name", [&](QMessageBox* box) {
            boxText = box->text();
            boxTitle = box->windowTitle();
            box->accept();
        });
    if (press == Press::Mouse) {
        QAbstractButton* ok = widget<QAbstractButton>(dialog, "OK");
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    } else {
        QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
    }
    // A button pressed by its key clicks a moment later.
    if (c.removedSlot == 0)
        testsupport::waitUntil([&] { return !boxText.isEmpty(); }, "the box that says no game bears the name");
    else testsupport::waitUntil([&] { return !dialog.isLoaded(); }, "Remove Game to close");
    settle();

    if (c.removedSlot == 0) {
        EXPECT_EQ(boxText.toStdString(), std::string("No game named \"") + c.typed + "\" is on the board.");
        EXPECT_EQ(boxTitle, "Remove Game");
        ASSERT_TRUE(dialog.isShown());
        EXPECT_EQ(edit->text(), c.typed);
        for (const char* name : {"Maze Runner", "Go", "Chess"}) {
            bool kept = false;
            // Each of the three names must still be the caption of one of slots 1 to 3. Because of
            // the ||, the check passes no matter which slot holds the name.
            for (int n = 1; n <= 3; ++n) kept = kept || ReadSetting(brindlemoor::SlotSection(n), "Caption") == name;
            EXPECT_TRUE(kept) << name;
        }
    } else {
        EXPECT_TRUE(boxText.isEmpty());
        EXPECT_FALSE(dialog.isLoaded());
        // The removed slot's caption now reads back the same as its own section name.
        EXPECT_EQ(ReadSetting(brindlemoor::SlotSection(c.removedSlot), "Caption"),
                  brindlemoor::SlotSection(c.removedSlot));
        // Slot 1's "Maze Runner" stays, so OK removed only the game whose caption matches the
        // typed text exactly.
        EXPECT_EQ(ReadSetting("Command1", "Caption"), "Maze Runner");
        EXPECT_TRUE(form<brindlemoor::RemoveGameConfirm>().isShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameListThroughTheView,
                         ::testing::Combine(::testing::Values(Press::Mouse, Press::AltO),
                                            ::testing::ValuesIn(kTyped)),
                         [](const auto& info) {
                             // Test names join the press and the case, for example
                             // "Mouse_WholeName" or "AltO_NameInOtherCase".
                             return std::string(std::get<0>(info.param) == Press::Mouse ? "Mouse_" : "AltO_") +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace systemtest
