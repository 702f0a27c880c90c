/*
 * Tells the runtime about the tray icon's state and forwards window notices and pop-up menus for
 * it. A notice to the runtime is sent only while the control is active and a runtime exists.
 * Changes to the icon or tip are sent only while the icon is shown, whereas switching visibility
 * is sent both ways, so the runtime learns of removal too.
 */
#include "forms/tray_icon.hpp"

#include "forms/form.hpp"
#include "forms/runtime.hpp"

namespace forms {

TrayIcon::TrayIcon() : Control(ControlKind::TrayIcon) {}

void TrayIcon::publish() {
    // Before the form is active nothing is sent; started() sends it later.
    if (active() && hasRuntime()) runtime().trayIconChanged(*this);
}

void TrayIcon::setTrayIcon(Picture p) {
    if (icon_ == p) return;
    icon_ = std::move(p);
    changed("trayIcon");
    if (shown_) publish();
}

void TrayIcon::setTrayTip(std::string tip) {
    if (tip_ == tip) return;
    tip_ = std::move(tip);
    changed("trayTip");
    if (shown_) publish();
}

void TrayIcon::setTrayIconShown(bool v) {
    if (shown_ == v) return;
    shown_ = v;
    changed("trayIconShown");
    publish();
}

void TrayIcon::TrayStartupShown(std::int32_t hwnd) { runtime().trayNotice(*this, TrayNotice::StartupShown, hwnd); }
void TrayIcon::TrayStartupHidden(std::int32_t hwnd) { runtime().trayNotice(*this, TrayNotice::StartupHidden, hwnd); }
void TrayIcon::TrayWindowHiding(std::int32_t hwnd) { runtime().trayNotice(*this, TrayNotice::WindowHiding, hwnd); }
void TrayIcon::TrayWindowShowing(std::int32_t hwnd) { runtime().trayNotice(*this, TrayNotice::WindowShowing, hwnd); }

void TrayIcon::TrayPopupMenu(const std::string& menuName) { form().popupMenu(menuName); }

void TrayIcon::started() {
    // Covers a trayIconShown set to true before the control became active.
    if (shown_) publish();
}

void TrayIcon::retired() {
    // The icon goes with its form.
    if (!shown_) return;
    // Clearing shown_ before notifying lets the runtime see the icon as gone. The call tests only
    // hasRuntime(), not active().
    shown_ = false;
    if (hasRuntime()) runtime().trayIconChanged(*this);
}

}  // namespace forms
