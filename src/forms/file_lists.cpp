/*
 * Implements the drive, directory and file lists over platform::Drives, plus the DOS path helpers
 * they share. canonicalFolder turns any requested folder into a lower-case drive letter followed
 * by the components of the resolved host path, relative to that drive's root. Each list takes
 * startFolder when its instance starts and rebuilds its entries in fill(). Setters canonicalize
 * first, so a bad path throws before anything changes; then they refill, call changed() and raise
 * Change or Click. FileListBox::setFileName works only through setPath, setPattern and
 * setListIndex.
 */
#include "forms/file_lists.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace forms {

namespace fs = std::filesystem;

namespace {

const platform::Drives& drives() { return platform::Drives::current(); }

// Casting through unsigned char keeps std::tolower defined for bytes above 127.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool isSep(char c) { return c == '\\' || c == '/'; }
// Only the "x:" prefix is checked, so "c:games" counts as having a drive and "\games" does not.
bool hasDrive(const std::string& p) {
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// The folder a list is asked to show, as a DOS path in its on-disk spelling,
// ending in "\" only at the root. Throws DriveNotReady, BadPath, PathNotFound.
std::string canonicalFolder(const std::string& base, const std::string& requested) {
    std::string abs;
    // Only an exact two-character "x:" takes this branch; "c:\" goes through combine like any
    // other path.
    if (requested.size() == 2 && hasDrive(requested)) {
        // A bare drive means that drive's current directory: ours when it
        // lies on that drive, else its root.
        std::string cur = currentDosDirectory();
        // With the current directory "c:\games", "C:" gives "c:\games", while "d:" gives "d:\".
        abs = lower(cur[0]) == lower(requested[0]) ? cur : std::string{lower(requested[0]), ':', '\\'};
    } else {
        // Base "c:\a\b" with "..\c" gives "c:\a\b\..\c"; the ".." is removed by the normalisation
        // below.
        abs = dospath::combine(base, requested);
    }
    // A relative request with an empty base, as startFolder passes, has no drive to stand on.
    if (!hasDrive(abs)) throw platform::BadPath("Not a path: \"" + requested + "\"");
    char letter = lower(abs[0]);
    fs::path host = drives().resolve(abs);
    std::error_code ec;
    // The error_code overload does not throw, so any failure to inspect the folder is reported as
    // PathNotFound.
    if (!fs::is_directory(host, ec)) throw platform::PathNotFound("Path not found: \"" + requested + "\"");
    // Both sides are normalised so the relative part has no ".." left; for the drive root itself
    // the result is ".".
    fs::path rel = host.lexically_normal().lexically_relative(drives().root(letter).lexically_normal());
    std::string out{letter, ':', '\\'};
    bool first = true;
    for (const auto& part : rel) {
        std::string name = part.string();
        // Skipping "." and empty parts makes the root come out as "c:\" and any other folder end
        // without a backslash.
        if (name.empty() || name == ".") continue;
        if (!first) out += '\\';
        out += name;
        first = false;
    }
    return out;
}

std::string child(const std::string& folder, const std::string& name) {
    // The folder must not be empty. The check avoids a doubled separator at the root: "c:\" +
    // "games" gives "c:\games", and "c:\games" + "maze" gives "c:\games\maze".
    return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// First the current directory; if it cannot be canonicalized, the first ready drive's root in
// letters() order; last of all "c:\", even when that drive is not ready.
std::string startFolder() {
    try {
        return canonicalFolder({}, currentDosDirectory());
    } catch (const std::exception&) {}
    for (char l : drives().letters()) {
        if (drives().ready(l)) return std::string{l, ':', '\\'};
    }
    return "c:\\";
}

}  // namespace

namespace dospath {

// The cases are checked in order. A path with a drive wins, an empty base leaves the path as
// given, and a rooted path takes the base's drive ("c:\a" + "\x" gives "c:\x"). An empty path
// gives the base.
std::string combine(const std::string& base, const std::string& path) {
    if (hasDrive(path)) return path;
    if (base.empty()) return path;
    if (!path.empty() && isSep(path[0])) return base.substr(0, 2) + path;
    if (path.empty()) return base;
    return child(base, path);
}

std::pair<std::string, std::string> splitLast(const std::string& path) {
    size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) {
        // "d:x.exe" gives {"d:", "x.exe"}, and a bare "x.exe" gives an empty folder.
        if (hasDrive(path)) return {path.substr(0, 2), path.substr(2)};
        return {{}, path};
    }
    std::string folder = path.substr(0, cut);
    if (folder.size() == 2 && hasDrive(folder)) folder += '\\';
    // "\b.exe" cuts at 0, and the empty folder becomes "\", the current drive's root.
    if (folder.empty()) folder = "\\";
    return {folder, path.substr(cut + 1)};
}

bool hasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

}  // namespace dospath

std::string currentDosDirectory() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    std::string dos = ec ? std::string() : drives().toDos(cwd);
    return dos.empty() ? std::string("c:\\") : dos;
}

