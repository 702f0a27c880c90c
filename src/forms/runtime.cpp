/*
 * Holds the single installed Runtime in a file-local pointer and forwards the free functions to
 * it. Also supplies default process start and wait based on the platform's functions. runtime()
 * throws while no runtime is installed. setRuntime returns the runtime it replaces, so a caller
 * can put that one back.
 */
#include "forms/runtime.hpp"

#include <cstdlib>
#include <stdexcept>

#include "platform/processes.hpp"

namespace forms {

namespace {
Runtime* current = nullptr;
}

Runtime::~Runtime() = default;

ProcessHandle Runtime::startProcess(const std::string& commandLine) {
    platform::StartedProcess p = platform::startProcess(commandLine);
    // Whether the process started is judged only from a nonzero pid.
    return ProcessHandle{p.pid != 0, p.pid, p.error};
}

StartResult Runtime::waitForProcess(ProcessHandle& process) {
    // A handle that was already waited for has pid 0, so a second wait returns {true, -1} at once.
    if (!process.started || process.pid == 0) return StartResult{process.started, -1};
    platform::StartedProcess p{process.pid, process.error};
    platform::StartResult r = platform::waitForProcess(p);
    process.pid = 0;  // reaped: a second wait returns at once
    return StartResult{r.started, r.exitCode};
}

Runtime& runtime() {
    if (!current) throw std::logic_error("no forms runtime is installed");
    return *current;
}

bool hasRuntime() { return current != nullptr; }

Runtime* setRuntime(Runtime* r) {
    Runtime* before = current;
    current = r;
    return before;
}

int messageBox(const std::string& text, int style, const std::string& title) {
    return runtime().messageBox(text, style, title);
}

void endProgram(int exitStatus) {
    runtime().endProgram(exitStatus);
    // A runtime that throws ProgramEnded leaves through here, so abort() is not reached.
    std::abort();  // a runtime that came back from ending the program is broken
}

}  // namespace forms
