#pragma once
// Starting programs from Windows command lines, without any shell: the
// program is found by the command-line rules and started with the
// launcher's environment and current directory.
#include "platform/drives.hpp"

#include <string_view>

namespace platform {

struct StartResult {
    bool started = false;  // false: not found, not executable, or exec failed
    int error = 0;         // errno of a failed start (ENOENT when not found)
    int exitCode = -1;     // the program's exit status when it exited normally
    int signal = 0;        // the signal that ended it, if one did
};

// Starts the command line and blocks (in waitpid, using no CPU) until that
// process has ended. A start that fails returns at once with started false.
StartResult startAndWait(const Drives& drives, std::string_view commandLine);
StartResult startAndWait(std::string_view commandLine);  // Drives::current()

// Starts the command line and returns at once, true when the program was
// started. The program is not the launcher's child (it is handed to the
// system), so it never lingers as a zombie and never disturbs a wait of
// startAndWait.
bool startDetached(const Drives& drives, std::string_view commandLine);
bool startDetached(std::string_view commandLine);  // Drives::current()

// Marks every open descriptor above 2 close-on-exec, so that started
// programs inherit only standard input, output and error. Called at start-up
// and before every start.
void closeDescriptorsOnExec();

}  // namespace platform
