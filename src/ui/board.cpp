/*
 * Keeps the board's parts as function pointers in one function-local static, which InstallBoard
 * overwrites whole. Every accessor reads the parts through parts(), which throws logic_error while
 * the window pointer is still null, so any use before installation fails loudly.
 */
#include "ui/board.hpp"

#include <stdexcept>

#include "store/shell_mode.hpp"

namespace brindlemoor {

namespace {

BoardParts& installed() {
    static BoardParts parts{};
    return parts;
}

const BoardParts& parts() {
    const BoardParts& p = installed();
    if (!p.window) throw std::logic_error("the board is used before the program's start installed it");
    return p;
}

}  // namespace

void InstallBoard(const BoardParts& p) { installed() = p; }

forms::Form& BoardWindow() { return parts().window(); }
forms::Toolbar& BoardToolbar() { return parts().toolbar(); }
forms::Ctl<forms::CommandButton> GameButton(int n) { return parts().gameButton(n); }
void ShowBoard() { parts().show(); }

void RebuildBoard() {
    WriteUnloadFlag();
    BoardWindow().unload();
    ShowBoard();
}
forms::Form& TrayWindow() { return parts().trayWindow(); }
void RunStartup() { parts().runStartup(); }

void WaitSeconds(int n) {
    forms::Runtime& rt = forms::runtime();
    // The deadline is passed to waitEvents, which can return early on an event; the loop checks
    // again until the deadline is reached. For n of zero or less, the loop never runs.
    const double deadline = rt.now() + n;
    while (rt.now() < deadline) rt.waitEvents(deadline);
}

}  // namespace brindlemoor
