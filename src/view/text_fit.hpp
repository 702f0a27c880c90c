#pragma once
// Text put into the room a control has: wrapped into the lines that fit and,
// where the room runs out, cut at the end with "...". Access-key marks ("&x",
// "&&") are kept in what comes back, so the key stays underlined.
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QFontMetrics;

namespace view {

// The text cut at the end so that, with "..." after it, it fits the width;
// the text itself when it fits.
QString elideRight(const QString& text, const QFontMetrics& fm, int width);

// Where a graphical button draws its picture and its caption. The picture
// keeps its place at the top; the caption takes the lines left below it (one
// at least), the last one cut with "..." when the caption needs more.
struct ButtonFace {
    QRect picture;      // the room for the picture; it is cut to this room
    QRect caption;      // the room the caption's lines fill, at the bottom
    QStringList lines;  // the caption's lines, top to bottom, as drawn
    int lineSpacing = 0;
};
ButtonFace buttonFace(const QRect& content, const QFont& font, const QString& caption, const QSize& picture);

}  // namespace view
