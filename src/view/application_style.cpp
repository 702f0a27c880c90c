/*
 * Sets the application-wide look once per QApplication. It applies the Windows style where one
 * exists and a palette built from the forms' system colours plus fixed classic shades. It also
 * sets the default forms font and the program icon, and stops the program from quitting when its
 * last window closes.
 */
#include "view/application_style.hpp"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "platform/pictures.hpp"
#include "view/host_look.hpp"

namespace view {

void configureApplication() {
    // initResources runs on every call, before the guard, so only the styling below is skipped on
    // a repeat call.
    platform::initResources();
    static const QCoreApplication* configured = nullptr;
    // The guard compares against the current instance, so a different QApplication is styled
    // again, while a second call on the same one returns here.
    if (configured == QCoreApplication::instance()) return;
    configured = QCoreApplication::instance();
    // If no Windows style is available, create returns null and the current style stays.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(classic);
    QPalette pal = QApplication::style()->standardPalette();
    auto sys = [](forms::Color c) { return toQColor(c); };
    pal.setColor(QPalette::Window, sys(forms::syscolor::buttonFace));
    pal.setColor(QPalette::Button, sys(forms::syscolor::buttonFace));
    pal.setColor(QPalette::WindowText, sys(forms::syscolor::buttonText));
    pal.setColor(QPalette::ButtonText, sys(forms::syscolor::buttonText));
    pal.setColor(QPalette::Base, sys(forms::syscolor::windowBackground));
    pal.setColor(QPalette::Text, sys(forms::syscolor::windowText));
    pal.setColor(QPalette::Light, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::Midlight, QColor(0xDF, 0xDF, 0xDF));
    pal.setColor(QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
    pal.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Shadow, QColor(0, 0, 0));
    pal.setColor(QPalette::Highlight, QColor(0, 0, 0x80));
    pal.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    pal.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
    // Disabled text in all three roles uses the same grey as Dark.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    QApplication::setPalette(pal);
    QApplication::setFont(toQFont(forms::Font{}));
    // Windows, boxes and dialogs bear the program's icon unless a form names its own.
    const QPixmap icon = loadPicture(platform::resource::programIcon);
    if (!icon.isNull()) QApplication::setWindowIcon(QIcon(icon));
    // The program ends by its own rules (the tray, the hidden start-up
    // window), never because its last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace view
