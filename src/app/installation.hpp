#pragma once
// What an installation would have left behind: drive c: with the system's
// start-up file and task manager, and the install directory with the
// launcher's executable and help file, recorded in the store.
#include <filesystem>

namespace brindlemoor {

// Creates whatever is missing (never replaces a file) and records the
// install directory unless one is recorded already. What cannot be created
// is named in one message box; the start goes on.
void EnsureInstallation(const std::filesystem::path& launcherExe);

}  // namespace brindlemoor
