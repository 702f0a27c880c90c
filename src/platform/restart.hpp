#pragma once
// The "boot" that follows a restart of the system: the launcher has ended,
// and the shell line of c:\windows\system.ini decides whether it starts
// again (it is the shell) or everything stops there (another shell).
#include "platform/drives.hpp"

#include <filesystem>

namespace platform {

enum class RestartDecision {
    StartLauncherAgain,  // the shell line names the launcher
    Stop,                // another program, no shell line, no system.ini
};

// Reads [boot] shell= of c:\windows\system.ini (names in any letter case).
// The launcher is named by the install directory's c:\brindlemoor\moorvale.exe
// (in any spelling of that DOS path) or by any path that leads to the
// launcher's executable itself. A bare name is looked for in c:\windows, as
// the system looked for its shell there. An unquoted line is read up to the
// first blank that ends the name of a file there, so a path with blanks in
// it needs no quotes.
RestartDecision bootDecision(const Drives& drives, const std::filesystem::path& launcherExe);

// The launcher's own executable: the file this process runs, else (no
// /proc) the one Qt found from the program's name; empty when neither is
// known.
std::filesystem::path launcherExecutable();

// Replaces this process with a fresh run of the launcher `exe` (without
// arguments, descriptors above 2 closed). Returns only when that fails,
// throwing std::system_error.
[[noreturn]] void relaunch(const std::filesystem::path& exe);

}  // namespace platform
