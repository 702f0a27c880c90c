// The store against real processes: a launcher killed while it writes its
// first-run defaults, and two launchers writing at the same time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/settings_backend.hpp"
#include "store/settings_store.hpp"
#include "support/temp_home.hpp"

namespace brindlemoor {
namespace {

using platform::SettingsBackend;

// Runs `body` in a child process, which ends with its result (99 when it
// throws) and never returns into the test.
pid_t runChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        int result = 99;
        try {
            result = body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child %d: %s\n", int(getpid()), error.what());
        }
        _exit(result);
    }
    return pid;
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

constexpr int kBatchSize = 3000;

std::string batchSection(int i) { return "Command" + std::to_string(i % 63 + 1); }
std::string batchKey(int i) { return "Key" + std::to_string(i); }

std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA integrity_check", [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        }, &result, nullptr);
    }
    sqlite3_close(db);
    return result;
}

// In the child: SIGKILL itself at an exact point of its writes, the row write
// number `killAtRow` (counted over all batches) or the commit of batch number
// `killAtCommit`. Installed on every connection the process opens.
int killAtRow = 0;
int killAtCommit = 0;
int rowsWritten = 0;

int killAtThePoint(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_update_hook(db, [](void*, int, const char*, const char*, sqlite3_int64) {
        if (++rowsWritten == killAtRow) raise(SIGKILL);
    }, nullptr);
    sqlite3_commit_hook(db, [](void*) {
            // Opening the store commits too (its table); only batches count.
        if (killAtCommit > 0 && rowsWritten == killAtCommit * kBatchSize) raise(SIGKILL);
        return 0;
    }, nullptr);
    return SQLITE_OK;
}

// The child writes two generations of one large batch and is killed at a
// chosen point; every key must then hold the last generation committed whole
// (or be absent when none was), and the file must be sound.
TEST(StoreProcesses, AKilledBatchLeavesAllOrNone) {
    const struct {
        const char* point;
        int row;
        int commit;
        const char* expected;
    } rows[] = {
        {"first write of the first batch", 1, 0, "absent"},
        {"middle of the first batch", kBatchSize / 2, 0, "absent"},
        {"last write of the first batch", kBatchSize, 0, "absent"},
        {"commit of the first batch", 0, 1, "absent"},
        {"middle of the second batch", kBatchSize + kBatchSize / 2, 0, "generation 1"},
        {"commit of the second batch", 0, 2, "generation 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("killed at the ") + row.point);
        testsupport::TempHome home;
        const pid_t child = runChild([&] {
            killAtRow = row.row;
            killAtCommit = row.commit;
            // The cast is how SQLite takes an extension's entry point.
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(&killAtThePoint));
            for (int generation = 1; generation <= 2; ++generation) {
                WriteBatch batch;
                const std::string value = "generation " + std::to_string(generation);
                for (int i = 0; i < kBatchSize; ++i) batch.add(batchSection(i), batchKey(i), value);
                batch.commit();
            }
            return 0;
        });
        ASSERT_GT(child, 0);
        ASSERT_EQ(exitCodeOf(child), 128 + SIGKILL);

        std::map<std::string, int> seen;
        for (int i = 0; i < kBatchSize; ++i) ++seen[ReadSetting(batchSection(i), batchKey(i), "absent")];
        EXPECT_EQ(seen, (std::map<std::string, int>{{row.expected, kBatchSize}}));
        SettingsBackend::resetCurrent();
        EXPECT_EQ(integrityCheck(home.settingsFile()), "ok");
    }
}

// Two processes start together on a new store and each writes its own keys,
// one write at a time, reading each back; none may fail or be lost.
TEST(StoreProcesses, TwoWritersAtOnceLoseNothing) {
    testsupport::TempHome home;
    constexpr int kWrites = 250;
    int goFds[2];
    ASSERT_EQ(pipe(goFds), 0);
    const auto writer = [&](char name) {
        return [&goFds, name] {
            close(goFds[1]);
            char go;
            if (read(goFds[0], &go, 1) != 0) return 3;  // waits for the test to close the pipe
            for (int i = 0; i < kWrites; ++i) {
                const std::string key = std::string(1, name) + std::to_string(i);
                WriteSetting("Shared", key, key + " value");
                if (ReadSetting("Shared", key) != key + " value") return 4;
                WriteSetting(std::string("Own") + name, key, "x");
            }
            return 0;
        };
    };
    const pid_t first = runChild(writer('A'));
    const pid_t second = runChild(writer('B'));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    close(goFds[0]);
    close(goFds[1]);  // both start now

    EXPECT_EQ(exitCodeOf(first), 0);
    EXPECT_EQ(exitCodeOf(second), 0);
    int missing = 0;
    for (const char name : {'A', 'B'}) {
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = std::string(1, name) + std::to_string(i);
            if (ReadSetting("Shared", key, "absent") != key + " value") ++missing;
            if (ReadSetting(std::string("Own") + name, key, "absent") != "x") ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
}

}  // namespace
}  // namespace brindlemoor
