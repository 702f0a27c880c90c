#pragma once
// A fresh, private home for one test, so that no test touches the real one.
//
// While a TempHome lives:
//   root()                       a new folder under the build folder (testFolders())
//   BRINDLEMOOR_HOME   = root()  the settings store is root()/settings.db
//   BRINDLEMOOR_DRIVE_C= root()/drive_c  (created, empty)
//   XDG_CONFIG_HOME    = root()/config
//   XDG_DATA_HOME      = root()/data
// and the process-wide settings store is closed, so the next use opens the
// one in root(). At the end the store is closed again, the variables get
// their old values back and the folder is removed; a test killed before
// that leaves it to the next TempHome to remove (makeTestFolder).
//
// Use one per test (tests run as separate processes, so the environment is
// the test's own). Further resets (other process-wide state that reads these
// variables) belong in the constructor, next to the store's.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_drives.hpp"

struct sqlite3;

namespace testsupport {

class TempHome {
public:
    // AChildWithoutRoot: root() where a child that gave root up can reach it.
    explicit TempHome(FolderFor where = FolderFor::TheTest);
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // From now on the store refuses (as a full disk would) every write of
    // this section and key; the file must exist already.
    void refuseWritesOf(const std::string& section, const std::string& key) const;
    std::filesystem::path settingsFile() const { return root_ / "settings.db"; }
    std::filesystem::path driveC() const { return root_ / "drive_c"; }

    // The store's text for a write that another program's lock turned away.
    std::string storeInUseText() const;

private:
    void setVariable(const char* name, const std::filesystem::path& value);

    std::filesystem::path root_;
    // Each variable changed, with the value it had before (nullopt: unset).
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Another program holding the store's write lock while this lives, as the
// sqlite3 tool in the middle of a transaction would: reads go on, writes
// are turned away once the store's wait (cut to 100 ms here) is over. The
// store must exist already.
class OtherProgramHoldsTheStore {
public:
    explicit OtherProgramHoldsTheStore(const TempHome& home);
    ~OtherProgramHoldsTheStore();
    OtherProgramHoldsTheStore(const OtherProgramHoldsTheStore&) = delete;
    OtherProgramHoldsTheStore& operator=(const OtherProgramHoldsTheStore&) = delete;

    // Lets go early; the destructor then does nothing.
    void release();

private:
    sqlite3* other_ = nullptr;
};

// The two ways a write of a key is turned away: another program holding
// the store, or the disk full when that key is written.
enum class StoreRefusal { HeldByAnotherProgram, WriteRefused };
std::string storeRefusalName(const ::testing::TestParamInfo<StoreRefusal>& info);

class RefusedStore {
public:
    RefusedStore(StoreRefusal how, const TempHome& home, const std::string& section, const std::string& key);
    // Whether the message says the refusal: the store in use, or the disk full.
    ::testing::AssertionResult said(const std::string& text) const;
    // The other program lets go (a refused key stays refused).
    void release() { other_.reset(); }

private:
    StoreRefusal how_;
    const TempHome& home_;
    std::optional<OtherProgramHoldsTheStore> other_;
};

}  // namespace testsupport
