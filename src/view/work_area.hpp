#pragma once
// The screen's work area (the screen less the panels the window manager
// keeps clear) and a window's place inside it; the windows that are not
// forms' (the boxes, the common dialogs, help) centred over the window they
// belong to and kept inside it.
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

// Where the client area of this size lies when the window, its frame
// included, is centred over `over`.
QPoint centredClientPlace(const QRect& over, QSize client, const QMargins& frame);

// A shown top-level window with the window manager's frame around it, its
// borders included, as the X server has it (Qt's idea of the frame leaves
// out the frame window's own border); the window itself where nothing
// frames it, and Qt's frame geometry off X11.
QRect frameOnScreen(const QWidget& window);
// The part of the frame the window manager draws: the frame window less
// any border it keeps invisible (metacity's, to take hold of for a resize),
// as its _NET_FRAME_EXTENTS tell; frameOnScreen where it tells none.
QRect visibleFrameOnScreen(const QWidget& window);
// The window's client area as the X server has it now; Qt's geometry off
// X11.
QRect clientOnScreen(const QWidget& window);

// The window manager's frame around a top-level window: as the window
// manager gave it once the window is shown framed, otherwise the frame last
// seen around a window with a title bar (none without a window manager).
QMargins frameMarginsOf(const QWidget& window);

// Keeps the window, with its frame, inside the work area while the program
// changes its size (a box showing its details); a move or a change of size
// the user makes, or the window manager for the user, stands, even partly
// off the screen. A resizable window larger than the area is made to fit
// it as it opens, as far as its least size lets it. Lives as long as the
// window.
void keepOnScreen(QWidget& window);
// Places the window, frame included, centred over `over` as the server
// shows it (the work area when `over` is null or hidden), inside the work
// area; once the window manager has framed it, centred again with its
// frame as drawn. The placing is over once the server shows the window at
// that place, taken on by the window manager (where one runs). Call as it
// is shown, once it has its size.
void centreOver(QWidget& window, const QWidget* over);
// The window kept on the screen is no longer being placed (true for a
// window not kept so).
bool keptOnScreenSettled(const QWidget& window);

}  // namespace view
