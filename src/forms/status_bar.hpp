#pragma once
// The status bar and its panels. Date and time panels keep themselves
// current: their text is worked out from the runtime's clock whenever it is
// shown, so the renderer asks panelText() rather than caching it.
#include <string>
#include <vector>

#include "forms/control.hpp"

namespace forms {

enum class PanelStyle { Text = 0, Date = 6, Time = 5 };

struct Panel {
    PanelStyle style = PanelStyle::Text;
    int width = 1440;          // twips
    std::string text;          // the Text panel's text
    std::string toolTipText;
};

class StatusBar : public Control {
public:
    StatusBar();
    int addPanel(PanelStyle style, int width, std::string toolTip, std::string text = {});
    int panelCount() const { return static_cast<int>(panels_.size()); }
    const Panel& panel(int index) const;                // 1-based; throws std::out_of_range
    void setPanelText(int index, std::string text);     // the Text property of a panel
    // What the panel shows now: its text, or the runtime's date or time of day.
    std::string panelText(int index) const;
    Align align() const { return align_; }
    void setAlign(Align a);

private:
    std::vector<Panel> panels_;
    Align align_ = Align::Bottom;
};

// The date and time as the panels show them: "12/31/1999" and "11:05 PM".
struct Date;
std::string formatDate(const Date& d);
std::string formatTime(double secondsSinceMidnight);

}  // namespace forms
