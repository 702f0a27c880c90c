/*
 * Turns a failed start into one sentence for the user by testing causes in a fixed order: no
 * program named, a program that cannot be reached or found, a folder, a DOS batch file, a file the
 * process may not run, and only then the errno. Each test assumes the ones before it passed, and
 * the errno comes last because ENOEXEC or an unknown error says less than the file's own state.
 * The overload without Drives passes Drives::current().
 */
#include "platform/start_failure.hpp"

#include "platform/command_line.hpp"
#include "platform/plain_reason.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace platform {

namespace {

// Folds byte by byte, so ".BAT" and ".Bat" both compare equal to ".bat".
std::string lowerExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

std::string startFailureReason(const Drives& drives, std::string_view commandLine, int error) {
    const std::string token = splitCommandLine(commandLine).program;
    if (token.empty()) return "The command line names no program.";
    std::optional<ResolvedCommand> command;
    try {
        command = resolveCommandLine(drives, commandLine);
    } catch (const std::exception& e) {
        return std::string("Its program cannot be reached: ") + e.what() + ".";
    }
    // Nothing resolved: a folder of the token's name gets its own sentence, and a resolve that
    // throws here falls through to the plain not-found one.
    if (!command) {
        // Programs are files: a folder of that name is not found as one.
        std::error_code ec;
        try {
            if (std::filesystem::is_directory(drives.resolve(token), ec)) return "It names a folder, not a program.";
        } catch (const std::exception&) {}
        return "No program of that name was found.";
    }
    const std::filesystem::path& program = command->program;
    std::error_code ec;
    if (std::filesystem::is_directory(program, ec)) return "It names a folder, not a program.";
    if (lowerExtension(program) == ".bat") return "It is a DOS batch file, which this system cannot run.";
    if (::access(program.c_str(), X_OK) != 0) return "The file is not marked as a program that may be run.";
    // The file exists and may be run, so ENOEXEC or an unknown error means a format the system
    // does not load.
    if (error == ENOEXEC || error == 0) return "The file is not a program this system can run.";
    return asSentence(plainReason(error));
}

std::string startFailureReason(std::string_view commandLine, int error) {
    return startFailureReason(Drives::current(), commandLine, error);
}

}  // namespace platform
