// Remove Game: the slots of the chosen name emptied, their buttons hidden,
// and the board built again by the confirmation, shown or switched off.
#include "games/remove_game.hpp"
#include "games/remove_game_confirm.hpp"
#include "system_fixture.hpp"
#include "ui/board.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::SlotSection;
using brindlemoor::WriteSetting;

// Each test starts with Chess in slot 2 and Maze in slot 5, with Maze carrying its own font,
// colour and picture so that an emptied slot visibly differs from the defaults.
class RemoveGame : public SystemTest {
protected:
    void SetUp() override {
        firstRunDone();
        putGame(2, "Chess", "chess");
        putGame(5, "Maze", "c:\\maze.exe");
        WriteSetting("Command5", "FontName", "Arial");
        // The colour is stored as a decimal number: 255 is 0x0000FF, the value the first test
        // reads back from button 5 before the rebuild.
        WriteSetting("Command5", "BackgroundColor", "255");
        WriteSetting("Command5", "Picture", "c:\\pics\\maze.bmp");
        forms::dispatch([] { brindlemoor::ShowBoard(); });
        // Cleared after ShowBoard so that an "OK" found here later was written during the test;
        // the tests read it as the mark of a rebuild.
        WriteSetting("BrindlemoorMonitor", "Unload", "");
    }
    brindlemoor::Remove_Game& dialog() { return form<brindlemoor::Remove_Game>(); }
    brindlemoor::RemoveGameConfirm& confirm() { return form<brindlemoor::RemoveGameConfirm>(); }
    // Types the name into Response and clicks OK. The match is on the exact text, so "maze" and
    // "Maze" are different games, as EverySlotOfTheNameGoesAndNothingElse shows.
    void remove(const std::string& name) {
        forms::dispatch([this] { dialog().load(); });
        forms::gesture::changeText(dialog().Response, name);
        forms::gesture::click(dialog().OK);
    }
    // An emptied slot stores its own section name as Caption and Path, plus the default font and
    // colour. 16777215 is 0xFFFFFF, the white that button 5 shows after the rebuild. Picture
    // becomes "Picture" plus the slot number, e.g. "Picture5".
    static void expectEmpty(int n) {
        const std::string s = SlotSection(n);
        EXPECT_EQ(ReadSetting(s, "Caption", ""), s);
        EXPECT_EQ(ReadSetting(s, "Path", ""), s);
        EXPECT_EQ(ReadSetting(s, "FontBold", ""), "True");
        EXPECT_EQ(ReadSetting(s, "FontItalic", ""), "False");
        EXPECT_EQ(ReadSetting(s, "FontName", ""), "MS Sans Serif");
        EXPECT_EQ(ReadSetting(s, "FontSize", ""), "8");
        EXPECT_EQ(ReadSetting(s, "BackgroundColor", ""), "16777215");
        EXPECT_EQ(ReadSetting(s, "Picture", ""), "Picture" + std::to_string(n));
    }
};

TEST_F(RemoveGame, ConfirmationNamesTheGameAndItsOkRebuildsTheBoard) {
    remove("Maze");
    expectEmpty(5);
    EXPECT_EQ(ReadSetting("Command2", "Caption", ""), "Chess");
    EXPECT_FALSE(dialog().isLoaded());
    ASSERT_TRUE(confirm().isShown());
    EXPECT_EQ(confirm().RemovedGame->caption(), "Maze");
    // ShowWindow stays "1": showing the confirmation does not switch it off.
    EXPECT_EQ(ReadSetting("RemoveGameConfirm", "ShowWindow", ""), "1");
    // Until the rebuild the hidden button keeps the game's looks.
    EXPECT_FALSE(board().Command[5]->visible());
    EXPECT_EQ(board().Command[5]->caption(), "Maze");
    EXPECT_EQ(board().Command[5]->backColor(), 0x0000FFu);
    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Unload", ""), "");

    // Only this OK rebuilds the board: the confirmation unloads, the Unload mark becomes "OK", and
    // button 5 takes the emptied slot's caption and white colour.
    forms::gesture::click(confirm().OK);
    EXPECT_FALSE(confirm().isLoaded());
    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Unload", ""), "OK");
    EXPECT_TRUE(board().isShown());
    EXPECT_EQ(board().Command[5]->caption(), "Command5");
    EXPECT_EQ(board().Command[5]->backColor(), 0xFFFFFFu);
    EXPECT_FALSE(board().Command[5]->visible());
    EXPECT_TRUE(board().Command[2]->visible());
    EXPECT_TRUE(rt.boxes().empty());
}

