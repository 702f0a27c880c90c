// Wires the Qt runtime, the platform and the system together: the program
// starts by loading its start-up form, and ends when no form is left or a
// handler ends it.
#include <QApplication>

#include <filesystem>

#include "app/brindlemoor.hpp"
#include "app/installation.hpp"
#include "app/startup.hpp"
#include "ui/the_forms.hpp"
#include "platform/picture_decoder.hpp"
#include "platform/pictures.hpp"
#include "platform/processes.hpp"
#include "platform/restart.hpp"
#include "view/qt_runtime.hpp"
#include "view/renderer.hpp"

int main(int argc, char** argv) {
    // Before anything can write: with stderr sent to a file under a file
    // size limit, the toolkit's first warning would end the program by
    // SIGXFSZ. A write past the limit is then a failed write, said as such.
    platform::ignoreFileSizeSignal();

    // Games started from the board inherit nothing of the launcher's own.
    platform::closeDescriptorsOnExec();

    QApplication app(argc, argv);
    // Ends (and joins) the picture workers before the application ends.
    const platform::PictureWorkers pictureWorkers;
    platform::initResources();
    view::Renderer renderer;
    renderer.setMainForm(&brindlemoor::form<brindlemoor::Brindlemoor>());
    const std::filesystem::path launcher = platform::launcherExecutable();
    view::QtRuntime runtime(renderer, launcher);

    // A store that cannot be opened is said once, in a box that names the
    // file and the reason, and the program ends after it with a failure.
    brindlemoor::StartBrindlemoor([&] { brindlemoor::EnsureInstallation(launcher); });
    return runtime.run();
}
