#pragma once
// Text from the store, a user or a file name is shown as it is: never read as
// markup, never as a picture to load, never split into rows. Qt guesses rich
// text for tooltips and reads "[*]" in window titles; these give the forms
// of a text that Qt shows unchanged.
#include <QString>

#include <string>

namespace view {

// A tooltip: plain text that Qt cannot take for rich text. Qt wraps a
// tooltip it takes for rich text even when it is short; a plain one stays
// on one line unless it is wider than the screen. An empty text stays
// empty (no tooltip at all).
QString tipText(const std::string& text);
// What tipText puts after a '<' or '&': drawn as nothing.
inline constexpr QChar kTipJoiner{0x2060};
// A window title: "[*]" is Qt's mark for a modified document; doubled it is
// shown as it stands.
QString titleText(const std::string& text);
// One row of a list: a control character (a line break in a file name) is
// shown by its picture (U+2400 and on), so the row stays one row.
QString rowText(const std::string& text);

}  // namespace view
