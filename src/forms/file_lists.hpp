#pragma once
// The drive, directory and file lists, over the DOS drives of
// platform::Drives::current().
//
// Paths are DOS paths: "c:\games\maze", ending in "\" only at a drive's root
// ("c:\"). Each existing component keeps its spelling on disk. Setting a
// path or drive that is not ready throws platform::DriveNotReady and changes
// nothing; a folder that does not exist throws platform::PathNotFound, a
// malformed path platform::BadPath.
#include <string>
#include <utility>
#include <vector>

#include "forms/control.hpp"
#include "platform/drives.hpp"

namespace forms {

// The process's current directory as a DOS path (the lists start there):
// the host's current directory seen through the drives, else "c:\".
std::string currentDosDirectory();

class DriveListBox : public Control {
public:
    DriveListBox();
    // "c:": the current drive, lower case.
    std::string drive() const;
    // Takes the drive letter of v ("d:", "D:\games"). Change on a real
    // change; a drive that is not ready throws platform::DriveNotReady.
    void setDrive(const std::string& v);
    // The user's choice from the list: like setDrive, but a drive that is not
    // ready is taken all the same (the directory list refuses it later).
    void chooseDrive(int listIndex);
    int listCount() const;
    std::string list(int index) const;   // "c:", "z:"
    int listIndex() const;               // the current drive's entry
    bool takesFocus() const override { return true; }

protected:
    void started() override;

private:
    char letter_ = 'c';
};

// The directory list: the current folder's ancestors from the root down,
// the current folder, then its subfolders. List(-1) is the current folder,
// List(-2) its parent and so on up to the root; List(0) to
// List(ListCount - 1) are the subfolders (full paths). ListIndex -1 means
// the current folder is highlighted.
class DirListBox : public Control {
public:
    DirListBox();
    const std::string& path() const { return path_; }
    // Absolute ("c:\games"), drive only ("c:": that drive's root, or the
    // current directory when it lies on that drive) or relative to the
    // current path (".." included). Change on a real change.
    void setPath(const std::string& v);
    int listCount() const { return static_cast<int>(subfolders_.size()); }
    int ancestorCount() const { return static_cast<int>(ancestors_.size()); }  // the current folder included
    std::string list(int index) const;   // throws std::out_of_range
    int listIndex() const { return listIndex_; }
    // Highlights an entry (Click); it opens only when it becomes the path.
    void setListIndex(int index);
    // Lists the folder again; the highlight goes back to the current folder.
    void refresh();
    bool takesFocus() const override { return true; }

protected:
    void started() override;

private:
    void fill();
    std::string path_;
    std::vector<std::string> ancestors_;   // root first; the last is the path itself
    std::vector<std::string> subfolders_;
    int listIndex_ = -1;
};

// The file list: normal files of one folder matching a pattern of DOS
// wildcards ("*.exe", "*.bmp;*.ico"); hidden files are not listed.
class FileListBox : public Control {
public:
    FileListBox();
    const std::string& path() const { return path_; }
    void setPath(const std::string& v);      // as DirListBox::setPath
    const std::string& pattern() const { return pattern_; }
    void setPattern(const std::string& v);   // empty lists every file
    // The selected file's name without its folder; empty when none.
    std::string fileName() const;
    // A folder moves the list there (pattern unchanged); a path ending in a
    // pattern sets both; a file name selects that file when it is listed.
    void setFileName(const std::string& v);
    int listCount() const { return static_cast<int>(files_.size()); }
    const std::string& list(int index) const;   // throws std::out_of_range
    int listIndex() const { return listIndex_; }
    void setListIndex(int index);               // Click on a real change
    void refresh();                             // lists again; clears the selection
    bool takesFocus() const override { return true; }

protected:
    void started() override;

private:
    void fill();
    std::string path_;
    std::string pattern_ = "*.*";
    std::vector<std::string> files_;
    int listIndex_ = -1;
};

// Helpers shared by the lists (exposed for the renderer and for tests).
namespace dospath {
// "c:\a\b" + "..\c" -> "c:\a\c"; the result is absolute but not checked.
std::string combine(const std::string& base, const std::string& path);
// The folder part and the last name: "c:\a\b.exe" -> {"c:\a", "b.exe"},
// "c:\b.exe" -> {"c:\", "b.exe"}, "b.exe" -> {"", "b.exe"}.
std::pair<std::string, std::string> splitLast(const std::string& path);
bool hasWildcards(const std::string& name);
}  // namespace dospath

}  // namespace forms
