/*
 * Makes one QApplication on first call and keeps it for the whole process; settle lets queued
 * events run for five rounds.
 */
#include "view_fixture.hpp"

#include <QCoreApplication>

namespace viewtest {

QApplication& application() {
    static int argc = 1;
    static char name[] = "test_view";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace viewtest