// --- drive list -------------------------------------------------------------

DriveListBox::DriveListBox() : Control(ControlKind::DriveList) { setBackColor(syscolor::windowBackground); }

void DriveListBox::started() { letter_ = lower(startFolder()[0]); }

std::string DriveListBox::drive() const { return std::string{letter_, ':'}; }

// Only the first character is used, so "D:\games" selects 'd'. Mapping and readiness are checked
// before the equality test, so setting the current drive again still throws once it is not ready.
// Change is raised only on a real change, after the observers are told.
void DriveListBox::setDrive(const std::string& v) {
    if (v.empty() || !std::isalpha(static_cast<unsigned char>(v[0]))) {
        throw platform::BadPath("Not a drive: \"" + v + "\"");
    }
    char l = lower(v[0]);
    drives().root(l);  // throws BadPath for a drive that is not mapped
    if (!drives().ready(l)) throw platform::DriveNotReady(l);
    if (l == letter_) return;
    letter_ = l;
    changed("drive");
    raise(Event::Change);
}

// Unlike setDrive, the drive's readiness is not checked. The index counts into drives().letters()
// as it is now.
void DriveListBox::chooseDrive(int listIndex) {
    std::vector<char> letters = drives().letters();
    if (listIndex < 0 || listIndex >= static_cast<int>(letters.size())) {
        throw std::out_of_range("drive list entry " + std::to_string(listIndex));
    }
    char l = letters[static_cast<size_t>(listIndex)];
    if (l == letter_) return;
    letter_ = l;
    changed("drive");
    raise(Event::Change);
}

int DriveListBox::listCount() const { return static_cast<int>(drives().letters().size()); }

std::string DriveListBox::list(int index) const {
    std::vector<char> letters = drives().letters();
    if (index < 0 || index >= static_cast<int>(letters.size())) {
        throw std::out_of_range("drive list entry " + std::to_string(index));
    }
    return std::string{letters[static_cast<size_t>(index)], ':'};
}

// Gives -1 when the stored letter is no longer among the drives.
int DriveListBox::listIndex() const {
    std::vector<char> letters = drives().letters();
    auto it = std::find(letters.begin(), letters.end(), letter_);
    return it == letters.end() ? -1 : static_cast<int>(it - letters.begin());
}

// --- directory list -----------------------------------------------------------

DirListBox::DirListBox() : Control(ControlKind::DirList) { setBackColor(syscolor::windowBackground); }

void DirListBox::started() {
    path_ = startFolder();
    fill();
}

void DirListBox::fill() {
    ancestors_.clear();
    subfolders_.clear();
    // For "c:\games\maze" this builds {"c:\", "c:\games", "c:\games\maze"}. The backslash at 8 and
    // the end at 13 each close an entry; "c:\" alone gives only the root.
    std::string acc{path_[0], ':', '\\'};
    ancestors_.push_back(acc);
    for (size_t i = 3; i <= path_.size(); ++i) {
        if (i == path_.size() || path_[i] == '\\') {
            if (i > 3) ancestors_.push_back(path_.substr(0, i));
        }
    }
    try {
        // Each entry the listing returns becomes a full path through child().
        for (const auto& e : drives().list(path_, "*.*", true, false)) subfolders_.push_back(child(path_, e.name));
    } catch (const std::exception&) {
        // A folder that cannot be read lists no subfolders.
    }
    // After every refill the highlight goes back to the current folder.
    listIndex_ = -1;
}

void DirListBox::setPath(const std::string& v) {
    // The request is resolved against the current path, so "..", "\" or "d:" work. Throwing here
    // leaves the list untouched, and reaching the same folder another way raises no Change.
    std::string canon = canonicalFolder(path_, v);
    if (canon == path_) return;
    path_ = canon;
    fill();
    changed("path");
    raise(Event::Change);
}