// With ShowWindow "0" the confirmation is loaded but never shown, and the rebuild happens right
// after the store is written. The menu item's check follows the setting.
TEST_F(RemoveGame, SwitchedOffTheBoardIsRebuiltOnceTheRemovalIsStored) {
    WriteSetting("RemoveGameConfirm", "ShowWindow", "0");
    remove("Maze");
    expectEmpty(5);
    EXPECT_TRUE(confirm().isLoaded());
    EXPECT_FALSE(confirm().isShown());
    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Unload", ""), "OK");
    EXPECT_EQ(ReadSetting("RemoveGameConfirm", "ShowWindow", ""), "0");
    // Built from the store after the removal: the slot is free.
    EXPECT_TRUE(board().isShown());
    EXPECT_EQ(board().Command[5]->caption(), "Command5");
    EXPECT_FALSE(board().Command[5]->visible());
    EXPECT_FALSE(boardItem("mnuRemoveGameConfirmation")->checked());
}

// The first removal leaves the hidden confirmation loaded. A second removal then still empties the
// slot and hides the button but rebuilds nothing, which the hand-set caption of button 7 and the
// empty Unload mark prove.
TEST_F(RemoveGame, ConfirmationStillLoadedRunsNothingMore) {
    WriteSetting("RemoveGameConfirm", "ShowWindow", "0");
    remove("Chess");
    WriteSetting("BrindlemoorMonitor", "Unload", "");
    board().Command[7]->setCaption("not rebuilt");
    remove("Maze");
    expectEmpty(5);
    EXPECT_FALSE(board().Command[5]->visible());
    EXPECT_EQ(board().Command[7]->caption(), "not rebuilt");
    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Unload", ""), "");
}

TEST_F(RemoveGame, EverySlotOfTheNameGoesAndNothingElse) {
    putGame(9, "Maze", "c:\\maze2.exe");
    putGame(10, "maze", "c:\\maze3.exe");
    // Rebuilt so that buttons 9 and 10 show the games just stored before the removal runs.
    forms::dispatch([] { brindlemoor::RebuildBoard(); });
    WriteSetting("RemoveGameConfirm", "ShowWindow", "0");
    remove("Maze");
    expectEmpty(5);
    expectEmpty(9);
    EXPECT_FALSE(board().Command[5]->visible());
    EXPECT_FALSE(board().Command[9]->visible());
    EXPECT_EQ(ReadSetting("Command10", "Caption", ""), "maze");
    EXPECT_TRUE(board().Command[10]->visible());
}

TEST_F(RemoveGame, CancelChangesNothing) {
    forms::dispatch([this] { dialog().load(); });
    forms::gesture::changeText(dialog().Response, "Maze");
    forms::gesture::click(dialog().Cancel);
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_FALSE(confirm().isLoaded());
    EXPECT_EQ(ReadSetting("Command5", "Caption", ""), "Maze");
    EXPECT_TRUE(board().Command[5]->visible());
}

// OK pressed with Response left as loaded empties slot 1, so the dialog starts out on slot 1's
// game.
TEST_F(RemoveGame, GameInSlot1IsTheChoiceWhenOkIsPressedAtOnce) {
    putGame(1, "Pong", "pong");
    forms::dispatch([] { brindlemoor::RebuildBoard(); });
    forms::dispatch([this] { dialog().load(); });
    forms::gesture::click(dialog().OK);
    expectEmpty(1);
}

// A removal run from inside one of the main window's own menu commands: the
// rebuild unloads and reloads that very window while its command still runs.
TEST_F(RemoveGame, RebuildInsideTheMainWindowsOwnHandler) {
    // Switched off, so the rebuild runs inside the handler itself rather than after a later
    // confirmation click.
    WriteSetting("RemoveGameConfirm", "ShowWindow", "0");
    bool finished = false;
    // Everything after the click on OK acts through board(), which by then names the rebuilt
    // window; finished proves the handler ran to its end.
    board().mnuRemoveGame->setHandler(forms::Event::Click, [&](forms::EventArgs&) {
        dialog().load();
        dialog().Response->setText("Maze");
        forms::gesture::click(dialog().OK);
        // The command goes on, on the rebuilt window.
        board().mnuRemoveGame->setEnabled(true);
        board().StatusBar1->setPanelText(1, "after");
        finished = true;
    });
    forms::gesture::clickMenu(board().mnuRemoveGame);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(rt.errorBoxes().empty());
    expectEmpty(5);
    EXPECT_TRUE(board().isShown());
    EXPECT_FALSE(board().Command[5]->visible());
    // "after" on the status bar shows that the handler's last steps reached the window that is
    // shown now.
    EXPECT_EQ(board().StatusBar1->panel(1).text, "after");
}

}  // namespace
}  // namespace systemtest
