#include "platform/restart.hpp"

#include "platform/command_line.hpp"
#include "platform/dos_text.hpp"
#include "platform/processes.hpp"
#include "platform/profile_string.hpp"

#include <QCoreApplication>
#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// The host file a program token of the shell line names: a bare name is
// looked for in c:\windows; a DOS path is taken as it stands, whether or
// not a file is there. Throws when its drive is not ready.
std::optional<fs::path> shellProgram(const Drives& drives, const std::string& program) {
    const bool bare = program.find_first_of("\\/:") == std::string::npos;
    const std::string dosProgram = bare ? "c:\\windows\\" + program : program;
    if (dosProgram.size() >= 2 && dosProgram[1] == ':') return drives.resolve(dosProgram);
    return findProgram(drives, dosProgram);
}

bool isThere(const fs::path& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type() != fs::file_type::not_found;
}

// The program the shell line names. Quoted, the text between the quotes.
// Unquoted, the shortest text up to a blank (or the whole line) that names
// a file there: the switch to shell mode writes an install directory with
// a blank in its name unquoted ("c:\program files\moor\moorvale.exe").
// When none names a file, the text up to the first blank.
std::optional<fs::path> namedProgram(const Drives& drives, std::string_view shell) {
    const CommandLine first = splitCommandLine(shell);
    if (first.program.empty()) return std::nullopt;
    std::string_view line = shell;
    while (dos::isBlank(line.front())) line.remove_prefix(1);  // a program is there: not all blank
    while (dos::isBlank(line.back())) line.remove_suffix(1);
    if (line.front() != '"') {
        for (std::size_t end = first.program.size(); end < line.size(); ++end) {
            if (!dos::isBlank(line[end]) || dos::isBlank(line[end - 1])) continue;
            if (auto host = shellProgram(drives, std::string(line.substr(0, end))); host && isThere(*host))
                return host;
        }
        if (auto host = shellProgram(drives, std::string(line)); host && isThere(*host)) return host;
    }
    return shellProgram(drives, first.program);
}

}  // namespace

RestartDecision bootDecision(const Drives& drives, const fs::path& launcherExe) {
    std::optional<std::string> shell;
    try {
        shell = readProfileString(drives.resolve("c:\\windows\\system.ini"), "boot", "shell");
    } catch (const std::exception&) {
        return RestartDecision::Stop;  // drive c: not ready
    }
    if (!shell) return RestartDecision::Stop;
    std::optional<fs::path> host;
    try {
        host = namedProgram(drives, *shell);
    } catch (const std::exception&) {
        return RestartDecision::Stop;
    }
    if (!host) return RestartDecision::Stop;

    // The install directory's moorvale.exe is the launcher even when the link
    // there has gone stale (the launcher was moved or rebuilt elsewhere).
    try {
        if (*host == drives.resolve("c:\\brindlemoor\\moorvale.exe")) return RestartDecision::StartLauncherAgain;
    } catch (const std::exception&) {}
    return sameFile(*host, launcherExe) ? RestartDecision::StartLauncherAgain : RestartDecision::Stop;
}

fs::path launcherExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe;
    if (!QCoreApplication::instance()) return {};
    return QCoreApplication::applicationFilePath().toStdString();
}

void relaunch(const fs::path& exe) {
    closeDescriptorsOnExec();
    std::string arg0 = exe.string();
    char* argv[] = {arg0.data(), nullptr};
    ::execv(exe.c_str(), argv);
    throw std::system_error(errno, std::generic_category(), "Cannot start " + arg0);
}

}  // namespace platform
