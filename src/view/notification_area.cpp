#include "view/notification_area.hpp"

#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <xcb/xcb.h>

#include "view/x_connection.hpp"

namespace view {

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_atom_t intern(xcb_connection_t* x, const std::string& name) {
    auto reply = owned(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_window_t selectionOwner(xcb_connection_t* x, xcb_atom_t selection) {
    auto reply = owned(xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr));
    return reply ? reply->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// Adds `mask` to the events this program hears of a window, keeping those
// Qt asked for already. False when the window no longer exists.
bool hearOf(xcb_connection_t* x, xcb_window_t window, std::uint32_t mask) {
    auto attributes = owned(xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr));
    if (!attributes) return false;
    const std::uint32_t wanted = attributes->your_event_mask | mask;
    if (wanted == attributes->your_event_mask) return true;
    auto error =
        owned(xcb_request_check(x, xcb_change_window_attributes_checked(x, window, XCB_CW_EVENT_MASK, &wanted)));
    return !error;
}

}  // namespace

NotificationArea::NotificationArea(std::function<void()> changed) : changed_(std::move(changed)) {
    xcb_connection_t* x = qtConnection();
    if (!x) return;
    // The screen Qt's connection took, as the display's name gives it.
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screen)) screen = 0;
    std::free(host);
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screen && roots.rem > 1; ++i) xcb_screen_next(&roots);
    root_ = roots.data->root;
    selection_ = intern(x, "_NET_SYSTEM_TRAY_S" + std::to_string(screen));
    manager_ = intern(x, "MANAGER");
    if (selection_ == XCB_ATOM_NONE || manager_ == XCB_ATOM_NONE) return;
    // The MANAGER message goes to the root window's structure listeners.
    hearOf(x, root_, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    x11_ = true;
    qGuiApp->installNativeEventFilter(this);
    follow(selectionOwner(x, selection_));
}

NotificationArea::~NotificationArea() {
    if (x11_ && qGuiApp) qGuiApp->removeNativeEventFilter(this);
}

bool NotificationArea::present() const {
    // A tray reached through the session bus instead stands with no owner.
    return owner_ != XCB_WINDOW_NONE || QSystemTrayIcon::isSystemTrayAvailable();
}

void NotificationArea::follow(std::uint32_t owner) {
    xcb_connection_t* x = qtConnection();
    // An owner gone before it could be watched is asked for again: another
    // may have come meanwhile.
    while (owner != XCB_WINDOW_NONE && !hearOf(x, owner, XCB_EVENT_MASK_STRUCTURE_NOTIFY)) {
        const xcb_window_t now = selectionOwner(x, selection_);
        if (now == owner) owner = XCB_WINDOW_NONE;
        else owner = now;
    }
    owner_ = owner;
}

bool NotificationArea::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_CLIENT_MESSAGE: {
        const auto* news = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (news->window != root_ || news->type != manager_ || news->format != 32 ||
            news->data.data32[1] != selection_)
            return false;
        follow(news->data.data32[2]);
        announce();
        return false;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (owner_ == XCB_WINDOW_NONE || destroyed->window != owner_) return false;
        follow(selectionOwner(qtConnection(), selection_));
        announce();
        return false;
    }
    default: return false;
    }
}

void NotificationArea::announce() {
    // Qt hears of the change after this filter: the icons are shown or
    // taken away once it has.
    if (announcing_) return;
    announcing_ = true;
    QMetaObject::invokeMethod(&context_, [this] {
        announcing_ = false;
        changed_();
    }, Qt::QueuedConnection);
}

}  // namespace view
