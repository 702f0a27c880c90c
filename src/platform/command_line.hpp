#pragma once
// Windows command lines: the program is the first token (quoted, or up to
// the first blank), the arguments follow the rules Windows programs used to
// split the rest. Programs are found through the drives or on PATH.
#include "platform/drives.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CommandLine {
    std::string program;    // first token, quotes removed
    std::string arguments;  // the rest of the line, unsplit, leading blanks removed
};

// Splits off the program token. Leading blanks are skipped; a quoted token
// runs to the next quote (or the end), an unquoted one to the first blank.
CommandLine splitCommandLine(std::string_view line);

// Splits arguments: blanks separate outside quotes; 2n backslashes before a
// quote give n backslashes and the quote opens or closes a quoted part;
// 2n+1 backslashes before a quote give n backslashes and a literal quote;
// other backslashes are literal; inside a quoted part a doubled quote is
// one literal quote. "" alone is an empty argument.
std::vector<std::string> splitArguments(std::string_view arguments);

// The executable file of that name in the first folder of PATH that holds
// one. An empty entry (the current directory) is never searched: a program
// planted there must not stand in for a real one.
std::optional<std::filesystem::path> searchPath(std::string_view name);

struct ResolvedCommand {
    std::filesystem::path program;   // host path of an existing file
    std::vector<std::string> argv;   // argv[0] is the program's host path
};

// Finds the program a command line names, Windows-wise:
// - "c:\games\maze.exe" goes through the drives;
// - a name without any folder ("maze.exe") is searched on PATH;
// - any other path is taken relative to the current directory (or as an
//   absolute host path), its names matched without regard to case too;
// - an unquoted program path with blanks ("c:\program files\x\y.exe -a")
//   is tried at each blank, shortest first, the first existing file wins;
// - a name without an extension is also tried with ".exe".
// Empty when nothing is found; the file found need not be executable.
std::optional<ResolvedCommand> resolveCommandLine(const Drives& drives, std::string_view line);

// One program token (no arguments) found by the rules above.
std::optional<std::filesystem::path> findProgram(const Drives& drives, std::string_view token);

}  // namespace platform
