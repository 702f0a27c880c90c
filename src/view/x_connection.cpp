#include "view/x_connection.hpp"

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace view {

xcb_connection_t* qtConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace view
