#include "view/graphical_button.hpp"

#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace view {

GraphicalButton::GraphicalButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

void GraphicalButton::setGraphical(bool on) {
    if (graphical_ == on) return;
    graphical_ = on;
    update();
}

void GraphicalButton::setBackColor(const QColor& c) {
    if (back_ == c) return;
    back_ = c;
    update();
}

void GraphicalButton::setForeColor(const QColor& c) {
    if (fore_ == c) return;
    fore_ = c;
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, c);
    setPalette(pal);
}

void GraphicalButton::setPicture(const QPixmap& p) {
    if (p.cacheKey() == picture_.cacheKey()) return;
    picture_ = p;
    update();
}

void GraphicalButton::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void GraphicalButton::paintEvent(QPaintEvent* e) {
    if (!graphical_) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    opt.palette.setColor(QPalette::Button, back_);
    p.fillRect(rect(), back_);
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);

    QRect content = rect().adjusted(3, 3, -3, -3);
    if (isDown()) content.translate(1, 1);
    const int flags = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap | Qt::TextShowMnemonic;
    int textHeight = 0;
    if (!text().isEmpty()) {
        textHeight = fontMetrics().boundingRect(content, flags, text()).height();
        textHeight = std::min(textHeight, content.height());
    }
    if (!picture_.isNull()) {
        // Centred in what the caption leaves; a picture too big is cut, never scaled.
        const QRect area = content.adjusted(0, 0, 0, -textHeight);
        const int x = area.left() + (area.width() - picture_.width()) / 2;
        const int y = area.top() + std::max(0, (area.height() - picture_.height()) / 2);
        const QPixmap shown = isEnabled() ? picture_ : QIcon(picture_).pixmap(picture_.size(), QIcon::Disabled);
        p.save();
        p.setClipRect(content);
        p.drawPixmap(x, y, shown);
        p.restore();
    }
    if (!text().isEmpty()) {
        QPalette pal = palette();
        pal.setColor(QPalette::ButtonText, fore_.isValid() ? fore_ : pal.color(QPalette::ButtonText));
        style()->drawItemText(&p, content, flags, pal, isEnabled(), text(), QPalette::ButtonText);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        focus.backgroundColor = back_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

}  // namespace view
