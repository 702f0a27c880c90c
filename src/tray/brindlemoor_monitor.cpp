#include "tray/brindlemoor_monitor.hpp"

#include "app/startup.hpp"
#include "platform/pictures.hpp"

namespace brindlemoor {

BrindlemoorMonitor::BrindlemoorMonitor() : forms::Form("BrindlemoorMonitor") {}

void BrindlemoorMonitor::layout(forms::Layout& l) {
    l.window().caption("Form1").showInTaskbar(false);

    l.add<forms::TrayIcon>("qorSysTray1")
        .trayIcon(platform::resource::programIcon)
        .trayTip("Brindlemoor");

    // Never shown in a menu bar: the tray icon pops it up.
    auto tray = l.menu("mnuqorSysTray1", "qorSysTray1").visible(false);
    tray.item("mnuqorSysTray1LoadTrayIcononStartup", "&Load Tray Icon on Startup").checked(true);
    tray.separator("mnuSeperator1");
    tray.item("mnuqorSysTray1AddNewGame", "&Add a New Game...");
    tray.item("mnuqorSysTray1RemoveGame", "&Remove a Game...");
    tray.separator("mnuSeperator2");
    tray.item("mnuqorSysTray1ToBrindlemoorShell", "To &Brindlemoor Shell...");
    tray.item("mnuqorSysTray1BacktoWindows95", "Back to &Windows 95...");
    tray.separator("mnuSeperator3");
    tray.item("mnuqorSysTray1About", "&About");
    tray.separator("mnuSeperator4");
    tray.item("mnuqorSysTray1Close", "&Close");
}

void BrindlemoorMonitor::onLoad() { RunStartup(); }

}  // namespace brindlemoor
