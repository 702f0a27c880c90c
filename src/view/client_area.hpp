#pragma once
// The client area of a form's window: the form's back colour with its
// picture at the top-left corner at the picture's own size, under the
// controls. Pointer moves and button releases over its bare surface are the
// form's own MouseMove and MouseUp.
#include <QPixmap>
#include <QWidget>

namespace view {

class FormWindow;

class ClientArea : public QWidget {
public:
    explicit ClientArea(FormWindow& window);
    void setBackground(const QColor& color, const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool bare(const QPoint& at) const;
    FormWindow& window_;
    QColor color_;
    QPixmap picture_;
};

// The model's mouse button and shift-key numbers for Qt's.
int mouseButtons(Qt::MouseButtons b);
int shiftState(Qt::KeyboardModifiers m);

}  // namespace view
