#include "platform/drives.hpp"

#include "platform/dos_text.hpp"
#include "platform/plain_reason.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

char lowerLetter(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool isDriveLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Absolute, without "." / ".." and without a trailing separator, so that
// roots compare component by component.
fs::path normalRoot(const fs::path& p) {
    std::error_code ec;
    fs::path n = p.is_absolute() ? p : fs::absolute(p, ec);
    n = n.lexically_normal();
    // A trailing separator leaves an empty filename. For example, "/data/c/" becomes "/data/c",
    // while "/" itself is kept.
    if (!n.has_filename() && n != n.root_path()) n = n.parent_path();
    return n;
}

struct DosPath {
    char letter = 0;
    std::vector<std::string> parts;  // without ".", "..", empty names
};

// Characters DOS never allowed in a name; a wildcard here is a pattern, not
// a path.
bool hasForbiddenCharacter(std::string_view s) {
    // The view is given length 8 so that it includes the NUL byte; a plain literal would end
    // before it. ':' is refused after the drive prefix, so "c:a:b" is a BadPath.
    return s.find_first_of(std::string_view("<>\"|*?:\0", 8)) != std::string_view::npos;
}

DosPath parseDosPath(std::string_view path) {
    if (path.size() < 2 || !isDriveLetter(path[0]) || path[1] != ':')
        throw BadPath("\"" + std::string(path) + "\" is not a path that begins with a drive letter, such as c:\\");
    const std::string_view rest = path.substr(2);
    if (hasForbiddenCharacter(rest))
        throw BadPath("\"" + std::string(path) + "\" holds a character that no file name can hold (< > \" | * ? :)");
    DosPath out;
    out.letter = lowerLetter(path[0]);
    std::size_t i = 0;
    // The loop uses <= so the text after the last separator is also taken. "c:\games\\..\maze.exe"
    // gives the parts [maze.exe]: the empty parts are skipped and ".." drops "games".
    while (i <= rest.size()) {
        std::size_t j = i;
        while (j < rest.size() && !dos::isSeparator(rest[j])) ++j;
        const std::string_view part = rest.substr(i, j - i);
        if (part == "..") {
            // ".." never climbs above the drive's root.
            if (!out.parts.empty()) out.parts.pop_back();
        } else if (!part.empty() && part != ".") {
            out.parts.emplace_back(part);
        }
        i = j + 1;
    }
    return out;
}

// The entry of `dir` that `name` denotes: the exact spelling when it exists,
// else the one that differs only in letter case (the first by byte order when
// several do, so the choice is stable).
std::optional<std::string> findEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    // The exact name is checked first, which saves a directory scan. symlink_status counts a
    // broken link of that exact name as present.
    if (fs::exists(fs::symlink_status(dir / name, ec))) return name;
    std::optional<std::string> best;
    fs::directory_iterator it(dir, ec);
    if (ec) return std::nullopt;
    // An error while iterating ends the scan, and the best match so far is returned.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string candidate = it->path().filename().string();
        if (dos::equalNoCase(candidate, name) && (!best || candidate < *best)) best = std::move(candidate);
    }
    return best;
}

std::mutex& currentMutex() {
    static std::mutex m;
    return m;
}

struct CurrentDrives {
    std::unique_ptr<Drives> active;
    // Replaced mappings are kept, so a reference handed out earlier by
    // current() never dangles.
    std::vector<std::unique_ptr<Drives>> retired;
};

CurrentDrives& currentDrives() {
    static CurrentDrives c;
    return c;
}

fs::path defaultDriveC() {
    // A non-empty value is taken as is, even if relative; the Drives constructor then makes it
    // absolute.
    if (const char* e = std::getenv("BRINDLEMOOR_DRIVE_C"); e && *e) return e;
    fs::path data;
    // XDG_DATA_HOME is honoured only when absolute; otherwise the code falls back to HOME.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute()) {
        data = x;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = getpwuid(getuid());
            // With no HOME and no passwd entry, the data folder becomes "/.local/share".
            home = pw ? pw->pw_dir : "/";
        }
        data = fs::path(home) / ".local" / "share";
    }
    return data / "brindlemoor" / "drive_c";
}

}  // namespace

DriveNotReady::DriveNotReady(char letter)
    : std::runtime_error(std::string("The device is not ready (drive ") + lowerLetter(letter) + ":)"),
      letter_(lowerLetter(letter)) {}

Drives::Drives(const std::map<char, fs::path>& roots) {
    for (const auto& [letter, folder] : roots) {
        // Letters are lowered, so 'C' and 'c' share one entry. Map order visits 'C' (67) before
        // 'c' (99), so the folder given for 'c' wins.
        if (!isDriveLetter(letter)) throw BadPath(std::string("Not a drive letter: ") + letter);
        roots_[lowerLetter(letter)] = normalRoot(folder);
    }
}

Drives Drives::fromEnvironment() { return Drives({{'c', defaultDriveC()}, {'z', fs::path("/")}}); }

