#include "app/game_commands.hpp"

#include "app/brindlemoor.hpp"
#include "forms/runtime.hpp"
#include "games/add_game.hpp"
#include "games/remove_game.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {

// Toolbar buttons by index, separators counted.
constexpr int kToolNewGame = 1;
constexpr int kToolRemoveGame = 2;
constexpr int kToolLoadPicture = 4;
constexpr int kToolRemovePicture = 5;
constexpr int kToolChangeFont = 7;
constexpr int kToolBackgroundColor = 8;
constexpr int kToolChangePath = 10;

void setTool(int index, bool enabled) { form<Brindlemoor>().Toolbar1->button(index).setEnabled(enabled); }

// The commands that need a game, in the order they are switched.
void setGameCommands(bool enabled, bool colorToo) {
    Brindlemoor& b = form<Brindlemoor>();
    b.mnuRemoveGame->setEnabled(enabled);
    setTool(kToolRemoveGame, enabled);
    b.mnuLoadPicture->setEnabled(enabled);
    setTool(kToolLoadPicture, enabled);
    b.mnuRemovePicture->setEnabled(enabled);
    setTool(kToolRemovePicture, enabled);
    b.mnuFont->setEnabled(enabled);
    setTool(kToolChangeFont, enabled);
    // Colour stays offered on an empty board: it also colours the board.
    b.mnuColor->setEnabled(colorToo);
    setTool(kToolBackgroundColor, colorToo);
    b.mnuChangePathFilename->setEnabled(enabled);
    setTool(kToolChangePath, enabled);
}

}  // namespace

bool BoardFull() {
    // Games fill the slots from the lowest free one, but a removal frees any
    // slot: a game in slot 63 says nothing about the others.
    for (int n = 1; n <= kSlotCount; ++n) {
        if (IsFreeSlot(n)) return false;
    }
    return true;
}

bool BoardEmpty() { return ReadSetting(SlotSection(1), SlotKey::Caption, "") == CaptionPlaceholder(1); }

void ShowBoardFullMessage() {
    forms::messageBox("The maximum number of games have been added, please remove a game", 4160,
                      "Maximum Number of Games");
}

void BeginAddGame() {
    if (BoardFull()) {
        ShowBoardFullMessage();
        return;
    }
    if (BoardEmpty()) {
        setGameCommands(true, true);
        form<BrindlemoorMonitor>().mnuqorSysTray1RemoveGame->setEnabled(true);
    }
    form<AddGame>().load();
}

void BeginRemoveGame() {
    if (BoardFull()) {
        form<Brindlemoor>().mnuAddGame->setEnabled(false);
        setTool(kToolNewGame, false);
        form<BrindlemoorMonitor>().mnuqorSysTray1AddNewGame->setEnabled(false);
    }
    form<Remove_Game>().load();
}

void RefreshGameCommands() {
    Brindlemoor& b = form<Brindlemoor>();
    if (BoardFull()) {
        b.mnuAddGame->setEnabled(true);
        setTool(kToolNewGame, true);
        setGameCommands(true, true);
        form<BrindlemoorMonitor>().mnuqorSysTray1AddNewGame->setEnabled(true);
        form<BrindlemoorMonitor>().mnuqorSysTray1RemoveGame->setEnabled(true);
    } else {
        setGameCommands(false, true);
        form<BrindlemoorMonitor>().mnuqorSysTray1RemoveGame->setEnabled(false);
    }
}

}  // namespace brindlemoor
