#pragma once
// The desktop's notification area, as X11 desktops keep it: whoever owns
// the selection _NET_SYSTEM_TRAY_S<screen>. A panel started after the
// launcher announces itself by a MANAGER message on the root window; the
// owner's window is destroyed when the panel goes. Qt does not reliably put
// an icon it already has into an area that came later, so the tray icons
// are put anew into each area this reports.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <functional>

namespace view {

class NotificationArea : public QAbstractNativeEventFilter {
public:
    // `changed` runs from the event loop (never inside Qt's event handling)
    // after an area appeared or went.
    explicit NotificationArea(std::function<void()> changed);
    ~NotificationArea() override;
    NotificationArea(const NotificationArea&) = delete;
    NotificationArea& operator=(const NotificationArea&) = delete;

    // Whether an area is there now: on X11 the selection's owner, elsewhere
    // whatever Qt finds.
    bool present() const;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    // Takes the selection's owner now and watches its window for its end.
    void follow(std::uint32_t owner);
    void announce();

    std::function<void()> changed_;
    QObject context_;  // the queued announcements die with this object
    bool x11_ = false;
    std::uint32_t root_ = 0;
    std::uint32_t selection_ = 0;
    std::uint32_t manager_ = 0;
    std::uint32_t owner_ = 0;
    bool announcing_ = false;
};

}  // namespace view
