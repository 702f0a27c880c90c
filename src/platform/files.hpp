#pragma once
// The file operations the system performs, on DOS paths mapped through the
// drives: make a directory, copy, delete, test, and write a text file the
// way a Windows program printed one.
#include "platform/drives.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A file operation that failed; what() reads "<file>: <reason>".
class FileError : public std::runtime_error {
public:
    FileError(std::string file, std::string reason);
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }
private:
    std::string file_;
    std::string reason_;
};

// The host path of a DOS path, with the drive layer's errors (a drive that
// is not ready, a path that is not a DOS path) turned into FileError, so
// callers of file operations catch one kind.
std::filesystem::path hostPath(const Drives& drives, std::string_view dosPath);

// Every operation below throws FileError on failure, also for a drive that
// is not ready or a path that is not a DOS path.

// Makes one directory; its parent must exist. A name that is already taken
// (by a folder or a file) is an error, as it was for DOS.
void makeDirectory(const Drives& drives, std::string_view dosPath);

// Copies a whole file, replacing the destination. The destination is
// replaced in one step: it holds either its old or its new content, never
// a part, also when the copy is interrupted.
void copyFile(const Drives& drives, std::string_view fromDosPath, std::string_view toDosPath);

// Deletes one file; a missing file or a folder is an error.
void deleteFile(const Drives& drives, std::string_view dosPath);

// Tests that never throw: any error answers false.
bool fileExists(const Drives& drives, std::string_view dosPath);   // a file, not a folder
bool isDirectory(const Drives& drives, std::string_view dosPath);

// Writes (creating or replacing) a text file of the given lines, each ended
// by CR LF, in Windows-1252, as a Windows program's printed lines were.
void writeTextFile(const Drives& drives, std::string_view dosPath, const std::vector<std::string>& lines);

// The program's UTF-8 text in Windows-1252; a character that code page
// lacks, or a byte that is not UTF-8, becomes "?".
std::string toWindows1252(std::string_view utf8);
// The first character of the text that Windows-1252 lacks (as UTF-8; a
// byte that is not UTF-8 comes back as U+FFFD), or nullopt when it has all.
std::optional<std::string> firstCharacterOutsideWindows1252(std::string_view utf8);

// The same operations on the process-wide drives.
inline void makeDirectory(std::string_view p) { makeDirectory(Drives::current(), p); }
inline void copyFile(std::string_view from, std::string_view to) { copyFile(Drives::current(), from, to); }
inline void deleteFile(std::string_view p) { deleteFile(Drives::current(), p); }
inline bool fileExists(std::string_view p) { return fileExists(Drives::current(), p); }
inline bool isDirectory(std::string_view p) { return isDirectory(Drives::current(), p); }
inline void writeTextFile(std::string_view p, const std::vector<std::string>& lines) {
    writeTextFile(Drives::current(), p, lines);
}

}  // namespace platform
