// The drive, directory and file lists over a temporary drive tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "forms/forms.hpp"
#include "support/scripted_runtime.hpp"
#include "support/temp_drives.hpp"

namespace {

using namespace forms;
namespace fs = std::filesystem;

// A browse window in miniature: the drive list moves the directory list,
// which moves the file list, the way the program's browse windows chain them.
class Browse : public Form {
public:
    Browse() : Form("Browse") {}
    // Each Ctl binds a member to the control of that name on this form, and the handlers reach it
    // through -> or *.
    Ctl<DriveListBox> Drive1{this, "Drive1"};
    Ctl<DirListBox> Dir1{this, "Dir1"};
    Ctl<FileListBox> File1{this, "File1"};
    // Each handler appends "Name value", so tests can check the order in which the chain fired.
    std::vector<std::string> log;
    bool driveRefused = false;

protected:
    void layout(Layout& l) override {
        // The drive handler logs first, then moves Dir1. It catches DriveNotReady so the gesture
        // completes: Drive1 keeps the new drive while Dir1 keeps its old path.
        l.add<DriveListBox>("Drive1").onChange([this] {
            log.push_back("Drive1 " + Drive1->drive());
            try {
                Dir1->setPath(Drive1->drive());
            } catch (const platform::DriveNotReady&) {
                driveRefused = true;
            }
        });
        l.add<DirListBox>("Dir1").onChange([this] {
            log.push_back("Dir1 " + Dir1->path());
            // Dir1 passes its folder to File1 through setFileName, which a later test shows moves
            // File1 to that folder and keeps its pattern.
            File1->setFileName(Dir1->path());
        });
        l.add<FileListBox>("File1").onClick([this] { log.push_back("File1 " + File1->fileName()); });
    }
};

class FormsFileLists : public ::testing::Test {
protected:
    FormsFileLists() {
        // The Maze folder gets four plain files, plus a dot-prefixed file and folder that the
        // tests expect never to be listed.
        drives.makeFile("games/Maze/maze.exe");
        drives.makeFile("games/Maze/readme.txt");
        drives.makeFile("games/Maze/pic.BMP");
        drives.makeFile("games/Maze/icon.ico");
        drives.makeFile("games/Maze/.hidden.exe");
        drives.makeFolder("games/Maze/.cache");
        drives.makeFolder("games/zork");
        drives.makeFolder("windows");
        // d: is mapped but its folder is missing: a drive that is not ready.
        platform::Drives::setCurrent(
            platform::Drives({{'c', drives.driveC()}, {'d', drives.driveC() / "no_such_disk"}, {'z', "/"}}));
        // The process working directory is global. The test saves it and moves to games, so the
        // lists start in c:\games, and the destructor restores it for later tests.
        saved = fs::current_path();
        fs::current_path(drives.host("games"));
    }
    ~FormsFileLists() override { fs::current_path(saved); }

    // Collects File1's entries in index order, for comparison with the expected vectors.
    std::vector<std::string> files() {
        std::vector<std::string> out;
        for (int i = 0; i < browse.File1->listCount(); ++i) out.push_back(browse.File1->list(i));
        return out;
    }

