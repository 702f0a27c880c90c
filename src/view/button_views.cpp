/*
 * Makes the widgets for command buttons and check boxes and keeps them in line with their
 * controls. Each constructor creates its widget in the window's client area, registers it with
 * setWidget, and turns a user's click into the model's click gesture under the view's name and
 * index. Each applyOwn then copies caption, state and colours, and for buttons the picture, onto
 * the widget, changing only what differs. applyColors is the palette helper the check box and
 * other views share.
 */
#include "view/button_views.hpp"

#include <QCheckBox>
#include <QFontMetrics>

#include "forms/basic_controls.hpp"
#include "forms/gestures.hpp"
#include "view/form_window.hpp"
#include "view/graphical_button.hpp"
#include "view/host_look.hpp"
#include "view/picture_sizes.hpp"
#include "view/plain_text.hpp"

namespace view {

// Returns early when both palette colours and the fill flag already match, so a repeated apply
// leaves the widget untouched.
void applyColors(QWidget* w, forms::Color back, forms::Color fore, bool fill) {
    QPalette pal = w->palette();
    const QColor b = toQColor(back);
    const QColor f = toQColor(fore);
    if (pal.color(QPalette::Window) == b && pal.color(QPalette::WindowText) == f && w->autoFillBackground() == fill)
        return;
    pal.setColor(QPalette::Window, b);
    pal.setColor(QPalette::WindowText, f);
    w->setPalette(pal);
    w->setAutoFillBackground(fill);
}

CommandButtonView::CommandButtonView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), button_(new GraphicalButton(window.clientArea())) {
    setWidget(button_);
    // The clicked signal's checked argument is ignored; the model decides the outcome through the
    // gesture.
    QObject::connect(button_, &QPushButton::clicked, [this] {
        gesture([](forms::Form& f, const std::string& name, int index) { forms::gesture::click(f, name, index); });
    });
}

void CommandButtonView::applyOwn(const forms::Control& c) {
    const auto& b = static_cast<const forms::CommandButton&>(c);
    if (const QString caption = shownText(b.caption()); button_->text() != caption) button_->setText(caption);
    button_->setGraphical(b.style() == forms::ButtonStyle::Graphical);
    button_->setBackColor(toQColor(b.backColor()));
    button_->setForeColor(toQColor(b.foreColor()));
    // An icon file's image is chosen to suit the room inside the button's
    // edges above one line of caption.
    const int captionLine = b.caption().empty() ? 0 : QFontMetrics(button_->font()).lineSpacing();
    // For example, a 100 by 60 pixel button whose caption font has a line spacing of 16 leaves 90
    // by 34; with no caption it leaves 90 by 50.
    const QSize room = button_->size() - QSize(10, 10 + captionLine);
    // The picture is reloaded only on the first apply, or when the picture, the room or
    // pictureGeneration() differs from what was last loaded; the generation lets a picture reload
    // even when picture and room are unchanged.
    if (!pictureApplied_ || appliedPicture_ != b.picture() || appliedRoom_ != room ||
        appliedGeneration_ != pictureGeneration()) {
        button_->setPicture(loadPictureFor(b.picture(), room));
        appliedGeneration_ = pictureGeneration();
        appliedPicture_ = b.picture();
        appliedRoom_ = room;
        pictureApplied_ = true;
    }
}

CheckBoxView::CheckBoxView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), box_(new QCheckBox(window.clientArea())) {
    setWidget(box_);
    QObject::connect(box_, &QCheckBox::clicked, [this] {
        gesture([](forms::Form& f, const std::string& name, int index) { forms::gesture::click(f, name, index); });
    });
}

void CheckBoxView::applyOwn(const forms::Control& c) {
    const auto& b = static_cast<const forms::CheckBox&>(c);
    if (const QString caption = shownText(b.caption()); box_->text() != caption) box_->setText(caption);
    // Any value other than Checked or Grayed shows as unchecked.
    const Qt::CheckState state = b.value() == forms::CheckBox::Checked  ? Qt::Checked
                                 : b.value() == forms::CheckBox::Grayed ? Qt::PartiallyChecked
                                                                        : Qt::Unchecked;
    // Tristate is on only while the value is Grayed, so a click on a box that is not grayed
    // toggles only between checked and unchecked.
    box_->setTristate(state == Qt::PartiallyChecked);
    if (box_->checkState() != state) box_->setCheckState(state);
    applyColors(box_, b.backColor(), b.foreColor());
}

}  // namespace view
