/*
 * Checks DirectoryExists against a temporary drive c:. The cases expect it to answer from a
 * listing of the parent folder, looking for visible names that begin like the path's last part. So
 * a longer folder name or even a file can make it true, a hidden name never does, and any bad path
 * or unready drive gives false.
 */
#include "store/directory_exists.hpp"
#include "support/temp_drives.hpp"

#include <gtest/gtest.h>

namespace {
using brindlemoor::DirectoryExists;
using testsupport::TempDrives;

// One row: a drive path and the answer expected for it.
struct Case {
    const char* path;
    bool exists;
};

// Each row is traced by its path, so a failure names the path that failed.
void expectAll(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DirectoryExists(c.path), c.exists);
    }
}

TEST(DirectoryExists, EmptyFolderIsFound) {
    TempDrives t;
    t.makeFolder("windows/backup");
    expectAll({
        {"c:\\windows\\backup", true},
        {"C:\\WINDOWS\\BACKUP", true},
        {"c:\\windows\\backup\\", true},   // lists the folder itself: "." and ".."
        {"c:\\windows\\back", true},       // "back*.*" finds "backup" in c:\windows
        {"c:\\windows\\backupx", false},
    });
}

TEST(DirectoryExists, AbsentFolderFoundOnlyByANameThatBeginsLikeIt) {
    TempDrives t;
    t.makeFolder("windows");
    expectAll({{"c:\\windows\\backup", false}});
    t.makeFile("windows/backupfile", "x");
    expectAll({
        {"c:\\windows\\backup", true},
        {"c:\\windows\\backup\\", false},  // but nothing lists inside a folder that is not there
    });
}

// Names that begin with a dot are hidden, so neither the exact name nor a prefix of it finds this
// file.
TEST(DirectoryExists, HiddenNamesDoNotCount) {
    TempDrives t;
    t.makeFile("windows/.backup", "x");
    expectAll({{"c:\\windows\\.backup", false}, {"c:\\windows\\backup", false}});
}

// An empty drive root lists nothing, not even dot entries, so "c:\" and "c:" are false until the
// root holds a folder.
TEST(DirectoryExists, DriveRootHasNoDotEntries) {
    TempDrives t;
    expectAll({{"c:\\", false}, {"c:", false}});
    t.makeFolder("windows");
    expectAll({{"c:\\", true}, {"c:", true}});
}

// Drive c: now points at a folder that does not exist, so it is not ready, and a lookup must
// answer false instead of throwing.
TEST(DirectoryExists, ErrorsAnswerFalse) {
    TempDrives t;
    t.makeFolder("windows/backup");
    platform::Drives::setCurrent(platform::Drives({{'c', t.host("absent")}}));
    expectAll({
        {"c:\\windows\\backup", false},    // drive not ready
        {"q:\\windows\\backup", false},    // no such drive
        {"windows\\backup", false},        // no drive at all
        {"", false},
        {"c:\\win*\\backup", false},       // malformed
    });
}

}  // namespace
