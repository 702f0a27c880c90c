#pragma once
// The test program's one QApplication.
#include <QApplication>

namespace testsupport {

// Made on first use, with the program's pictures, offscreen unless QT_QPA_PLATFORM names another
// platform. Qt's own settings (the file dialog's last folder and view) are
// kept in no file: tests start from Qt's defaults wherever they run, and
// leave nothing behind.
QApplication& testApplication();

// Handles what the window system and timers have ready, a few rounds.
void settle();

}  // namespace testsupport
