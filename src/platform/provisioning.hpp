#pragma once
// What an installation would have left on drive c:, made on first use.
//
//   c:\windows\system.ini     [boot] shell=Explorer.exe, and a little more
//   c:\windows\taskman.exe    opens the desktop's task manager, if any
//   c:\brindlemoor\moorvale.exe   a link to the launcher's own executable
//   c:\brindlemoor\moorvale.hlp   the program's help text, as it is given
#include "platform/drives.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Provisioned {
    std::string installDirectory;         // to record: "c:\brindlemoor\"
    std::vector<std::string> notCreated;  // what could not be made, each with its reason
};

// Makes drive c:'s folder and whatever of the files above is missing; an
// existing file (in any letter case) is never touched, so this can run at
// every start. Hidden temporary files left by an interrupted write are
// removed. What cannot be made (a drive that is full or read-only) is
// listed and the rest is made all the same: the board needs none of it.
Provisioned provision(const Drives& drives, const std::filesystem::path& launcherExe, std::string_view helpText);

}  // namespace platform