// The reference outlives the lock. It stays valid because setCurrent retires the old mapping
// instead of destroying it.
const Drives& Drives::current() {
    std::lock_guard lock(currentMutex());
    auto& c = currentDrives();
    if (!c.active) c.active = std::make_unique<Drives>(fromEnvironment());
    return *c.active;
}

void Drives::setCurrent(Drives drives) {
    std::lock_guard lock(currentMutex());
    auto& c = currentDrives();
    // The retired list grows by one on each call and is never emptied.
    if (c.active) c.retired.push_back(std::move(c.active));
    c.active = std::make_unique<Drives>(std::move(drives));
}

std::vector<char> Drives::letters() const {
    std::vector<char> out;
    out.reserve(roots_.size());
    for (const auto& entry : roots_) out.push_back(entry.first);
    return out;
}

bool Drives::ready(char letter) const {
    const auto it = roots_.find(lowerLetter(letter));
    if (it == roots_.end()) return false;
    // A folder counts as ready only if it is a directory the process may both read and search.
    struct stat st{};
    return ::stat(it->second.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(it->second.c_str(), R_OK | X_OK) == 0;
}

fs::path Drives::root(char letter) const {
    const auto it = roots_.find(lowerLetter(letter));
    if (it == roots_.end()) throw BadPath(std::string("there is no drive ") + lowerLetter(letter) + ":");
    return it->second;
}

fs::path Drives::resolve(std::string_view dosPath) const {
    const DosPath parsed = parseDosPath(dosPath);
    // root() runs before ready(). An unmapped letter throws BadPath, while a mapped but missing
    // folder throws DriveNotReady.
    fs::path host = root(parsed.letter);
    if (!ready(parsed.letter)) throw DriveNotReady(parsed.letter);
    bool onDisk = true;
    for (const auto& part : parsed.parts) {
        if (onDisk) {
            // Each lookup runs in the folder built so far, so the result carries the spelling
            // actually on disk.
            if (auto match = findEntry(host, part)) {
                host /= *match;
                continue;
            }
            // Below a missing name nothing can exist: keep the caller's spelling.
            onDisk = false;
        }
        host /= part;
    }
    return host;
}

std::string Drives::toDos(const fs::path& hostPath) const {
    // The comparison is purely lexical and by whole components, so root "/data/c" does not cover
    // "/data/cx". Letter case is kept as given.
    const fs::path p = normalRoot(hostPath);
    const std::vector<fs::path> pathParts(p.begin(), p.end());
    char bestLetter = 0;
    std::size_t bestLength = 0;
    for (const auto& [letter, rootPath] : roots_) {
        const std::vector<fs::path> rootParts(rootPath.begin(), rootPath.end());
        if (rootParts.size() > pathParts.size()) continue;
        if (!std::equal(rootParts.begin(), rootParts.end(), pathParts.begin())) continue;
        // The longest root wins. For example, z: "/" has one component, so a path under c:'s
        // deeper folder maps to c:. On equal length, the first letter in map order stays.
        if (bestLetter == 0 || rootParts.size() > bestLength) {
            bestLetter = letter;
            bestLength = rootParts.size();
        }
    }
    if (bestLetter == 0) return {};
    // A path equal to the root adds no components and gives "c:\".
    std::string out{bestLetter, ':', '\\'};
    for (std::size_t i = bestLength; i < pathParts.size(); ++i) {
        if (i > bestLength) out += '\\';
        out += pathParts[i].string();
    }
    return out;
}

std::vector<DirEntry> Drives::list(std::string_view dosFolder, std::string_view pattern, bool includeDirectories,
                                   bool includeFiles) const {
    const fs::path dir = resolve(dosFolder);
    std::error_code ec;
    // resolve has already thrown DriveNotReady or BadPath for an unmapped or unready drive.
    if (!fs::is_directory(dir, ec)) throw PathNotFound("Path not found: \"" + std::string(dosFolder) + "\"");
    fs::directory_iterator it(dir, ec);
    if (ec) throw BadPath("Cannot read \"" + std::string(dosFolder) + "\": " + plainReason(ec.value()) + ".");
    std::vector<DirEntry> out;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;  // hidden, as DOS hid them
        std::error_code statError;
        // status follows links, so a broken link fails here and is skipped.
        const fs::file_status st = it->status(statError);
        if (statError) continue;
        const bool isDir = fs::is_directory(st);
        if (!isDir && !fs::is_regular_file(st)) continue;
        if (isDir ? !includeDirectories : !includeFiles) continue;
        if (!wildcardMatch(pattern, name)) continue;
        out.push_back({std::move(name), isDir});
    }
    // An error in the middle of the listing is thrown rather than returning a partial list.
    if (ec) throw BadPath("Cannot read \"" + std::string(dosFolder) + "\": " + plainReason(ec.value()) + ".");
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
        const int c = dos::compareNoCase(a.name, b.name);
        // Names that fold equal, such as "A.txt" and "a.txt", are ordered by bytes, so the order
        // is fixed.
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return out;
}

}  // namespace platform
