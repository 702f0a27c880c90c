#include "view_support/application.hpp"

#include <QSettings>

#include <cstdlib>

#include "platform/pictures.hpp"

namespace testsupport {

QApplication& testApplication() {
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // A folder that cannot be made: reads find nothing, writes fail
        // quietly. Qt would otherwise write QtProject.conf to whatever
        // XDG_CONFIG_HOME said when it first looked, often a test's home
        // removed long before.
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, "/dev/null/qt-settings");
        static int argc = 1;
        static char name[] = "brindlemoor-test";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);  // lives as long as the process
        platform::initResources();
        return made;
    }();
    return *app;
}

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace testsupport
