#pragma once
// Starting programs from Windows command lines, without any shell: the
// program is found by the command-line rules and started with the
// launcher's environment and current directory.
#include "platform/drives.hpp"

#include <cstddef>
#include <string_view>

namespace platform {

// The longest command line Windows could start; a longer one is refused
// (E2BIG) without looking for its program.
constexpr std::size_t kMaxCommandLine = 32767;

struct StartResult {
    bool started = false;  // false: not found, not executable, or exec failed
    int error = 0;         // errno of a failed start (ENOENT when not found)
    int exitCode = -1;     // the program's exit status when it exited normally
    int signal = 0;        // the signal that ended it, if one did
};

// A program started and not yet waited for. pid 0: it did not start.
struct StartedProcess {
    int pid = 0;
    int error = 0;  // errno of a failed start
};

// Starts the command line and returns at once; the caller must wait for it
// with waitForProcess (a start that failed needs no wait).
StartedProcess startProcess(const Drives& drives, std::string_view commandLine);
StartedProcess startProcess(std::string_view commandLine);  // Drives::current()
// Blocks in waitpid, using no CPU, until the process has ended; returns at
// once for one that did not start. Waits once: the process is reaped.
StartResult waitForProcess(StartedProcess& process);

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

// A write past the file size limit (ulimit -f) fails with "File too large"
// instead of ending the program with SIGXFSZ, so it is said like any other
// failed write. Started programs get the default back. Called at start-up.
void ignoreFileSizeSignal();

}  // namespace platform
