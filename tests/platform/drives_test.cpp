#include "platform/drives.hpp"
#include "support/temp_drives.hpp"
#include "support/unprivileged.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using platform::Drives;
using testsupport::TempDrives;

// A small tree on drive c: with names in mixed case.
class DriveTree : public ::testing::Test {
protected:
    // The tree mixes upper and lower case, so resolve has to match names without regard to case.
    void SetUp() override {
        t.makeFile("Games/Maze/MAZE.EXE", "x");
        t.makeFile("Games/readme.txt", "x");
        t.makeFolder("windows/system");
    }
    TempDrives t;
};

// One row: a drive path and its expected host path under drive c:.
struct ResolveCase {
    const char* dos;
    const char* host;  // relative to drive c:'s folder
};

// Among the rows, "c:games" with no separator resolves from the drive's root, and "." and ".." are
// removed before the names are looked up.
TEST_F(DriveTree, ResolvesWithoutRegardToCaseAndSeparators) {
    const ResolveCase cases[] = {
        {"c:\\games\\maze\\maze.exe", "Games/Maze/MAZE.EXE"},
        {"C:\\GAMES\\MAZE\\Maze.Exe", "Games/Maze/MAZE.EXE"},
        {"c:/games/maze/maze.exe", "Games/Maze/MAZE.EXE"},
        {"c:\\\\games\\/maze//maze.exe", "Games/Maze/MAZE.EXE"},
        {"c:\\games\\.\\maze\\..\\README.TXT", "Games/readme.txt"},
        {"c:\\..\\..\\games", "Games"},           // ".." stops at the drive's root
        {"c:\\games\\..\\..\\windows", "windows"},
        {"c:\\windows\\", "windows"},
        {"c:\\games\\New Folder\\Sub", "Games/New Folder/Sub"},  // missing names keep their spelling
        {"c:\\GAMES\\Maze\\missing.EXE", "Games/Maze/missing.EXE"},
        {"c:", ""},
        {"c:\\", ""},
        {"c:games", "Games"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dos);
        // An empty host column means the root of drive c: itself.
        const fs::path expected = std::string(c.host).empty() ? t.driveC() : t.host(c.host);
        EXPECT_EQ(t.drives().resolve(c.dos), expected);
    }
}

// With both README.TXT and readme.txt present, each query gets the file spelled exactly as asked.
TEST_F(DriveTree, ExactSpellingWinsOverAnotherCase) {
    t.makeFile("Games/README.TXT", "y");
    EXPECT_EQ(t.drives().resolve("c:\\games\\README.TXT"), t.host("Games/README.TXT"));
    EXPECT_EQ(t.drives().resolve("c:\\games\\readme.txt"), t.host("Games/readme.txt"));
}

// The letter is read without regard to case, and z: maps to the host root.
TEST_F(DriveTree, DriveZIsTheHostRoot) {
    EXPECT_EQ(t.drives().resolve("z:\\"), fs::path("/"));
    EXPECT_EQ(t.drives().resolve("Z:\\"), fs::path("/"));
}

