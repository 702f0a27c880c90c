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
    // The fore colour is the caption of a button that can be pressed; a
    // disabled one keeps the greyed text of the disabled palette.
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::ButtonText, c);
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, c);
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

const ButtonFace& GraphicalButton::faceFor(const QRect& content) {
    const bool same = face_ && face_->content == content && face_->picture == picture_.size() &&
                      face_->caption == text() && face_->font == font();
    if (!same) {
        face_ =
            FaceFit{content, font(), text(), picture_.size(), buttonFace(content, font(), text(), picture_.size())};
    }
    return face_->face;
}

// The face is drawn once into a pixmap of its own and shown from there
// until something it is drawn from has changed: a board shown again after a
// game shows its faces as they were, at the cost of a copy each.
void GraphicalButton::paintEvent(QPaintEvent* e) {
    if (!graphical_) {
        QPushButton::paintEvent(e);
        return;
    }
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    opt.palette.setColor(QPalette::Button, back_);
    const qreal ratio = devicePixelRatioF();
    const QPalette& pal = palette();
    Look look{opt.state, opt.features, size(), ratio,  pal.cacheKey(),      pal.currentColorGroup(),
              back_,     fore_,        font(), text(), picture_.cacheKey(), style()};
    if (!drawn_ || drawn_->look != look) {
        QPixmap face(size() * ratio);
        face.setDevicePixelRatio(ratio);
        QPainter p(&face);
        // Set up as a painter on the button itself would be.
        p.setLayoutDirection(layoutDirection());
        p.setPen(QPen(pal.brush(foregroundRole()), 1));
        p.setBackground(pal.brush(backgroundRole()));
        p.setFont(font());
        drawFace(p, opt);
        p.end();
        drawn_ = Drawn{std::move(look), std::move(face)};
    }
    QPainter p(this);
    p.drawPixmap(0, 0, drawn_->face);
}

void GraphicalButton::drawFace(QPainter& p, const QStyleOptionButton& opt) {
    p.fillRect(rect(), back_);
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);

    // The focus rectangle runs round the face, clear of the picture and the
    // caption, which keep to the room inside it.
    const QRect focusFrame = rect().adjusted(3, 3, -3, -3);
    QRect content = rect().adjusted(5, 5, -5, -5);
    if (isDown()) content.translate(1, 1);
    const ButtonFace& face = faceFor(content);
    if (!picture_.isNull()) {
        // Centred in its room; a picture too big is cut, never scaled.
        const QRect& area = face.picture;
        const int x = area.left() + (area.width() - picture_.width()) / 2;
        const int y = area.top() + std::max(0, (area.height() - picture_.height()) / 2);
        const QPixmap shown = isEnabled() ? picture_ : QIcon(picture_).pixmap(picture_.size(), QIcon::Disabled);
        p.save();
        p.setClipRect(area);
        p.drawPixmap(x, y, shown);
        p.restore();
    }
    if (!face.lines.isEmpty()) {
        const QPalette& pal = palette();
        p.save();
        p.setClipRect(face.caption);
        for (int i = 0; i < face.lines.size(); ++i) {
            const QRect line(face.caption.left(), face.caption.top() + i * face.lineSpacing, face.caption.width(),
                             face.lineSpacing);
            style()->drawItemText(&p, line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, pal, isEnabled(),
                                  face.lines[i], QPalette::ButtonText);
        }
        p.restore();
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = focusFrame;
        focus.backgroundColor = back_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

}  // namespace view
