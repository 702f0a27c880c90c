/*
 * Paints a form window's background and turns pointer events on its uncovered surface into the
 * form's own gestures. mouseButtons and shiftState translate Qt's flags into the model's bit
 * values. The move and release handlers use bare() to drop events that began over a control's
 * widget, and skip forms that have no handler for the event. A resize lays out the docked bars
 * again through the window.
 */
#include "view/client_area.hpp"

#include <QMouseEvent>
#include <QPainter>

#include "forms/gestures.hpp"
#include "forms/types.hpp"
#include "view/control_view.hpp"
#include "view/form_window.hpp"

namespace view {

// Buttons other than left, right and middle are dropped; left and right held together give
// left|right.
int mouseButtons(Qt::MouseButtons b) {
    int out = 0;
    if (b & Qt::LeftButton) out |= forms::mouse::left;
    if (b & Qt::RightButton) out |= forms::mouse::right;
    if (b & Qt::MiddleButton) out |= forms::mouse::middle;
    return out;
}

int shiftState(Qt::KeyboardModifiers m) {
    int out = 0;
    if (m & Qt::ShiftModifier) out |= forms::shiftkey::shift;
    if (m & Qt::ControlModifier) out |= forms::shiftkey::ctrl;
    if (m & Qt::AltModifier) out |= forms::shiftkey::alt;
    return out;
}

ClientArea::ClientArea(FormWindow& window) : QWidget(&window), window_(window) {
    setObjectName("clientArea");
    setMouseTracking(true);
    // paintEvent fills every exposed rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::setBackground(const QColor& color, const QPixmap& picture) {
    // Pixmaps are compared by cache key, so a repaint is queued only when the colour or the
    // picture really changed.
    if (color == color_ && picture.cacheKey() == picture_.cacheKey()) return;
    color_ = color;
    picture_ = picture;
    update();
}

void ClientArea::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), color_);
    if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
}

// Events that a control ignored travel on to its container and end here;
// only those that began over the bare surface belong to the form.
bool ClientArea::bare(const QPoint& at) const {
    QWidget* leaf = childAt(at);
    // A child that no control view claims counts as bare surface as well.
    return leaf == nullptr || window_.ownerView(leaf) == nullptr;
}

void ClientArea::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (!bare(at) || !window_.form().hasHandler(forms::Event::MouseMove)) return;
    const int buttons = mouseButtons(e->buttons());
    const int shift = shiftState(e->modifiers());
    // An empty name with index -1 addresses the form itself; positions are passed in twips.
    window_.gesture({}, -1, [&](forms::Form& f) {
        forms::gesture::mouseMove(f, "", forms::pixelsToTwips(at.x()), forms::pixelsToTwips(at.y()), buttons, shift);
    }, false);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (!bare(at) || !window_.form().hasHandler(forms::Event::MouseUp)) return;
    // A release reports the single button that went up, where a move reports all buttons held.
    const int button = mouseButtons(e->button());
    const int shift = shiftState(e->modifiers());
    window_.gesture({}, -1, [&](forms::Form& f) {
        forms::gesture::mouseUp(f, "", button, forms::pixelsToTwips(at.x()), forms::pixelsToTwips(at.y()), shift);
    }, false);
}

void ClientArea::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The base handler runs first, then the docked bars follow the new size.
    window_.layoutDocked();
}

}  // namespace view
