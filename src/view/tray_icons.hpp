#pragma once
// The notification-area icons of the tray controls: one QSystemTrayIcon for
// each control whose icon is shown. A click raises the control's
// TrayActivate, the context gesture its TrayMenuRequest. Where the desktop
// has no notification area the controls keep their state and nothing shows;
// the icons appear when an area does, and go when it goes.
#include <QPixmap>
#include <QString>
#include <QTimer>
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

class NotificationArea;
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
    // The area went away a moment ago while the launcher was left in it
    // alone: a panel being restarted takes the icons again once it is back.
    bool awaitingArea() const { return !wanted_.empty() && areaGone_.isActive(); }

private:
    using Key = std::pair<const forms::Form*, std::string>;
    struct Wanted {
        forms::Form* form = nullptr;
        QPixmap picture;
        QString tip;
    };
    void place(const Key& key, const Wanted& w);
    void remove(const Key& key);
    void areaChanged();

    Renderer& renderer_;
    std::map<Key, Wanted> wanted_;  // the controls whose icon is to be shown
    std::map<Key, std::unique_ptr<QSystemTrayIcon>> icons_;  // those standing in the area
    std::unique_ptr<NotificationArea> area_;
    QTimer areaGone_;
};

}  // namespace view
