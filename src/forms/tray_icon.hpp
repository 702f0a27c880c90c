#pragma once
// The tray-icon control: an icon with a tooltip in the notification area,
// a pop-up menu for it, and two gestures on it. The runtime puts the icon on
// screen; the control tells it whenever the icon should appear, change or go.
#include <cstdint>
#include <string>

#include "forms/control.hpp"

namespace forms {

class TrayIcon : public Control {
public:
    TrayIcon();
    const Picture& trayIcon() const { return icon_; }
    void setTrayIcon(Picture p);
    const std::string& trayTip() const { return tip_; }
    void setTrayTip(std::string tip);
    // While true the icon stands in the notification area; a read gives the
    // last value written.
    bool trayIconShown() const { return shown_; }
    void setTrayIconShown(bool v);

    // Notices about the windows the icon stands for; passed on to the runtime.
    void TrayStartupShown(std::int32_t hwnd);
    void TrayStartupHidden(std::int32_t hwnd);
    void TrayWindowHiding(std::int32_t hwnd);
    void TrayWindowShowing(std::int32_t hwnd);
    // Pops up a menu of this control's form at the pointer; the item chosen
    // raises its Click. Returns when the menu has closed.
    void TrayPopupMenu(const std::string& menuName);

    // Events TrayActivate and TrayMenuRequest are raised by the gestures.

protected:
    void started() override;
    void retired() override;

private:
    void publish();
    Picture icon_;
    std::string tip_;
    bool shown_ = false;
};

}  // namespace forms
