#pragma once
// Command buttons and check boxes.
#include <QSize>

#include "view/control_view.hpp"

class QCheckBox;

namespace view {

class GraphicalButton;

class CommandButtonView : public ControlView {
public:
    CommandButtonView(FormWindow& window, const forms::Control& c);

protected:
    void applyOwn(const forms::Control& c) override;

private:
    GraphicalButton* button_;
    forms::Picture appliedPicture_;
    QSize appliedRoom_;
    bool pictureApplied_ = false;
    unsigned appliedGeneration_ = 0;
};

class CheckBoxView : public ControlView {
public:
    CheckBoxView(FormWindow& window, const forms::Control& c);

protected:
    void applyOwn(const forms::Control& c) override;

private:
    QCheckBox* box_;
};

// Back and fore colours of a widget drawn on its own background.
void applyColors(QWidget* w, forms::Color back, forms::Color fore, bool fill = true);

}  // namespace view
