#include "view/tray_icons.hpp"

#include <QIcon>
#include <QSystemTrayIcon>

#include "forms/gestures.hpp"
#include "forms/tray_icon.hpp"
#include "platform/pictures.hpp"
#include "view/host_look.hpp"
#include "view/notification_area.hpp"
#include "view/plain_text.hpp"
#include "view/renderer.hpp"

namespace view {

namespace {

// How long a launcher left in the tray, with no window on the screen, waits
// when its notification area goes for one to come back (a panel being
// restarted) before it ends as on a desktop without any.
constexpr int kAreaComesBackMs = 10'000;

}  // namespace

TrayIcons::TrayIcons(Renderer& renderer)
    : renderer_(renderer), area_(std::make_unique<NotificationArea>([this] { areaChanged(); })) {
    areaGone_.setSingleShot(true);
    areaGone_.setInterval(kAreaComesBackMs);
}

TrayIcons::~TrayIcons() = default;

QSystemTrayIcon* TrayIcons::icon(const forms::Form& f, const std::string& name) const {
    auto it = icons_.find({&f, name});
    return it == icons_.end() ? nullptr : it->second.get();
}

void TrayIcons::update(forms::TrayIcon& control) {
    const Key key{&control.form(), control.name()};
    if (!control.trayIconShown() || !control.isLive()) {
        wanted_.erase(key);
        remove(key);
        return;
    }
    // An icon is needed to stand in the area at all: the program's own
    // stands in for a control that names none.
    Wanted& w = wanted_[key];
    w.form = &control.form();
    w.picture = loadPicture(control.trayIcon());
    if (w.picture.isNull()) w.picture = loadPicture(platform::resource::programIcon);
    w.tip = tipText(control.trayTip());
    if (area_->present()) place(key, w);
}

void TrayIcons::remove(const Key& key) {
    auto it = icons_.find(key);
    if (it == icons_.end()) return;
    // The icon's own click may be what hides it: let it finish first.
    QSystemTrayIcon* gone = it->second.release();
    icons_.erase(it);
    gone->hide();
    gone->deleteLater();
}

void TrayIcons::place(const Key& key, const Wanted& w) {
    auto& slot = icons_[key];
    if (!slot) {
        slot = std::make_unique<QSystemTrayIcon>();
        forms::Form* form = w.form;
        const std::string name = key.second;
        QObject::connect(slot.get(), &QSystemTrayIcon::activated,
                         [this, form, name](QSystemTrayIcon::ActivationReason reason) {
            if (renderer_.quiet()) return;
            if (reason == QSystemTrayIcon::Trigger) {
                renderer_.runGesture([&] { forms::gesture::trayActivate(*form, name); });
            } else if (reason == QSystemTrayIcon::Context) {
                renderer_.runGesture([&] { forms::gesture::trayMenuRequest(*form, name); });
            }
        });
    }
    slot->setIcon(QIcon(w.picture));
    slot->setToolTip(w.tip);
    slot->show();
}

void TrayIcons::areaChanged() {
    // Each icon is put anew into the area there is now: one Qt had put into
    // an area that went is not always put into the next.
    const bool hadIcons = !icons_.empty();
    while (!icons_.empty()) remove(icons_.begin()->first);
    if (!area_->present()) {
        // A user with a window on the screen still has a way on: Exit or a
        // closed board then ends the launcher at once.
        if (hadIcons && !renderer_.anyWindowShown()) areaGone_.start();
        return;
    }
    areaGone_.stop();
    for (const auto& [key, w] : wanted_) place(key, w);
}

}  // namespace view
