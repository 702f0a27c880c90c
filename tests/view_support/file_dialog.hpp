#pragma once
// The open-file dialog answered as a user answers it.
#include <QFileDialog>
#include <QString>

namespace testsupport {

// Waits until the dialog has the keyboard, types `name` into its file name
// box, waits until the dialog shows `chosen` as its one chosen file, and
// presses Enter. Typed before the dialog has the focus, each folder named on
// the way is left chosen as well, and Enter then opens the first of them.
void typeFileName(QFileDialog* box, const QString& name, const QString& chosen);

}  // namespace testsupport
