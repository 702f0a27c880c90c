#pragma once
// Text from the store, a user or a file name is shown as it is: never read as
// markup, never as a picture to load, never split into rows. Qt guesses rich
// text for tooltips and reads "[*]" in window titles; these give the forms
// of a text that Qt shows unchanged.
#include <QString>

#include <string>

namespace view {

// No control shows more than this many characters of a text: a board
// button shows a few dozen, a tooltip wrapped to a screen some thousands.
// A longer text (a name of megabytes written into the store by hand) is cut
// to this many, with "..." after them, before Qt lays it out or measures it;
// whole, it would cost seconds and hundreds of megabytes to show the same.
inline constexpr qsizetype kMostShownChars = 4096;
// A text as a control shows it: cut as above when longer. Every text of the
// store or of a user that a control shows goes through this; the model keeps
// the text whole.
QString shownText(const std::string& text);

// A tooltip, cut as shownText cuts: plain text that Qt cannot take for rich text. Qt wraps a
// tooltip it takes for rich text even when it is short; a plain one stays
// on one line unless it is wider than the screen. An empty text stays
// empty (no tooltip at all).
QString tipText(const std::string& text);
// What tipText puts after a '<' or '&': drawn as nothing.
inline constexpr QChar kTipJoiner{0x2060};
// A window title: "[*]" is Qt's mark for a modified document; doubled it is
// shown as it stands.
QString titleText(const std::string& text);
// One row of a list, cut as shownText cuts: a control character (a line break in a file name) is
// shown by its picture (U+2400 and on), so the row stays one row.
QString rowText(const std::string& text);

}  // namespace view