    testsupport::TempDrives drives;
    testsupport::ScriptedRuntime rt;
    fs::path saved;
    // Members are initialised before the constructor body runs, so browse exists before the drives
    // are mapped and the directory is changed. Even so, the first test expects the lists in
    // c:\games.
    Browse browse;
};

TEST_F(FormsFileLists, TheListsStartInTheCurrentDirectory) {
    EXPECT_EQ(browse.Drive1->drive(), "c:");
    EXPECT_EQ(browse.Dir1->path(), "c:\\games");
    EXPECT_EQ(browse.File1->path(), "c:\\games");
    EXPECT_EQ(currentDosDirectory(), "c:\\games");
}

// from sets a starting path; set is then applied to it, which gives relative entries like ".."
// their meaning.
TEST_F(FormsFileLists, APathEndsInABackslashOnlyAtTheRootAndKeepsItsSpellingOnDisk) {
    struct Row {
        const char* from;
        const char* set;
        const char* expected;
    };
    // Trace: "C:\GAMES\maze" becomes "c:\games\Maze", because the drive letter is lower-cased and
    // folders take their spelling on disk. Doubled, trailing or forward slashes normalise the same
    // way. Extra ".." steps stop at the root. The bare "c:" goes back to c:\games, the process
    // directory, not the c:\windows set just before.
    const std::vector<Row> rows = {
        {"c:\\", "c:\\", "c:\\"},
        {"c:\\", "C:\\GAMES\\maze", "c:\\games\\Maze"},
        {"c:\\", "c:\\games\\\\maze\\", "c:\\games\\Maze"},
        {"c:\\", "c:/games/maze", "c:\\games\\Maze"},
        {"c:\\games\\Maze", "..", "c:\\games"},
        {"c:\\games\\Maze", "..\\..\\..", "c:\\"},
        {"c:\\games", "zork", "c:\\games\\zork"},
        {"c:\\games\\Maze", "\\windows", "c:\\windows"},
        {"c:\\windows", "c:", "c:\\games"},  // a bare drive: its current directory
        {"c:\\games", "z:", "z:\\"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " + " + r.set);
        // Each row starts from its own path, so no row depends on the outcome of the one before.
        browse.Dir1->setPath(r.from);
        browse.Dir1->setPath(r.set);
        EXPECT_EQ(browse.Dir1->path(), r.expected);
    }
}

TEST_F(FormsFileLists, ADriveThatIsNotReadyIsADistinctErrorAndChangesNothing) {
    std::string before = browse.Dir1->path();
    // A drive that is not ready throws DriveNotReady, while a missing folder on a ready drive
    // throws PathNotFound. None of these moves the lists or logs a Change.
    EXPECT_THROW(browse.Dir1->setPath("d:\\"), platform::DriveNotReady);
    EXPECT_THROW(browse.File1->setPath("d:\\"), platform::DriveNotReady);
    EXPECT_THROW(browse.Drive1->setDrive("d:"), platform::DriveNotReady);
    EXPECT_THROW(browse.Dir1->setPath("c:\\no\\such\\folder"), platform::PathNotFound);
    EXPECT_EQ(browse.Dir1->path(), before);
    EXPECT_EQ(browse.Drive1->drive(), "c:");
    EXPECT_TRUE(browse.log.empty());
}

TEST_F(FormsFileLists, ChoosingADriveMovesTheDirectoryAndFileLists) {
    browse.show();
    int z = -1, d = -1;
    // The drive list's order is not assumed; the indexes of z: and d: are found by scanning.
    for (int i = 0; i < browse.Drive1->listCount(); ++i) {
        if (browse.Drive1->list(i) == "z:") z = i;
        if (browse.Drive1->list(i) == "d:") d = i;
    }
    ASSERT_GE(z, 0);
    ASSERT_GE(d, 0);
    gesture::selectListItem(browse, "Drive1", z);
    // Trace: Drive1 Change moves Dir1 to "z:\". Dir1 Change then moves File1, which logs nothing
    // because it only handles Click.
    EXPECT_EQ(browse.log, (std::vector<std::string>{"Drive1 z:", "Dir1 z:\\"}));
    EXPECT_EQ(browse.File1->path(), "z:\\");

    // The user may choose a drive that is not ready: the list shows it, the
    // directory list refuses it and the handler can tell.
    browse.log.clear();
    // For d:, the chain stops at Dir1: the handler sets driveRefused, and Dir1 stays at z:\.
    gesture::selectListItem(browse, "Drive1", d);
    EXPECT_TRUE(browse.driveRefused);
    EXPECT_EQ(browse.Drive1->drive(), "d:");
    EXPECT_EQ(browse.Dir1->path(), "z:\\");
    EXPECT_EQ(browse.log, (std::vector<std::string>{"Drive1 d:"}));
    gesture::selectListItem(browse, "Drive1", d);
    EXPECT_EQ(browse.log.size(), 1u) << "choosing the same drive again raises no Change";
}

TEST_F(FormsFileLists, TheDirectoryListShowsAncestorsThenSubfolders) {
    DirListBox& dir = *browse.Dir1;
    // Ancestors use negative indexes, from -1 (the current folder) up to -3 (the root). Subfolders
    // start at 0, and Maze's only subfolder is hidden.
    dir.setPath("c:\\games\\Maze");
    EXPECT_EQ(dir.listIndex(), -1) << "the current folder is highlighted";
    EXPECT_EQ(dir.list(-1), "c:\\games\\Maze");
    EXPECT_EQ(dir.list(-2), "c:\\games");
    EXPECT_EQ(dir.list(-3), "c:\\");
    EXPECT_EQ(dir.ancestorCount(), 3);
    EXPECT_EQ(dir.listCount(), 0) << "hidden folders are not listed";
    EXPECT_THROW(dir.list(-4), std::out_of_range);

    // At c:\games the two subfolders are listed as Maze, then zork, and the same order holds in
    // the next test.
    dir.setPath("c:\\games");
    ASSERT_EQ(dir.listCount(), 2);
    EXPECT_EQ(dir.list(0), "c:\\games\\Maze");
    EXPECT_EQ(dir.list(1), "c:\\games\\zork");
    dir.setPath("c:\\");
    EXPECT_EQ(dir.list(-1), "c:\\");
    EXPECT_EQ(dir.ancestorCount(), 1);
}

TEST_F(FormsFileLists, OpeningTheHighlightedEntryMovesThePathAndTheCurrentOneChangesNothing) {
    browse.show();
    browse.Dir1->setPath("c:\\games");
    browse.log.clear();
    // Enter on the highlighted current folder: its own path, no Change.
    browse.Dir1->setPath(browse.Dir1->list(browse.Dir1->listIndex()));
    EXPECT_TRUE(browse.log.empty());
    gesture::doubleClickListItem(browse, "Dir1", 1);
    EXPECT_EQ(browse.Dir1->path(), "c:\\games\\zork");
    // From zork, -1 is zork, -2 is c:\games and -3 is c:\.
    gesture::doubleClickListItem(browse, "Dir1", -3);
    EXPECT_EQ(browse.Dir1->path(), "c:\\");
}

TEST_F(FormsFileLists, PatternsTakeWildcardsAndListsAndNeverShowHiddenFiles) {
    browse.File1->setPath("c:\\games\\Maze");
    struct Row {
        const char* pattern;
        std::vector<std::string> expected;
    };
    // Matching ignores case ("*.bmp" finds pic.BMP), ";" separates patterns and "?" matches one
    // character. .hidden.exe never matches "*.exe", and a full path used as a pattern lists
    // nothing.
    const std::vector<Row> rows = {
        {"*.*", {"icon.ico", "maze.exe", "pic.BMP", "readme.txt"}},
        {"", {"icon.ico", "maze.exe", "pic.BMP", "readme.txt"}},
        {"*.exe", {"maze.exe"}},
        {"*.bmp;*.ico", {"icon.ico", "pic.BMP"}},
        {"MAZE.EXE", {"maze.exe"}},
        {"m?ze.*", {"maze.exe"}},
        {"*.com", {}},
        {"c:\\games\\Maze\\maze.exe", {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pattern);
        browse.File1->setPattern(r.pattern);
        EXPECT_EQ(files(), r.expected);
    }
}

TEST_F(FormsFileLists, ARefreshOrANewPatternClearsTheSelection) {
    browse.show();
    browse.File1->setPath("c:\\games\\Maze");
    // Index 1 is maze.exe, since icon.ico comes first in the list.
    gesture::selectListItem(browse, "File1", 1);
    EXPECT_EQ(browse.File1->fileName(), "maze.exe");
    EXPECT_EQ(browse.log.back(), "File1 maze.exe");
    // refresh, and then a new pattern, each drop the selection, leaving listIndex at -1 and
    // fileName empty. For Dir1, a refresh returns the highlight from -2 to the current folder at
    // -1.
    browse.File1->refresh();
    EXPECT_EQ(browse.File1->listIndex(), -1);
    EXPECT_EQ(browse.File1->fileName(), "");
    browse.File1->setListIndex(0);
    browse.File1->setPattern("*.ico");
    EXPECT_EQ(browse.File1->fileName(), "");
    browse.Dir1->setPath("c:\\games\\Maze");
    browse.Dir1->setListIndex(-2);
    browse.Dir1->refresh();
    EXPECT_EQ(browse.Dir1->listIndex(), -1);
}

TEST_F(FormsFileLists, FileNameMovesToAFolderKeepingThePatternOrSetsBoth) {
    FileListBox& file = *browse.File1;
    file.setPattern("*.exe");
    // Given a folder, setFileName moves the path and keeps "*.exe". Given folder\*.txt, it sets
    // both path and pattern.
    file.setFileName("c:\\games\\Maze");
    EXPECT_EQ(file.path(), "c:\\games\\Maze");
    EXPECT_EQ(file.pattern(), "*.exe");
    EXPECT_EQ(files(), (std::vector<std::string>{"maze.exe"}));
    file.setFileName("c:\\games\\Maze\\*.txt");
    EXPECT_EQ(file.pattern(), "*.txt");
    EXPECT_EQ(files(), (std::vector<std::string>{"readme.txt"}));
    // A listed file's name selects it whatever its case, and fileName reports the spelling on
    // disk.
    file.setFileName("README.TXT");
    EXPECT_EQ(file.fileName(), "readme.txt") << "a listed file's name selects it";
}

}  // namespace
