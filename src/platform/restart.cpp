#include "platform/restart.hpp"

#include "platform/command_line.hpp"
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

}  // namespace

RestartDecision bootDecision(const Drives& drives, const fs::path& launcherExe) {
    std::optional<std::string> shell;
    try {
        shell = readProfileString(drives.resolve("c:\\windows\\system.ini"), "boot", "shell");
    } catch (const std::exception&) {
        return RestartDecision::Stop;  // drive c: not ready
    }
    if (!shell) return RestartDecision::Stop;
    const std::string program = splitCommandLine(*shell).program;
    if (program.empty()) return RestartDecision::Stop;

    const bool bare = program.find_first_of("\\/:") == std::string::npos;
    const std::string dosProgram = bare ? "c:\\windows\\" + program : program;
    std::optional<fs::path> host;
    try {
        if (dosProgram.size() >= 2 && dosProgram[1] == ':') host = drives.resolve(dosProgram);
        else host = findProgram(drives, dosProgram);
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
