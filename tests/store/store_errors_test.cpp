// A store that cannot be used must say so. Reading a broken store as empty
// would make the launcher write its first-run defaults over every game.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/settings_backend.hpp"
#include "store/settings_store.hpp"
#include "support/temp_home.hpp"

namespace brindlemoor {
namespace {

namespace fs = std::filesystem;
using platform::SettingsBackend;
using platform::StoreError;

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `operation`, expecting a StoreError whose message names `path`.
void expectStoreError(const std::function<void()>& operation, const fs::path& path,
                      const std::string& what) {
    SCOPED_TRACE(what);
    try {
        operation();
        ADD_FAILURE() << "no StoreError";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

// Every operation on the store fails loudly, and a read never yields its default.
void expectEveryOperationFails(const fs::path& path) {
    expectStoreError([] { ReadSetting("Brindlemoor", "Load", "FirstTime"); }, path, "read");
    expectStoreError([] { WriteSetting("Brindlemoor", "Load", "FirstTime"); }, path, "write");
    expectStoreError([] { DeleteSection("BrindlemoorMonitor"); }, path, "delete");
    expectStoreError(
        [] {
            WriteBatch batch;
            batch.add("Brindlemoor", "Load", "FirstTime");
            batch.commit();
        },
        path, "batch");
}

const std::string kNotADatabase(8192, 'x');

TEST(StoreErrors, BrokenHomesFailWithTheirPath) {
    const struct {
        const char* name;
        // Breaks the store under `root`, points BRINDLEMOOR_HOME at it and
        // returns the path the message must name.
        std::function<fs::path(const fs::path& root)> breakIt;
    } rows[] = {
        {"home is a file",
         [](const fs::path& root) {
             writeFile(root / "file", "text");
             setenv("BRINDLEMOOR_HOME", (root / "file").c_str(), 1);
             return root / "file";
         }},
        {"home is below a file",
         [](const fs::path& root) {
             writeFile(root / "file", "text");
             setenv("BRINDLEMOOR_HOME", (root / "file" / "sub").c_str(), 1);
             return root / "file" / "sub";
         }},
        {"settings.db is a folder",
         [](const fs::path& root) {
             fs::create_directories(root / "home" / "settings.db");
             setenv("BRINDLEMOOR_HOME", (root / "home").c_str(), 1);
             return root / "home" / "settings.db";
         }},
        {"settings.db is not a database",
         [](const fs::path& root) {
             fs::create_directories(root / "home");
             writeFile(root / "home" / "settings.db", kNotADatabase);
             setenv("BRINDLEMOOR_HOME", (root / "home").c_str(), 1);
             return root / "home" / "settings.db";
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TempHome home;
        const fs::path named = row.breakIt(home.root());
        SettingsBackend::resetCurrent();
        expectEveryOperationFails(named);
    }
}

TEST(StoreErrors, AFileThatIsNotADatabaseIsLeftAlone) {
    testsupport::TempHome home;
    writeFile(home.settingsFile(), kNotADatabase);
    EXPECT_THROW(WriteSetting("Brindlemoor", "Load", "FirstTime"), StoreError);
    EXPECT_EQ(readFile(home.settingsFile()), kNotADatabase);
}

// Permissions do not bind the superuser, so when the tests run as root the
// check runs in a child that has given up root first.
TEST(StoreErrors, UnwritableFolderFails) {
    testsupport::TempHome home;
    const fs::path folder = home.root() / "locked";
    fs::create_directory(folder);
    chmod(home.root().c_str(), 0755);
    chmod(folder.c_str(), 0555);
    setenv("BRINDLEMOOR_HOME", folder.c_str(), 1);
    SettingsBackend::resetCurrent();

    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        try {
            ReadSetting("Brindlemoor", "Load", "FirstTime");
        } catch (const StoreError& error) {
            const bool namesFile = std::string(error.what()).find(folder.string()) != std::string::npos;
            _exit(namesFile ? 0 : 2);
        } catch (...) {
        }
        _exit(1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no StoreError, 2: path not named, 3: cannot drop root";
}

// A failed open is not remembered: once the cause is gone the store works.
TEST(StoreErrors, TheStoreWorksOnceTheCauseIsGone) {
    testsupport::TempHome home;
    fs::create_directory(home.settingsFile());
    EXPECT_THROW(ReadSetting("Settings", "LoadOnStartup"), StoreError);
    fs::remove(home.settingsFile());
    WriteSetting("Settings", "LoadOnStartup", "1");
    EXPECT_EQ(ReadSetting("Settings", "LoadOnStartup"), "1");
}

// Another program holding the file locked for longer than the store waits:
// the read fails rather than returning the default.
TEST(StoreErrors, AStoreLockedTooLongFails) {
    testsupport::TempHome home;
    WriteSetting("Brindlemoor", "Load", "FirstTime");
    SettingsBackend::setCurrent(home.settingsFile(), std::chrono::milliseconds(100));

    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(home.settingsFile().c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "UPDATE setting SET value = 'x' WHERE key = 'Load';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(locker);

    expectStoreError([] { ReadSetting("Brindlemoor", "Load", ""); }, home.settingsFile(), "read");
    expectStoreError([] { WriteSetting("Brindlemoor", "Load", "FirstTime"); }, home.settingsFile(),
                     "write");

    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    EXPECT_EQ(ReadSetting("Brindlemoor", "Load"), "FirstTime");
}

}  // namespace
}  // namespace brindlemoor