// The bad paths are: empty, relative, rooted but with no drive, a digit as the drive letter, the
// unmapped q:, and names holding wildcards, '|' or ':'.
TEST_F(DriveTree, MalformedPathsAndUnknownDrivesAreBadPaths) {
    for (const char* bad : {"", "games\\maze.exe", "\\games", "1:\\x", "q:\\games", "c:\\games\\*.exe", "c:\\ga?es",
                            "c:\\a|b", "c:\\a:b"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(t.drives().resolve(bad), platform::BadPath);
    }
}

// A mapped folder that is missing, or that is a plain file, is not ready, and resolving on it
// throws DriveNotReady carrying the letter; the unmapped q: is not ready either.
TEST(DriveReadiness, MissingOrUnusableFolderIsNotReady) {
    TempDrives t;
    t.makeFile("plainfile", "x");
    const Drives drives({{'c', t.driveC()}, {'d', t.host("absent")}, {'e', t.host("plainfile")}});
    EXPECT_TRUE(drives.ready('c'));
    for (char letter : {'d', 'e'}) {
        SCOPED_TRACE(letter);
        EXPECT_FALSE(drives.ready(letter));
        try {
            drives.resolve(std::string(1, letter) + ":\\x");
            ADD_FAILURE() << "resolved on a drive that is not ready";
        } catch (const platform::DriveNotReady& e) {
            EXPECT_EQ(e.letter(), letter);
        }
    }
    EXPECT_FALSE(drives.ready('q'));  // not mapped at all
}

// Permissions do not bind the superuser: a test run as root checks this in
// a child that has given root up. Drive c:, readable, shows that the child
// reaches the drives' folder and is refused only the locked one.
TEST(DriveReadiness, UnreadableFolderIsNotReady) {
    TempDrives t(testsupport::FolderFor::AChildWithoutRoot);
    const fs::path locked = t.makeFolder("locked");
    testsupport::reachableByEveryone(t.driveC());
    ::chmod(locked.c_str(), 0);
    const Drives drives({{'c', t.driveC()}, {'d', locked}});
    // inChild runs the lambda in a child process and returns its string; the reply "root" means
    // root could not be given up, and the test is then skipped.
    const std::string seen = testsupport::inChild([&] {
        if (!testsupport::giveUpRoot()) return std::string("root");
        std::string out = std::string("c: ") + (drives.ready('c') ? "ready" : "not ready") +
                          ", d: " + (drives.ready('d') ? "ready" : "not ready");
        try {
            drives.resolve("d:\\x");
        } catch (const platform::DriveNotReady&) {
            out += ", not resolved";
        }
        return out;
    });
    if (seen == "root") GTEST_SKIP() << "runs as root and cannot give it up";
    EXPECT_EQ(seen, "c: ready, d: not ready, not resolved");
}

// The cases expect BRINDLEMOOR_DRIVE_C to win first, then an absolute XDG_DATA_HOME, then HOME
// under .local/share, each followed by the same brindlemoor/drive_c tail.
TEST(DriveEnvironment, DriveCFollowsTheVariablesInOrder) {
    TempDrives t;  // restores BRINDLEMOOR_DRIVE_C at the end
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string savedData = oldData ? oldData : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(Drives::fromEnvironment().root('c'), t.driveC());
    unsetenv("BRINDLEMOOR_DRIVE_C");
    EXPECT_EQ(Drives::fromEnvironment().root('c'), fs::path("/somewhere/data/brindlemoor/drive_c"));
    setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored, as XDG says
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(Drives::fromEnvironment().root('c'), fs::path("/home/someone/.local/share/brindlemoor/drive_c"));
    EXPECT_EQ(Drives::fromEnvironment().root('z'), fs::path("/"));

    // Each variable goes back to its old value, or is removed if it was not set before.
    if (oldData) setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    else unsetenv("HOME");
}

// c: lies under the host root, so both c: and z: contain its paths; the drive with the longer
// root, c:, wins. ".." is removed before mapping, and a path under no mapped root gives an empty
// string.
TEST(DriveMapping, ToDosPicksTheDriveWithTheLongestRoot) {
    TempDrives t;
    const fs::path c = t.driveC();
    struct Case {
        fs::path host;
        std::string dos;
    } cases[] = {
        {c, "c:\\"},
        {c / "", "c:\\"},
        {c / "games" / "maze.exe", "c:\\games\\maze.exe"},
        {c / "games" / ".." / "windows", "c:\\windows"},
        {"/usr/bin/true", "z:\\usr\\bin\\true"},
        {"/", "z:\\"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.host.string());
        EXPECT_EQ(t.drives().toDos(k.host), k.dos);
    }
    const Drives onlyC({{'c', c}});
    EXPECT_EQ(onlyC.toDos("/usr/bin"), "");
    // The root's name with an "x" added shares its characters but not its folder, so it must not
    // map to c:.
    EXPECT_EQ(onlyC.toDos(c.string() + "x"), "");  // a sibling that shares the prefix
}

TEST_F(DriveTree, ToDosAndResolveRoundTrip) {
    const fs::path exe = t.host("Games/Maze/MAZE.EXE");
    EXPECT_EQ(t.drives().resolve(t.drives().toDos(exe)), exe);
}

// The folder holds hidden names, a link to a file, a link to a folder and a broken link, so the
// listing rules for each kind can be checked.
class Listing : public ::testing::Test {
protected:
    void SetUp() override {
        t.makeFile("dir/b.TXT", "x");
        t.makeFile("dir/a.exe", "x");
        t.makeFile("dir/README", "x");
        t.makeFile("dir/.hidden", "x");
        t.makeFolder("dir/Sub");
        t.makeFolder("dir/.config");
        fs::create_symlink(t.host("dir/a.exe"), t.host("dir/link.exe"));
        fs::create_symlink(t.host("dir/Sub"), t.host("dir/linkdir"));
        fs::create_symlink(t.host("dir/gone"), t.host("dir/broken.exe"));
    }
    // Entries are joined with commas, and each folder gets a trailing "/".
    std::string names(std::string_view folder, std::string_view pattern, bool dirs, bool files = true) {
        std::string out;
        for (const auto& e : t.drives().list(folder, pattern, dirs, files))
            out += (out.empty() ? "" : ",") + e.name + (e.isDirectory ? "/" : "");
        return out;
    }
    TempDrives t;
};

// Names come sorted without regard to case, so README lands between linkdir and Sub. Hidden names
// and the broken link never appear, and linkdir counts as a folder. dirs=false leaves out folders,
// files=false leaves out files, and ';' joins patterns.
TEST_F(Listing, FiltersByPatternKindAndHiddenNames) {
    EXPECT_EQ(names("c:\\dir", "*.*", true), "a.exe,b.TXT,link.exe,linkdir/,README,Sub/");
    EXPECT_EQ(names("c:\\DIR\\", "*.*", false), "a.exe,b.TXT,link.exe,README");
    EXPECT_EQ(names("c:\\dir", "*", true, false), "linkdir/,Sub/");
    EXPECT_EQ(names("c:\\dir", "*.EXE", false), "a.exe,link.exe");
    EXPECT_EQ(names("c:\\dir", "*.txt;*.exe", false), "a.exe,b.TXT,link.exe");
    EXPECT_EQ(names("c:\\dir", "s*", true), "Sub/");
    EXPECT_EQ(names("c:\\dir", "nothing*", true), "");
}

// An empty folder lists as empty, but a missing folder or a file used as a folder throws
// PathNotFound, and an unready drive throws DriveNotReady.
TEST_F(Listing, MissingFolderDiffersFromEmptyOne) {
    t.makeFolder("empty");
    EXPECT_EQ(names("c:\\empty", "*.*", true), "");
    EXPECT_THROW(t.drives().list("c:\\missing", "*.*", true), platform::PathNotFound);
    EXPECT_THROW(t.drives().list("c:\\dir\\a.exe", "*.*", true), platform::PathNotFound);
    const Drives notReady({{'d', t.host("absent")}});
    EXPECT_THROW(notReady.list("d:\\", "*.*", true), platform::DriveNotReady);
}

// One row: a pattern, a name, and whether the pattern should match it.
struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

// Prints the pattern and name in quotes, so a failing row is easy to find.
void PrintTo(const WildcardCase& c, std::ostream* os) { *os << '"' << c.pattern << "\" on \"" << c.name << '"'; }

class Wildcards : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcards, MatchLikeDos) {
    const auto& c = GetParam();
    EXPECT_EQ(platform::wildcardMatch(c.pattern, c.name), c.matches);
}

