#pragma once
// The screen's work area (the screen less the panels the window manager
// keeps clear) and a window's place inside it.
#include <QMargins>
#include <QRect>

class QWidget;

namespace view {

// The work area of the screen the widget is on (the primary one when it is
// on none yet).
QRect workAreaOf(const QWidget* w);

// The frame moved inside the area as little as it takes; a frame larger
// than the area is put at the area's top-left corner.
QRect insideArea(QRect frame, const QRect& area);

// A shown top-level window with the window manager's frame around it, its
// borders included, as the X server has it (Qt's idea of the frame leaves
// out the frame window's own border); the window itself where nothing
// frames it, and Qt's frame geometry off X11.
QRect frameOnScreen(const QWidget& window);
// The window's client area as the X server has it now; Qt's geometry off
// X11.
QRect clientOnScreen(const QWidget& window);

// The window manager's frame around a top-level window: as the window
// manager gave it once the window is shown framed, otherwise the frame last
// seen around a window with a title bar (none without a window manager).
QMargins frameMarginsOf(const QWidget& window);

}  // namespace view
