/*
 * Views for frames, images, lines and progress bars. Each constructor creates its widget on the
 * window's client area and hands it to setWidget. applyOwn then copies the model control's
 * properties into that widget, skipping setters whose value is already current. PictureBox and
 * LineShape are widgets painted here. ImageView and LineView override placement, so the widget's
 * rectangle follows the picture's size or the line's two ends.
 */
#include "view/shape_views.hpp"

#include <QGroupBox>
#include <QPainter>
#include <QProgressBar>
#include <cmath>

#include "forms/basic_controls.hpp"
#include "view/button_views.hpp"
#include "view/form_window.hpp"
#include "view/host_look.hpp"

namespace view {

// An image control: the picture at its own size from the top-left corner,
// or stretched over the whole control.
class PictureBox : public QWidget {
public:
    using QWidget::QWidget;
    // Compares pixmaps by cacheKey, so setting the same pixmap with the same flags again causes no
    // repaint.
    void set(const QPixmap& p, bool stretch, bool border) {
        if (p.cacheKey() == picture_.cacheKey() && stretch == stretch_ && border == border_) return;
        picture_ = p;
        stretch_ = stretch;
        border_ = border;
        update();
    }
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // With a border, the picture is drawn 2 pixels in from each edge. The one-pixel border
        // lines are painted after it, dark on top and left and light on right and bottom.
        const int inset = border_ ? 2 : 0;
        const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
        if (!picture_.isNull()) {
            if (stretch_) p.drawPixmap(inner, picture_);
            else p.drawPixmap(inner.topLeft(), picture_);
        }
        if (border_) {
            p.setPen(palette().color(QPalette::Dark));
            p.drawLine(0, 0, width() - 1, 0);
            p.drawLine(0, 0, 0, height() - 1);
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(width() - 1, 0, width() - 1, height() - 1);
            p.drawLine(0, height() - 1, width() - 1, height() - 1);
        }
    }

private:
    QPixmap picture_;
    bool stretch_ = false;
    bool border_ = false;
};

// A line control, drawn in a widget that covers it and lets the pointer through.
class LineShape : public QWidget {
public:
    // The widget's rectangle is larger than the line itself, so clicks pass through to the widgets
    // beneath it.
    explicit LineShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void set(QPoint from, QPoint to, const QColor& color, int width) {
        if (from == from_ && to == to_ && color == color_ && width == width_) return;
        from_ = from;
        to_ = to;
        color_ = color;
        width_ = width;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(color_, width_, Qt::SolidLine, Qt::SquareCap));
        // The ends are in client-area coordinates, but painting uses the widget's own. Example: a
        // line from (100,50) in a widget placed at (98,48) is drawn from (2,2).
        const QPoint origin = pos();
        p.drawLine(from_ - origin, to_ - origin);
    }

private:
    QPoint from_, to_;
    QColor color_;
    int width_ = 1;
};

FrameView::FrameView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), box_(new QGroupBox(window.clientArea())) {
    setWidget(box_);
}

// Controls inside the frame are placed in the group box.
QWidget* FrameView::childHost() const { return box_; }

void FrameView::applyOwn(const forms::Control& c) {
    const auto& f = static_cast<const forms::Frame&>(c);
    if (box_->title() != qs(f.caption())) box_->setTitle(qs(f.caption()));
    box_->setFlat(f.borderStyle() == forms::ControlBorder::None);
    applyColors(box_, f.backColor(), f.foreColor());
}

ImageView::ImageView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), box_(new PictureBox(window.clientArea())) {
    setWidget(box_);
}

QRect ImageView::placement(const forms::Control& c) const {
    const auto& img = static_cast<const forms::Image&>(c);
    QRect r = ControlView::placement(c);
    // Not stretched, the control takes the picture's size.
    if (!img.stretch() && !box_->picture().isNull() && appliedPicture_ == img.picture()) {
        const int inset = img.borderStyle() == forms::ControlBorder::FixedSingle ? 4 : 0;
        r.setSize(box_->picture().size() + QSize(inset, inset));
    }
    return r;
}

void ImageView::applyOwn(const forms::Control& c) {
    const auto& img = static_cast<const forms::Image&>(c);
    QPixmap picture = box_->picture();
    // Reloads when nothing was applied yet, when the picture changed, or when pictureGeneration
    // moved; otherwise the pixmap already shown is kept.
    const bool fresh =
        !pictureApplied_ || appliedPicture_ != img.picture() || appliedGeneration_ != pictureGeneration();
    if (fresh) {
        picture = loadPicture(img.picture());
        appliedGeneration_ = pictureGeneration();
        appliedPicture_ = img.picture();
        pictureApplied_ = true;
    }
    box_->set(picture, img.stretch(), img.borderStyle() == forms::ControlBorder::FixedSingle);
    // Comes after set because placement reads the pixmap that set stored.
    const QRect r = placement(c);
    if (box_->geometry() != r) box_->setGeometry(r);
}

LineView::LineView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), shape_(new LineShape(window.clientArea())) {
    setWidget(shape_);
}

QRect LineView::placement(const forms::Control& c) const {
    const auto& l = static_cast<const forms::Line&>(c);
    // Half the pen width plus one keeps the square-capped ends inside the widget: width 4 gives
    // pad 3. normalized gives a positive size when the line runs left or up.
    const int pad = l.borderWidth() / 2 + 1;
    const QRect r = QRect(QPoint(px(l.x1()), px(l.y1())), QPoint(px(l.x2()), px(l.y2()))).normalized();
    return r.adjusted(-pad, -pad, pad, pad);
}

void LineView::applyOwn(const forms::Control& c) {
    const auto& l = static_cast<const forms::Line&>(c);
    shape_->set(QPoint(px(l.x1()), px(l.y1())), QPoint(px(l.x2()), px(l.y2())), toQColor(l.borderColor()),
                std::max(1, l.borderWidth()));
}

ProgressBarView::ProgressBarView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), bar_(new QProgressBar(window.clientArea())) {
    bar_->setTextVisible(false);
    setWidget(bar_);
}

void ProgressBarView::applyOwn(const forms::Control& c) {
    const auto& p = static_cast<const forms::ProgressBar&>(c);
    const int lo = static_cast<int>(std::lround(p.min()));
    // hi is kept no lower than lo: a min of 10 and a max of 5 give the range 10 to 10.
    const int hi = std::max(lo, static_cast<int>(std::lround(p.max())));
    if (bar_->minimum() != lo || bar_->maximum() != hi) bar_->setRange(lo, hi);
    // The model's value is rounded to the nearest integer before it is compared and set.
    const int value = static_cast<int>(std::lround(p.value()));
    if (bar_->value() != value) bar_->setValue(value);
}

}  // namespace view
