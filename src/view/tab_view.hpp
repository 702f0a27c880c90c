#pragma once
// The tab control: a row of tabs over a raised panel. Controls placed on it
// are children of the whole control, placed from its top-left corner, and
// show only while their tab is the current one.
#include "view/control_view.hpp"

class QFrame;
class QTabBar;

namespace view {

class TabControlView : public ControlView {
public:
    TabControlView(FormWindow& window, const forms::Control& c);
    QWidget* childHost() const override { return host_; }
    QTabBar* tabBar() const { return tabs_; }

protected:
    void applyOwn(const forms::Control& c) override;

private:
    QWidget* host_;
    QTabBar* tabs_;
    QFrame* panel_;
};

}  // namespace view