// As the rows expect, "*.*" also takes names without a dot, "*." takes only those, and "backup*.*"
// matches "backup" itself. Blanks and empty entries around ';' are ignored, and an empty pattern
// matches nothing. A pattern that ends in a letter, like "*a*b", must end the name with that
// letter.
INSTANTIATE_TEST_SUITE_P(
    Table, Wildcards,
    ::testing::Values(WildcardCase{"*.*", "readme.txt", true},
                      WildcardCase{"*.*", "README", true},          // "*.*" takes names without a dot
                      WildcardCase{"*.*", "a.b.c", true}, WildcardCase{"*", "a.b", true},
                      WildcardCase{"*.exe", "MAZE.EXE", true}, WildcardCase{"*.EXE", "maze.exe", true},
                      WildcardCase{"*.exe", "maze.exe.txt", false}, WildcardCase{"*.exe", "maze", false},
                      WildcardCase{"readme.*", "README", true},
                      WildcardCase{"*.", "README", true},           // "*." asks for names without an extension
                      WildcardCase{"*.", "readme.txt", false}, WildcardCase{"a?c", "abc", true},
                      WildcardCase{"a?c", "ac", false}, WildcardCase{"a?c", "abbc", false},
                      WildcardCase{"?", "\xC3\xA9", true},          // "?" is one character, not one byte
                      WildcardCase{"\xC3\x89*", "\xC3\xA9t\xC3\xA9", true},  // É matches é
                      WildcardCase{"backup*.*", "backup", true}, WildcardCase{"backup*.*", "backupfile", true},
                      WildcardCase{"backup*.*", "BACKUP.old", true}, WildcardCase{"backup*.*", "mybackup", false},
                      WildcardCase{"*.bat; *.COM", "run.com", true}, WildcardCase{"*.bat;*.com", "run.exe", false},
                      WildcardCase{";;*.txt;", "a.txt", true}, WildcardCase{"", "a", false},
                      WildcardCase{"*a*b*", "xxaYYbzz", true}, WildcardCase{"*a*b", "xxaYYbzz", false}));

}  // namespace
