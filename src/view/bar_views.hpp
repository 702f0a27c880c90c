#pragma once
// The toolbar and the status bar: real Qt bars docked to an edge of the
// client area, over the controls.
#include <QList>
#include <vector>

#include "view/control_view.hpp"

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;

namespace view {

class ToolbarView : public ControlView {
public:
    ToolbarView(FormWindow& window, const forms::Control& c);
    bool docked() const override { return true; }
    QToolBar* toolBar() const { return bar_; }
    // The action of a button (1-based, separators counted).
    QAction* action(int button) const;

protected:
    void applyOwn(const forms::Control& c) override;
    QRect placement(const forms::Control& c) const override;

private:
    void rebuild(const forms::Control& c);
    QToolBar* bar_;
    std::vector<QAction*> actions_;
    std::vector<forms::Picture> appliedImages_;
    forms::Color appliedMask_ = 0;
    bool appliedUseMask_ = false;
};

class StatusBarView : public ControlView {
public:
    StatusBarView(FormWindow& window, const forms::Control& c);
    bool docked() const override { return true; }
    QStatusBar* statusBar() const { return bar_; }
    QLabel* panel(int index) const;   // 1-based
    // The date and time panels shown as they are now; nothing else is
    // looked at (the clock's turn of a minute).
    void refreshClocks(const forms::Control& c);

protected:
    void applyOwn(const forms::Control& c) override;
    QRect placement(const forms::Control& c) const override;

private:
    QStatusBar* bar_;
    std::vector<QLabel*> panels_;
};

// Where a bar docked to an edge goes in a client area of the given size.
QRect dockedPlacement(forms::Align align, const QRect& own, const QSize& client);

}  // namespace view
