/*
 * Declares views for frames, images, lines and progress bars, each a ControlView that wraps one
 * widget built in its constructor and updates it from the form's control in applyOwn. ImageView
 * and LineView report themselves lightweight and work out their own placement from the control.
 * FrameView also names a child host, the widget that controls placed on the frame go into.
 */
#pragma once
// Frames, images, lines and progress bars.
#include <QPixmap>

#include "view/control_view.hpp"

class QGroupBox;
class QProgressBar;

namespace view {

class FrameView : public ControlView {
public:
    FrameView(FormWindow& window, const forms::Control& c);
    QWidget* childHost() const override;

protected:
    void applyOwn(const forms::Control& c) override;

private:
    QGroupBox* box_;
};

class PictureBox;

class ImageView : public ControlView {
public:
    ImageView(FormWindow& window, const forms::Control& c);
    bool lightweight() const override { return true; }

protected:
    void applyOwn(const forms::Control& c) override;
    QRect placement(const forms::Control& c) const override;

private:
    PictureBox* box_;
    // The picture last given to the box, whether one has been given yet, and a generation count,
    // all kept across calls to applyOwn.
    forms::Picture appliedPicture_;
    bool pictureApplied_ = false;
    unsigned appliedGeneration_ = 0;
};

class LineShape;

class LineView : public ControlView {
public:
    LineView(FormWindow& window, const forms::Control& c);
    bool lightweight() const override { return true; }

protected:
    void applyOwn(const forms::Control& c) override;
    QRect placement(const forms::Control& c) const override;

private:
    LineShape* shape_;
};

class ProgressBarView : public ControlView {
public:
    ProgressBarView(FormWindow& window, const forms::Control& c);

protected:
    void applyOwn(const forms::Control& c) override;

private:
    QProgressBar* bar_;
};

}  // namespace view
