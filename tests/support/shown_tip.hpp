#pragma once
// A tooltip as the user reads it: the view hands Qt its tooltips as escaped
// markup (so that nothing in a stored name is taken for markup), and this
// turns such a tip back into the text on screen.
#include <QString>
#include <QTextDocument>

namespace testsupport {

inline QString shownTip(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument doc;
    doc.setHtml(tip);
    return doc.toPlainText();
}

}  // namespace testsupport
