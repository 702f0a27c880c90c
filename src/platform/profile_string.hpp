#pragma once
// One key of an INI file (bracketed section headers, key=value lines),
// written the way Windows' profile-string call wrote it.
#include "platform/drives.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Sets `key` in `section` of `file` to `value`. Section and key names match
// without regard to case, blanks around them ignored. An existing key keeps
// its line, only the text after "=" changes; a new key goes at the end of
// its section (before the blank lines that end it); a new section goes at
// the end of the file. Every other byte stays as it was; new lines take the
// file's own line ending (CR LF when it has none yet). A missing file is
// created. The file is replaced in one step, never left half written.
// Throws FileError when the file cannot be read or written, and refuses
// (FileError, file untouched) an empty section or key, a line break in any
// of the three, "]" in the section or "=" in the key.
void writeProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value);

// The value of `key` in `section`, blanks around it (and one pair of
// enclosing double quotes) removed; empty when the file, the section or the
// key is missing.
std::optional<std::string> readProfileString(const std::filesystem::path& file, std::string_view section,
                                             std::string_view key);

// Where a profile file named by the system lives: a bare name ("System.ini")
// is in the Windows folder c:\windows, anything else is a DOS path. Throws
// FileError when it cannot be mapped.
std::filesystem::path profileFilePath(const Drives& drives, std::string_view fileName);

// The profile-string call as the system makes it, on the process-wide drives.
inline void writePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                                      std::string_view fileName) {
    writeProfileString(profileFilePath(Drives::current(), fileName), section, key, value);
}

}  // namespace platform
