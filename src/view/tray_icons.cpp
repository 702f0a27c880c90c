#include "view/tray_icons.hpp"

#include <QIcon>
#include <QSystemTrayIcon>

#include "forms/gestures.hpp"
#include "forms/tray_icon.hpp"
#include "platform/pictures.hpp"
#include "view/host_look.hpp"
#include "view/plain_text.hpp"
#include "view/renderer.hpp"

namespace view {

TrayIcons::TrayIcons(Renderer& renderer) : renderer_(renderer) {}
TrayIcons::~TrayIcons() = default;

QSystemTrayIcon* TrayIcons::icon(const forms::Form& f, const std::string& name) const {
    auto it = icons_.find({&f, name});
    return it == icons_.end() ? nullptr : it->second.get();
}

void TrayIcons::update(forms::TrayIcon& control) {
    forms::Form* form = &control.form();
    const Key key{form, control.name()};
    const bool wanted = control.trayIconShown() && control.isLive();
    if (!wanted || !QSystemTrayIcon::isSystemTrayAvailable()) {
        auto it = icons_.find(key);
        if (it == icons_.end()) return;
        // The icon's own click may be what hides it: let it finish first.
        QSystemTrayIcon* gone = it->second.release();
        icons_.erase(it);
        gone->hide();
        gone->deleteLater();
        return;
    }
    auto& slot = icons_[key];
    if (!slot) {
        slot = std::make_unique<QSystemTrayIcon>();
        const std::string& name = control.name();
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
    // An icon is needed to stand in the area at all: the program's own
    // stands in for a control that names none.
    QPixmap picture = loadPicture(control.trayIcon());
    if (picture.isNull()) picture = loadPicture(platform::resource::programIcon);
    slot->setIcon(QIcon(picture));
    slot->setToolTip(tipText(control.trayTip()));
    slot->show();
}

}  // namespace view
