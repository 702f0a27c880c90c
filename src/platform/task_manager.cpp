#include "platform/task_manager.hpp"

#include "platform/command_line.hpp"
#include "platform/file_read.hpp"

#include <array>

namespace platform {

namespace {

// The desktops' task managers, in the order the stand-in tries them.
constexpr std::array<const char*, 6> kHostTaskManagers = {
    "gnome-system-monitor", "plasma-systemmonitor", "ksysguard",
    "mate-system-monitor",  "xfce4-taskmanager",    "lxtask"};

// The stand-in's second line, in every version of it: how it is known.
constexpr std::string_view kStandInMark = "# Opens the desktop's task manager, standing in for the Windows one.";

bool onPath(std::string_view name) { return searchPath(name).has_value(); }

bool isStandIn(const std::filesystem::path& program) {
    std::string head;
    try {
        head = readFileStart(program, program.string(), 512);
    } catch (const FileError&) {
        return false;
    }
    return head.starts_with("#!/bin/sh\n") && head.find(kStandInMark) != std::string::npos;
}

}  // namespace

std::string taskManagerStandInText() {
    std::string text = "#!/bin/sh\n" + std::string(kStandInMark) + "\nfor tm in";
    for (const char* tm : kHostTaskManagers) text += std::string(" ") + tm;
    text +=
        "; do\n"
        "    if command -v \"$tm\" >/dev/null 2>&1; then exec \"$tm\"; fi\n"
        "done\n"
        "if command -v x-terminal-emulator >/dev/null 2>&1 && command -v top >/dev/null 2>&1; then\n"
        "    exec x-terminal-emulator -e top\n"
        "fi\n"
        "echo \"No task manager is installed on this system.\" >&2\n"
        "exit 1\n";
    return text;
}

std::optional<std::string> hostTaskManager() {
    for (const char* tm : kHostTaskManagers)
        if (onPath(tm)) return tm;
    // As in the script, the terminal fallback needs both x-terminal-emulator and top on PATH.
    if (onPath("x-terminal-emulator") && onPath("top")) return "x-terminal-emulator -e top";
    return std::nullopt;
}

std::optional<std::string> taskManagerMissing(const Drives& drives, std::string_view commandLine) {
    std::optional<ResolvedCommand> command;
    try {
        command = resolveCommandLine(drives, commandLine);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!command || !isStandIn(command->program) || hostTaskManager()) return std::nullopt;
    std::string names;
    for (std::size_t i = 0; i < kHostTaskManagers.size(); ++i) {
        // For three names a, b, c: i=1 gives ", " and i=2 (i+1 == 3) gives " or ", so the result
        // is "a, b or c".
        if (i > 0) names += i + 1 == kHostTaskManagers.size() ? " or " : ", ";
        names += kHostTaskManagers[i];
    }
    return "No task manager is installed on this system: it looks for " + names +
           ", or for top in a terminal, and found none.";
}

std::optional<std::string> taskManagerMissing(std::string_view commandLine) {
    return taskManagerMissing(Drives::current(), commandLine);
}

}  // namespace platform
