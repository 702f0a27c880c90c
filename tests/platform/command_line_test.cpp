/*
 * Checks how a command line splits into a program and its arguments, and how the program part is
 * found as an executable host file on the emulated drives. The splitting table covers blanks,
 * tabs, quotes and runs of backslashes. The resolving fixture builds a drive c: with programs,
 * sets PATH and the current folder, and restores both in TearDown. As the cases expect, resolution
 * ignores case, adds ".exe", tries the words up to each unquoted blank as a path, and searches
 * PATH for bare names, returning the program with its argv.
 */
#include "platform/command_line.hpp"
#include "support/temp_drives.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;
using testsupport::TempDrives;

// One table row: the raw line, the program it should yield, and the arguments splitArguments
// should give for the rest.
struct SplitCase {
    const char* line;
    const char* program;
    std::vector<std::string> args;
};

// gtest uses this to name a failing row by its line in brackets instead of dumping the struct's
// bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '[' << c.line << ']'; }

class Splitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, FollowsTheWindowsRules) {
    const auto& c = GetParam();
    // The program is split off first and the rest is split by a second call, so the rules for each
    // part are checked on their own.
    const platform::CommandLine cl = platform::splitCommandLine(c.line);
    EXPECT_EQ(cl.program, c.program);
    EXPECT_EQ(platform::splitArguments(cl.arguments), c.args);
}

// A quote switches quoting on and off within a word, so "p a\"b c\"d" keeps the blank between b
// and c and gives one argument, "ab cd"; an opening quote without a close runs to the end of the
// line.
INSTANTIATE_TEST_SUITE_P(
    Table, Splitting,
    ::testing::Values(SplitCase{"", "", {}}, SplitCase{"   ", "", {}}, SplitCase{"maze.exe", "maze.exe", {}},
                      SplitCase{"  maze.exe  -a  b ", "maze.exe", {"-a", "b"}},
                      SplitCase{"maze.exe\t-a\tb", "maze.exe", {"-a", "b"}},
                      SplitCase{"\"c:\\program files\\x.exe\" -a", "c:\\program files\\x.exe", {"-a"}},
                      SplitCase{"\"c:\\odd\\\"x.exe", "c:\\odd\\", {"x.exe"}},      // no escapes in the program
                      SplitCase{"\"unterminated", "unterminated", {}}, SplitCase{"p \"a b\" c", "p", {"a b", "c"}},
                      SplitCase{"p a\"b c\"d", "p", {"ab cd"}}, SplitCase{"p \"\" x", "p", {"", "x"}},
                      SplitCase{"p \"\"", "p", {""}}, SplitCase{"p \\\"a", "p", {"\"a"}},  // \"    -> "
                      SplitCase{"p \\\\\"a b\"", "p", {"\\a b"}},  // \\"   -> \ and a quote opens
                      SplitCase{"p \\\\\\\"a", "p", {"\\\"a"}},  // \\\"  -> \"
                      SplitCase{"p a\\\\b c\\", "p", {"a\\\\b", "c\\"}},  // backslashes without a quote stay
                      SplitCase{"p \"a \"\"b\"\" c\"", "p", {"a \"b\" c"}},  // doubled quotes inside quotes
                      SplitCase{"p \"open ended", "p", {"open ended"}}));

// A drive c: with programs, and a folder on PATH. PATH has an empty entry,
// which a shell takes for the current folder, and the current folder holds
// a program of its own.
class Resolving : public ::testing::Test {
protected:
    void SetUp() override {
        makeProgram("Games/Maze/MAZE.EXE");
        makeProgram("Program Files/Tool/tool.exe");
        makeProgram("bin/fortune");
        makeProgram("bin/solitaire.exe");
        t.makeFile("bin/notes.txt", "not executable");
        makeProgram("here/planted");
        const char* old = std::getenv("PATH");
        savedPath = old ? old : "";
        // PATH becomes "<empty>::<bin>", so its middle entry is empty; the "planted" case expects
        // that entry not to be taken for the current folder.
        setenv("PATH", (t.host("empty").string() + "::" + t.host("bin").string()).c_str(), 1);
        savedFolder = fs::current_path();
        // The old folder is saved first so TearDown can return to it; a test that changes folders
        // again still ends in savedFolder.
        fs::current_path(t.host("here"));
    }
    void TearDown() override {
        fs::current_path(savedFolder);
        setenv("PATH", savedPath.c_str(), 1);
    }
    // Mode 0755 makes the script executable; notes.txt is made without it, so the PATH search must
    // skip it.
    void makeProgram(std::string_view relative) { ::chmod(t.makeFile(relative, "#!/bin/sh\n").c_str(), 0755); }
    // A failed resolution becomes "(none)", so the table can list misses next to hits as plain
    // strings.
    std::string resolvedProgram(std::string_view line) {
        auto r = platform::resolveCommandLine(t.drives(), line);
        return r ? r->program.string() : "(none)";
    }
    TempDrives t;
    std::string savedPath;
    fs::path savedFolder;
};

