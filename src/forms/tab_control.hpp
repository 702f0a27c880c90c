#pragma once
// The tab control: tabs with a caption and a picture. Each control placed on
// it belongs to one tab (Control::setContainer(name, tab)) and is shown only
// while that tab is current.
#include <string>
#include <vector>

#include "forms/control.hpp"

namespace forms {

struct TabPage {
    std::string caption;       // "&" marks the access key
    Picture picture;
};

class TabControl : public Control {
public:
    TabControl();
    int addTab(std::string caption, Picture picture = {});   // returns its index (from 0)
    int tabCount() const { return static_cast<int>(tabs_.size()); }
    const TabPage& tabPage(int index) const;                  // throws std::out_of_range
    // The current tab (0-based). A real change raises Click with the previous tab.
    int tab() const { return tab_; }
    void setTab(int index);
    bool takesFocus() const override { return true; }

private:
    std::vector<TabPage> tabs_;
    int tab_ = 0;
};

}  // namespace forms
