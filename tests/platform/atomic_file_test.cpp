// The temporary file of a whole-file write: its name keeps one short length
// whatever the target's, and the ones a killed writer left behind are
// removed by the next write into their folder, and nothing else is.
#include "platform/atomic_file.hpp"
#include "platform/files.hpp"
#include "support/temp_drives.hpp"

#include <gtest/gtest.h>
#include <csignal>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using testsupport::TempDrives;

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// A writer killed between its bytes and its rename, as a kill -9 of the
// launcher in the middle of a batch file would leave it. Returns its pid,
// which is gone by then.
pid_t writerKilledMidWrite(const fs::path& target) {
    const pid_t child = ::fork();
    if (child == 0) {
        platform::AtomicFile out(target, "c:\\games\\half.bat");
        out.write("@echo off\r\n");
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return child;
}

TEST(AtomicFile, AKilledWritersTemporaryIsRemovedByTheNextWriteThereAndOnlyIt) {
    TempDrives t;
    const fs::path games = t.makeFolder("games");
    const pid_t gone = writerKilledMidWrite(games / "half.bat");
    const std::set<std::string> left = namesIn(games);
    ASSERT_EQ(left.size(), 1u);
    const std::string stale = *left.begin();
    EXPECT_EQ(stale.rfind(".brindlemoor.tmp" + std::to_string(gone) + "_", 0), 0u) << stale;

    const std::string g = std::to_string(gone);
    // What must stay: a temporary of a process still running (this one), and
    // names that only look like ours.
    const std::set<std::string> kept = {
        ".brindlemoor.tmp" + std::to_string(::getpid()) + "_99",
        ".maze.bat.tmp" + g + "_0",
        ".brindlemoor.tmp" + g,
        ".brindlemoor.tmp" + g + "_x",
        ".brindlemoor.tmp" + g + "_1.bak",
        "brindlemoor.tmp" + g + "_0",
        ".Brindlemoor.tmp" + g + "_0",
    };
    for (const std::string& name : kept) t.makeFile("games/" + name, "mine");
    t.makeFolder("games/.brindlemoor.tmp" + g + "_7");
    fs::create_symlink(games / "half.bat", games / (".brindlemoor.tmp" + g + "_8"));

    platform::writeTextFile("c:\\games\\whole.bat", {"@echo off"});

    std::set<std::string> expected = kept;
    expected.insert({"whole.bat", ".brindlemoor.tmp" + g + "_7", ".brindlemoor.tmp" + g + "_8"});
    EXPECT_EQ(namesIn(games), expected);
}

// A write that fails removes nothing but its own temporary file.
TEST(AtomicFile, AFailedWriteLeavesOtherTemporariesAlone) {
    TempDrives t;
    const fs::path games = t.makeFolder("games");
    const pid_t gone = writerKilledMidWrite(games / "half.bat");
    const std::set<std::string> before = namesIn(games);
    t.makeFolder("games/taken");
    EXPECT_THROW(platform::writeTextFile("c:\\games\\taken", {"x"}), platform::FileError);
    std::set<std::string> expected = before;
    expected.insert("taken");
    EXPECT_EQ(namesIn(games), expected);
    EXPECT_EQ(before.begin()->rfind(".brindlemoor.tmp" + std::to_string(gone), 0), 0u);
}

// File names up to the file system's limit are written; the temporary file
// beside them does not need a longer one.
TEST(AtomicFile, TargetsAsLongAsAFileNameCanBeAreWritten) {
    TempDrives t;
    const fs::path games = t.makeFolder("games");
    for (std::size_t length : {200u, 240u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        platform::writeTextFile("c:\\games\\" + name, {"exit"});
        EXPECT_EQ(t.read("games/" + name), "exit\r\n");
    }
    EXPECT_EQ(namesIn(games).size(), 4u);
}

}  // namespace
