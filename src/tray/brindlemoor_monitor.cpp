#include "tray/brindlemoor_monitor.hpp"

#include "tray/tray_commands.hpp"
#include "platform/pictures.hpp"
#include "store/shell_mode.hpp"
#include "tray/shell_mode_windows.hpp"
#include "tray/shell_switches.hpp"
#include "tray/tray_option_windows.hpp"
#include "ui/board.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

BrindlemoorMonitor::BrindlemoorMonitor() : forms::Form("BrindlemoorMonitor") {}

void BrindlemoorMonitor::layout(forms::Layout& l) {
    l.window().caption("Form1").showInTaskbar(false);

    l.add(qorSysTray1)
        .trayIcon(platform::resource::programIcon)
        .trayTip("Brindlemoor")
        .onTrayActivate(&BrindlemoorMonitor::qorSysTray1_TrayActivate)
        .onTrayMenuRequest(&BrindlemoorMonitor::qorSysTray1_TrayMenuRequest);

    // Never shown in a menu bar: the tray icon pops it up.
    auto tray = l.menu(mnuqorSysTray1, "qorSysTray1").visible(false);
    tray.item(mnuqorSysTray1LoadTrayIcononStartup, "&Load Tray Icon on Startup")
        .checked(true)
        .onClick(&BrindlemoorMonitor::mnuqorSysTray1LoadTrayIcononStartup_Click);
    tray.separator("mnuSeperator1");
    tray.item(mnuqorSysTray1AddNewGame, "&Add a New Game...")
        .onClick(&BrindlemoorMonitor::mnuqorSysTray1AddNewGame_Click);
    tray.item(mnuqorSysTray1RemoveGame, "&Remove a Game...")
        .onClick(&BrindlemoorMonitor::mnuqorSysTray1RemoveGame_Click);
    tray.separator("mnuSeperator2");
    tray.item(mnuqorSysTray1ToBrindlemoorShell, "To &Brindlemoor Shell...").onClick([] {
        commands::ToBrindlemoorShell.run();
    });
    tray.item(mnuqorSysTray1BacktoWindows95, "Back to &Windows 95...").onClick([] {
        commands::BacktoWindows95.run();
    });
    tray.separator("mnuSeperator3");
    tray.item(mnuqorSysTray1About, "&About").onClick([] { commands::AboutBrindlemoor.run(); });
    tray.separator("mnuSeperator4");
    tray.item(mnuqorSysTray1Close, "&Close").onClick(&BrindlemoorMonitor::mnuqorSysTray1Close_Click);
}

void BrindlemoorMonitor::onLoad() {
    // The start-up belongs to the run, not to this form: loaded again after
    // Disable Tray Icon's Yes took it away, the form only brings back its
    // menu, and its icon stays away as the stored option says.
    if (startedUp_) return;
    startedUp_ = true;
    RunStartup();
}

void BrindlemoorMonitor::qorSysTray1_TrayActivate() {
    // Hiding or showing the board is no unload; the mark waits for the next
    // one, which then counts as the program's own.
    WriteUnloadFlag();
    // Reading the board's visibility loads it when it was closed (left in
    // the tray by Exit): its board is built and it reads as hidden.
    forms::Form& board = BoardWindow();
    if (board.visible()) {
        qorSysTray1->TrayWindowHiding(hWnd());
        board.setVisible(false);
        setVisible(false);
    } else {
        qorSysTray1->TrayWindowShowing(hWnd());
        board.setVisible(true);
        setVisible(false);
        board.setFocus();  // to the front, as the active window
    }
}

void BrindlemoorMonitor::qorSysTray1_TrayMenuRequest() { qorSysTray1->TrayPopupMenu(mnuqorSysTray1.name()); }

void BrindlemoorMonitor::mnuqorSysTray1LoadTrayIcononStartup_Click() {
    // A closed board is loaded before the marks change: its load step sets
    // both marks from the stored option, and would otherwise undo the flip
    // of this item halfway through.
    BoardWindow().load();
    const bool nowOn =
        ToggleLoadTrayIconOnStartup(mnuqorSysTray1LoadTrayIcononStartup, commands::LoadTrayIconOnStartup.item());
    // Switched off from the tray, the next unload of the board counts as the
    // program's own.
    if (!nowOn) WriteUnloadFlag();
    OpenTrayOptionWindow(nowOn);
}

void BrindlemoorMonitor::mnuqorSysTray1AddNewGame_Click() {
    ShowBoard();
    commands::NewGame.run();
}

void BrindlemoorMonitor::mnuqorSysTray1RemoveGame_Click() {
    ShowBoard();
    commands::RemoveGame.run();
}

void BrindlemoorMonitor::mnuqorSysTray1Close_Click() {
    // At once: no unload step runs, so in shell mode nothing is asked; the
    // task manager is started all the same.
    EndAtUsersRequest();
}

}  // namespace brindlemoor