std::string DirListBox::list(int index) const {
    if (index >= 0) {
        if (index >= listCount()) throw std::out_of_range("directory list entry " + std::to_string(index));
        return subfolders_[static_cast<size_t>(index)];
    }
    int up = -index;  // 1: the current folder, 2: its parent...
    // With the three ancestors above, -1 is "c:\games\maze", -3 is "c:\", and -4 throws.
    if (up > ancestorCount()) throw std::out_of_range("directory list entry " + std::to_string(index));
    return ancestors_[ancestors_.size() - static_cast<size_t>(up)];
}

void DirListBox::setListIndex(int index) {
    // Valid indexes run from -ancestorCount to listCount - 1. Highlighting never changes path_.
    if (index < -ancestorCount() || index >= listCount()) {
        throw std::out_of_range("directory list index " + std::to_string(index));
    }
    if (listIndex_ == index) return;
    listIndex_ = index;
    changed("listIndex");
    raise(Event::Click);
}

void DirListBox::refresh() {
    // Refreshing raises no Change, even though the highlight is reset.
    fill();
    changed("list");
}

// --- file list ----------------------------------------------------------------

FileListBox::FileListBox() : Control(ControlKind::FileList) { setBackColor(syscolor::windowBackground); }

void FileListBox::started() {
    path_ = startFolder();
    fill();
}

void FileListBox::fill() {
    files_.clear();
    listIndex_ = -1;
    try {
        // An empty pattern lists as "*.*"; the selection is cleared before listing, so a failed
        // listing leaves an empty list with nothing selected.
        for (const auto& e : drives().list(path_, pattern_.empty() ? "*.*" : pattern_, false, true)) {
            files_.push_back(e.name);
        }
    } catch (const std::exception&) {
        // A folder that cannot be read shows no files.
    }
}

void FileListBox::setPath(const std::string& v) {
    // Unlike the directory list, no Change is raised. The refill clears the selection.
    std::string canon = canonicalFolder(path_, v);
    if (canon == path_) return;
    path_ = canon;
    fill();
    changed("path");
}

void FileListBox::setPattern(const std::string& v) {
    // The raw text is compared, so "" and "*.*" count as different values though they list the
    // same files.
    if (v == pattern_) return;
    pattern_ = v;
    fill();
    changed("pattern");
}

std::string FileListBox::fileName() const {
    return listIndex_ >= 0 ? files_[static_cast<size_t>(listIndex_)] : std::string();
}

void FileListBox::setFileName(const std::string& v) {
    if (v.empty()) return;
    // A folder, given as such, moves the list and keeps the pattern.
    try {
        std::string abs = dospath::combine(path_, v);
        if (hasDrive(abs)) {
            fs::path host = drives().resolve(abs);
            std::error_code ec;
            if (fs::is_directory(host, ec)) {
                setPath(abs);
                return;
            }
        }
    } catch (const platform::BadPath&) {
        // Wildcards make it no path; it is split below.
    }
    // "c:\games\*.exe" moves to "c:\games" and sets the pattern "*.exe". "maze.exe" has no folder,
    // so only a selection is tried. Moving to a different folder clears the old selection before
    // the search.
    auto [folder, name] = dospath::splitLast(v);
    if (!folder.empty()) setPath(folder);
    if (dospath::hasWildcards(name)) {
        setPattern(name);
        return;
    }
    // The first name that matches without regard to case is selected. With no match the selection
    // stays as it was.
    for (int i = 0; i < listCount(); ++i) {
        if (equalNoCase(files_[static_cast<size_t>(i)], name)) {
            setListIndex(i);
            return;
        }
    }
}

const std::string& FileListBox::list(int index) const {
    if (index < 0 || index >= listCount()) throw std::out_of_range("file list entry " + std::to_string(index));
    return files_[static_cast<size_t>(index)];
}

void FileListBox::setListIndex(int index) {
    // -1 is allowed and clears the selection. Click is raised only when a file becomes selected,
    // not when the selection is cleared.
    if (index < -1 || index >= listCount()) throw std::out_of_range("file list index " + std::to_string(index));
    if (listIndex_ == index) return;
    listIndex_ = index;
    changed("listIndex");
    if (index >= 0) raise(Event::Click);
}

void FileListBox::refresh() {
    fill();
    changed("list");
}

}  // namespace forms
