#pragma once
// The notification-area icons of the tray controls: one QSystemTrayIcon for
// each control whose icon is shown. A click raises the control's
// TrayActivate, the context gesture its TrayMenuRequest. Where the desktop
// has no notification area the controls keep their state and nothing shows.
#include <map>
#include <memory>
#include <string>
#include <utility>

class QSystemTrayIcon;

namespace forms {
class Form;
class TrayIcon;
}  // namespace forms

namespace view {

class Renderer;

class TrayIcons {
public:
    explicit TrayIcons(Renderer& renderer);
    ~TrayIcons();
    TrayIcons(const TrayIcons&) = delete;
    TrayIcons& operator=(const TrayIcons&) = delete;

    // The control's icon, tooltip or shown state changed.
    void update(forms::TrayIcon& control);
    // The icon on screen for a control, if any (for tests).
    QSystemTrayIcon* icon(const forms::Form& f, const std::string& name) const;
    // Whether any icon stands in the notification area now.
    bool anyShown() const { return !icons_.empty(); }

private:
    using Key = std::pair<const forms::Form*, std::string>;
    Renderer& renderer_;
    std::map<Key, std::unique_ptr<QSystemTrayIcon>> icons_;
};

}  // namespace view
