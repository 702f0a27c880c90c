#pragma once
// A command button. In the graphical style it is drawn the way the old
// runtime drew it: its own back colour, the picture centred above the
// caption, the caption at the bottom, in the lines the picture leaves it
// (a longer one cut with "..."); the standard style is the system's.
// Enter presses the button that has the focus, as Space does.
#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <optional>

#include "view/text_fit.hpp"

namespace view {

class GraphicalButton : public QPushButton {
public:
    explicit GraphicalButton(QWidget* parent);
    void setGraphical(bool on);
    bool graphical() const { return graphical_; }
    void setBackColor(const QColor& c);
    void setForeColor(const QColor& c);
    void setPicture(const QPixmap& p);
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void drawFace(QPainter& p, const QStyleOptionButton& opt);
    // The face for the room inside the edges; worked out again only when
    // the room, the font, the caption or the picture's size has changed.
    const ButtonFace& faceFor(const QRect& content);

    bool graphical_ = false;
    QColor back_;
    QColor fore_;
    QPixmap picture_;
    struct FaceFit {
        QRect content;
        QFont font;
        QString caption;
        QSize picture;
        ButtonFace face;
    };
    std::optional<FaceFit> face_;
    // Everything the graphical face is drawn from, and the face drawn.
    struct Look {
        QStyle::State state;
        QStyleOptionButton::ButtonFeatures features;
        QSize size;
        qreal ratio;
        qint64 palette;
        QPalette::ColorGroup group;
        QColor back;
        QColor fore;
        QFont font;
        QString caption;
        qint64 picture;
        const QStyle* style;
        bool operator==(const Look&) const = default;
    };
    struct Drawn {
        Look look;
        QPixmap face;
    };
    std::optional<Drawn> drawn_;
};

}  // namespace view
