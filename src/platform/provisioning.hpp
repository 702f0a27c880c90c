#pragma once
// What an installation would have left on drive c:, made on first use.
//
//   c:\windows\system.ini     [boot] shell=Explorer.exe, and a little more
//   c:\windows\taskman.exe    opens the desktop's task manager, if any
//   c:\brindlemoor\moorvale.exe   a link to the launcher's own executable
//   c:\brindlemoor\moorvale.hlp   the help text (its format: help_file.hpp)
#include "platform/drives.hpp"

#include <filesystem>
#include <string>

namespace platform {

// Makes drive c:'s folder and whatever of the files above is missing; an
// existing file (in any letter case) is never touched, so this can run at
// every start. Returns the install directory to record,
// "c:\brindlemoor\". Throws FileError when something cannot be made.
std::string provision(const Drives& drives, const std::filesystem::path& launcherExe);

}  // namespace platform