TEST_F(Resolving, FindsTheProgram) {
    const std::string c = t.driveC().string();
    struct Case {
        std::string line;
        std::string program;
    } cases[] = {
        {"c:\\games\\maze\\maze.exe", c + "/Games/Maze/MAZE.EXE"},
        {"C:\\GAMES\\MAZE\\MAZE -fast", c + "/Games/Maze/MAZE.EXE"},  // ".exe" added
        {"\"c:\\program files\\tool\\tool.exe\" -a", c + "/Program Files/Tool/tool.exe"},
        {"c:\\program files\\tool\\tool.exe -a", c + "/Program Files/Tool/tool.exe"},  // unquoted blanks
        {"c:\\program files\\tool\\tool -a", c + "/Program Files/Tool/tool.exe"},
        {"fortune", c + "/bin/fortune"},  // on PATH
        {"solitaire -deal 3", c + "/bin/solitaire.exe"},
        {c + "/Games/Maze/MAZE.EXE", c + "/Games/Maze/MAZE.EXE"},  // a host path
        {c + "/games/maze/maze.exe", c + "/Games/Maze/MAZE.EXE"},
        {"", "(none)"},
        {"Command7", "(none)"},  // a pending slot's placeholder
        {"notes.txt", "(none)"},  // on PATH but not executable
        {"planted", "(none)"},    // in the current folder, which no PATH entry names
        {"c:\\games\\maze", "(none)"},  // a folder, not a program
        {"c:\\program files\\tool\\missing.exe -a", "(none)"},
        {"q:\\maze.exe", "(none)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_EQ(resolvedProgram(k.line), k.program);
    }
}

// Once "c:\program" names a file, the words up to the first blank already form a program, so it is
// taken and the rest of the intended path becomes argv words.
TEST_F(Resolving, ShortestPrefixWins) {
    makeProgram("Program");  // "c:\program" now names a file
    auto r = platform::resolveCommandLine(t.drives(), "c:\\program files\\tool\\tool.exe -a");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->program, t.host("Program"));
    EXPECT_EQ(r->argv, (std::vector<std::string>{t.host("Program").string(), "files\\tool\\tool.exe", "-a"}));
}

// From Games, "..\bin\FORTUNE" climbs to the drive's root and finds bin/fortune despite the case;
// "maze\maze.exe" goes down from the current folder.
TEST_F(Resolving, RelativePathsStartAtTheCurrentDirectory) {
    fs::current_path(t.host("Games"));
    const std::string viaBackslash = resolvedProgram("maze\\maze.exe");
    const std::string viaParent = resolvedProgram("..\\bin\\FORTUNE x");
    EXPECT_EQ(viaBackslash, t.host("Games/Maze/MAZE.EXE").string());
    EXPECT_EQ(viaParent, t.host("bin/fortune").string());
}

TEST_F(Resolving, ArgumentsFollowTheProgram) {
    // The double blank ends only one argument, the quoted words stay together, and the trailing
    // backslash is kept because no quote follows it; argv[0] is the host path of the program.
    auto r = platform::resolveCommandLine(t.drives(), "c:\\games\\maze\\maze.exe  /level \"two words\" c:\\saves\\");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->argv, (std::vector<std::string>{t.host("Games/Maze/MAZE.EXE").string(), "/level", "two words",
                                                 "c:\\saves\\"}));
}

}  // namespace
