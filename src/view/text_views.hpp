/*
 * Declares the views for labels, text boxes and editable combo boxes, each wrapping one Qt widget
 * that applyOwn updates from the control, while user edits go back to the form as gestures.
 * LabelView is lightweight and hands its access key to the widget of the next focusable control in
 * tab order.
 */
#pragma once
// Labels, text boxes and editable combo boxes.
#include "view/control_view.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QString;

namespace forms {
class Label;
}

namespace view {

class LabelView : public ControlView {
public:
    LabelView(FormWindow& window, const forms::Control& c);
    bool lightweight() const override { return true; }

protected:
    void applyOwn(const forms::Control& c) override;

private:
    QWidget* buddyFor(const forms::Control& c) const;
    // Tries the label's font at 100 % down to 80 % in steps of 5 % and keeps the first size at
    // which the text fits the contents rect.
    void fitFont(const forms::Label& l, const QString& text, bool wrap);
    QLabel* label_;
};

class TextBoxView : public ControlView {
public:
    TextBoxView(FormWindow& window, const forms::Control& c);

protected:
    void applyOwn(const forms::Control& c) override;

private:
    QLineEdit* edit_;
};

class ComboBoxView : public ControlView {
public:
    ComboBoxView(FormWindow& window, const forms::Control& c);

protected:
    void applyOwn(const forms::Control& c) override;

private:
    QComboBox* combo_;
};

// Base and Text colours of an editing widget.
void applyEditColors(QWidget* w, forms::Color back, forms::Color fore);

}  // namespace view
