/*
 * Keeps an ordered list of status-bar panels, addressed from 1, plus the bar's docking side. Each
 * setter stores a value only when it differs and then calls changed() with a property path such as
 * "panel(2).text". panelText() reads the runtime clock on every call for Date and Time panels, and
 * returns the stored text only for Text panels.
 */
#include "forms/status_bar.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "forms/runtime.hpp"

namespace forms {

StatusBar::StatusBar() : Control(ControlKind::StatusBar) {}

// The returned index is the new count, which is the 1-based index of the panel just appended: the
// first call returns 1, the third returns 3.
int StatusBar::addPanel(PanelStyle style, int width, std::string toolTip, std::string text) {
    Panel p;
    p.style = style;
    p.width = width;
    p.toolTipText = std::move(toolTip);
    p.text = std::move(text);
    panels_.push_back(std::move(p));
    changed("panels");
    return panelCount();
}

const Panel& StatusBar::panel(int index) const {
    // The valid range is 1 to panelCount(), so 0 and any index on an empty bar throw.
    if (index < 1 || index > panelCount()) throw std::out_of_range("status bar panel " + std::to_string(index));
    return panels_[static_cast<size_t>(index - 1)];
}

void StatusBar::setPanelText(int index, std::string text) {
    if (index < 1 || index > panelCount()) throw std::out_of_range("status bar panel " + std::to_string(index));
    Panel& p = panels_[static_cast<size_t>(index - 1)];
    // An unchanged text returns early, so setting the same text twice sends no change notice.
    if (p.text == text) return;
    p.text = std::move(text);
    changed("panel(" + std::to_string(index) + ").text");
}

std::string StatusBar::panelText(int index) const {
    const Panel& p = panel(index);
    switch (p.style) {
    // The stored text of Date and Time panels is never shown; only Text panels use it.
    case PanelStyle::Date: return formatDate(runtime().today());
    case PanelStyle::Time: return formatTime(runtime().timeOfDay());
    case PanelStyle::Text: break;
    }
    return p.text;
}

void StatusBar::setAlign(Align a) {
    if (align_ == a) return;
    align_ = a;
    changed("align");
}

std::string formatDate(const Date& d) {
    char buf[32];
    // Month and day are not padded and the year is padded to four digits: 7 March 2005 gives
    // "3/7/2005".
    std::snprintf(buf, sizeof buf, "%d/%d/%04d", d.month, d.day, d.year);
    return buf;
}

std::string formatTime(double secondsSinceMidnight) {
    long s = static_cast<long>(std::floor(secondsSinceMidnight));
    // Wraps any value into 0 to 86399. For -60 the result is ((-60 % 86400) + 86400) % 86400 =
    // 86340, which shows as 11:59 PM.
    s = ((s % 86400) + 86400) % 86400;
    int hours = static_cast<int>(s / 3600);
    int minutes = static_cast<int>((s / 60) % 60);
    // Hour 0 and hour 12 both show as 12. Midnight gives "12:00 AM" and 83100.7 seconds gives
    // hours 23 and minutes 5, so "11:05 PM".
    int h12 = hours % 12 == 0 ? 12 : hours % 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d %s", h12, minutes, hours < 12 ? "AM" : "PM");
    return buf;
}

}  // namespace forms
