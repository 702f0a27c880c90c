#pragma once
// The stand-in for the Windows task manager that provisioning puts on drive
// c: (c:\windows\taskman.exe): a script that opens the desktop's own task
// manager, or top in a terminal. Started detached, it cannot tell the
// launcher that it found none; the launcher asks here first instead.
#include "platform/drives.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The stand-in's text. When it finds no task manager it says so on its
// error output and exits with status 1.
std::string taskManagerStandInText();

// The host program the stand-in would run, looked up on PATH as the stand-in
// does ("xfce4-taskmanager", or "x-terminal-emulator -e top"); nullopt when
// there is none.
std::optional<std::string> hostTaskManager();

// When the command line names the stand-in (this version or an earlier one)
// and there is no task manager for it to open: why, in words for the user.
// Nullopt otherwise; any other program is left to its start to judge.
std::optional<std::string> taskManagerMissing(const Drives& drives, std::string_view commandLine);
std::optional<std::string> taskManagerMissing(std::string_view commandLine);  // Drives::current()

}  // namespace platform
