// A test killed before its end (CTest's timeout) cannot remove its home or
// its drive, which are kept in the build folder: the next test's removes
// them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "support/temp_drives.hpp"
#include "support/temp_home.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDrives;
using testsupport::TempHome;

struct Folder {
    const char* name;
    // Makes the folder, keeps it while the holder lives, and says where it is.
    std::function<std::shared_ptr<void>(fs::path&)> make;
};

const Folder kFolders[] = {
    {"Home",
     [](fs::path& at) {
    auto home = std::make_shared<TempHome>();
    at = home->root();
    return home;
}},
    {"Drive",
     [](fs::path& at) {
    auto drives = std::make_shared<TempDrives>();
    at = drives->driveC().parent_path();
    return drives;
}},
};

class KilledTest : public ::testing::TestWithParam<Folder> {};

TEST_P(KilledTest, LeavesItsFolderToTheNextTestToRemove) {
    const Folder& f = GetParam();
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        fs::path at;
        const auto held = f.make(at);
        const std::string path = at.string();
        if (::write(pipe[1], path.data(), path.size()) < 0) _exit(2);
        ::close(pipe[1]);
        ::sleep(30);  // until killed; ends on its own should the test die first
        _exit(0);
    }
    ::close(pipe[1]);
    std::string left;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        left.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(left.empty()) << "the killed test never said where its folder was";

    EXPECT_TRUE(left.starts_with(testsupport::testFolders().string() + "/"))
        << left << " is not in the build folder";
    ASSERT_TRUE(fs::exists(left)) << "the killed test's folder " << left;
    fs::path next;
    const auto held = f.make(next);
    EXPECT_FALSE(fs::exists(left)) << "the killed test's folder " << left << " was left beside " << next;
    EXPECT_TRUE(fs::exists(next));
}

INSTANTIATE_TEST_SUITE_P(Folders, KilledTest, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
