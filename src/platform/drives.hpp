#pragma once
// DOS drive letters mapped to host folders, the way Wine does it: c: is a
// per-user folder, z: is the host's root. Names resolve without regard to
// case, one component at a time.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The drive's folder is missing or unreadable ("The device is not ready").
class DriveNotReady : public std::runtime_error {
public:
    explicit DriveNotReady(char letter);
    char letter() const { return letter_; }
private:
    char letter_;
};

// A path that names no mapped drive or cannot be a DOS path at all.
class BadPath : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A folder to be listed that does not exist ("Path not found").
class PathNotFound : public BadPath {
public:
    using BadPath::BadPath;
};

struct DirEntry {
    std::string name;      // as spelled on disk
    bool isDirectory = false;
};

class Drives {
public:
    // letter (lower case) -> host folder
    explicit Drives(const std::map<char, std::filesystem::path>& roots);

    // c: from $BRINDLEMOOR_DRIVE_C, else $XDG_DATA_HOME/brindlemoor/drive_c
    // (~/.local/share/brindlemoor/drive_c); z: is "/".
    static Drives fromEnvironment();

    // The process-wide mapping the system uses. Built from the environment on
    // first use; tests install their own.
    static const Drives& current();
    static void setCurrent(Drives drives);

    std::vector<char> letters() const;                 // lower case, ascending
    bool ready(char letter) const;                     // folder exists and is readable
    std::filesystem::path root(char letter) const;     // throws BadPath when unmapped

    // "c:\Games\MAZE.EXE" -> <root>/games/maze.exe, matching each existing
    // component without regard to case; components that do not exist keep
    // their spelling. "\" and "/" both separate, doubled separators are
    // tolerated, ".." stops at the drive's root. Throws DriveNotReady or BadPath.
    std::filesystem::path resolve(std::string_view dosPath) const;

    // Host path -> DOS path on the mapped drive with the longest matching
    // root ("/home/u/.local/share/brindlemoor/drive_c/games" -> "c:\games");
    // a drive root gives "c:\". Empty when no drive covers it.
    std::string toDos(const std::filesystem::path& hostPath) const;

    // Entries of a DOS folder whose names match a DOS pattern ("*.exe",
    // "*.*", "a?.bat;*.com"); hidden (dot) names are left out; "." and ".."
    // never appear. Only plain files and folders are listed (links count as
    // what they point to; devices, pipes and broken links are left out).
    // Sorted without regard to case. Throws DriveNotReady, PathNotFound when
    // the folder is missing or not a folder, BadPath for a malformed path or
    // a folder that cannot be read.
    std::vector<DirEntry> list(std::string_view dosFolder, std::string_view pattern, bool includeDirectories,
                               bool includeFiles = true) const;

private:
    std::map<char, std::filesystem::path> roots_;
};

// DOS wildcard match without regard to case: "*" and "?", "*.*" also
// matches names without a dot, ";" separates alternatives.
bool wildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace platform
