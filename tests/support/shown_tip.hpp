#pragma once
// A tooltip as the user reads it: what Qt takes for markup is shown as
// markup, and the invisible joiners the view puts into a tip (so that
// nothing in a stored name is taken for markup) are drawn as nothing.
#include <QString>
#include <QTextDocument>

namespace testsupport {

inline QString shownTip(const QString& tip) {
    QString shown = tip;
    if (Qt::mightBeRichText(tip)) {
        QTextDocument doc;
        doc.setHtml(tip);
        shown = doc.toPlainText();
    }
    return shown.remove(QChar(0x2060));
}

}  // namespace testsupport
