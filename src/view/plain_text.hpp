#pragma once
// Text from the store, a user or a file name is shown as it is: never read as
// markup, never as a picture to load, never split into rows. Qt guesses rich
// text for tooltips and reads "[*]" in window titles; these give the forms
// of a text that Qt shows unchanged.
#include <QString>

#include <string>

namespace view {

// A tooltip: escaped and wrapped as rich text, so Qt's guess has nothing to
// find. An empty text stays empty (no tooltip at all).
QString tipText(const std::string& text);
// A window title: "[*]" is Qt's mark for a modified document; doubled it is
// shown as it stands.
QString titleText(const std::string& text);
// One row of a list: a control character (a line break in a file name) is
// shown by its picture (U+2400 and on), so the row stays one row.
QString rowText(const std::string& text);

}  // namespace view
