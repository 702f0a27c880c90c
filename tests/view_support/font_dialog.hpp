#pragma once
// The font dialog's size box, used as a user uses it.
#include <QFontDialog>
#include <QLineEdit>
#include <QString>

namespace testsupport {

// The box that takes the typed size; fails the test when there is none.
QLineEdit* fontSizeBox(QFontDialog* box);

// Clicks into the size box, clears it, types `size` key by key and returns
// what the box then shows.
QString typeFontSize(QFontDialog* box, const QString& size);

}  // namespace testsupport
