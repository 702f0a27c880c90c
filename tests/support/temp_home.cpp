/*
 * Gives a test its own home folder. TempHome makes a test folder and points the program's home,
 * drive c: and the XDG config, data and cache variables inside it, then resets the settings
 * backend and the drives. Each variable's earlier value is kept in saved_ and put back in reverse
 * order at destruction, before the folder is removed. RefusedStore makes settings writes fail in
 * one of two ways: another connection holding an exclusive SQLite transaction on the settings
 * file, or a trigger that aborts inserts for one section and key with "disk full". Its said checks
 * that a message names the matching cause.
 */
#include "support/temp_home.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "platform/settings_backend.hpp"
#include "support/temp_drives.hpp"

namespace testsupport {

namespace {
// A child test process (a death test runs the test again in one) may end
// without cleaning up: its home goes inside its parent's, which does.
constexpr const char* kParentHome = "BRINDLEMOOR_TEST_PARENT_HOME";
}  // namespace

TempHome::TempHome(FolderFor where) {
    const char* parent = std::getenv(kParentHome);
    // A parent's home, when set and not empty, is the base, so a child's folder is removed along
    // with it. AChildWithoutRoot ignores it and uses the temp folder.
    root_ = makeTestFolder(parent && *parent && where == FolderFor::TheTest ? parent : testFolders(where), "test");
    std::filesystem::create_directory(driveC());

    // Points at this home, so a child process this test starts nests its own home here.
    setVariable(kParentHome, root_);
    setVariable("BRINDLEMOOR_HOME", root_);
    setVariable("BRINDLEMOOR_DRIVE_C", driveC());
    setVariable("XDG_CONFIG_HOME", root_ / "config");
    setVariable("XDG_DATA_HOME", root_ / "data");
    setVariable("XDG_CACHE_HOME", root_ / "cache");
    // Reset only after every variable is set, so both follow this home.
    platform::SettingsBackend::resetCurrent();
    resetDrives();
}

TempHome::~TempHome() {
    platform::SettingsBackend::resetCurrent();
    // Reverse order means that when a name was saved twice, its oldest value is the one left in
    // place.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second) {
            setenv(it->first.c_str(), it->second->c_str(), 1);
        } else {
            unsetenv(it->first.c_str());
        }
    }
    resetDrives();
    removeTestFolder(root_);
}

void TempHome::refuseWritesOf(const std::string& section, const std::string& key) const {
    sqlite3* db = nullptr;
    std::string error;
    // sqlite3_open_v2 can hand back a handle even on failure, so the message is read from it, and
    // db is closed below on both paths.
    if (sqlite3_open_v2(settingsFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
    } else {
        // Fires before each insert into setting with this section and key and aborts it with "disk
        // full", the text said looks for in the WriteRefused case.
        const std::string sql = "CREATE TRIGGER \"refuse " + section + "/" + key +
                                "\" BEFORE INSERT ON setting WHEN NEW.section = '" + section + "' AND NEW.key = '" +
                                key + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The message is allocated by sqlite3_exec and freed here.
            error = message ? message : "unknown";
            sqlite3_free(message);
        }
    }
    sqlite3_close(db);
    if (!error.empty()) throw std::runtime_error("refuseWritesOf: " + error);
}

void TempHome::setVariable(const char* name, const std::filesystem::path& value) {
    const char* old = std::getenv(name);
    // Every call appends, even for a name saved already.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value.c_str(), 1);
}

std::string TempHome::storeInUseText() const {
    return "Your change could not be saved: another program is using the settings file " + settingsFile().string() +
           ".";
}

std::string storeRefusalName(const ::testing::TestParamInfo<StoreRefusal>& info) {
    return info.param == StoreRefusal::HeldByAnotherProgram ? "HeldByAnotherProgram" : "WriteRefused";
}

RefusedStore::RefusedStore(StoreRefusal how, const TempHome& home, const std::string& section,
                           const std::string& key)
    : how_(how), home_(home) {
    // other_ takes the exclusive lock now and holds it for as long as this object lives.
    if (how == StoreRefusal::HeldByAnotherProgram) other_.emplace(home);
    else home.refuseWritesOf(section, key);
}

::testing::AssertionResult RefusedStore::said(const std::string& text) const {
    // rfind at position 0 is a starts-with test: the message must begin with storeInUseText, and
    // anything may follow. The other cause only needs "disk full" somewhere in the text.
    const bool says = how_ == StoreRefusal::HeldByAnotherProgram ? text.rfind(home_.storeInUseText(), 0) == 0
                                                                 : text.find("disk full") != std::string::npos;
    if (says) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the message does not say "
           << (how_ == StoreRefusal::HeldByAnotherProgram ? "the store is in use" : "the disk is full") << ": "
           << text;
}

OtherProgramHoldsTheStore::OtherProgramHoldsTheStore(const TempHome& home) {
    platform::SettingsBackend::setCurrent(home.settingsFile(), std::chrono::milliseconds(100));
    // Opened before the lock is taken, as the running launcher has it open.
    platform::SettingsBackend::current().read("Brindlemoor", "Load");
    std::string error;
    // BEGIN EXCLUSIVE keeps other connections from writing until release.
    if (sqlite3_open_v2(home.settingsFile().c_str(), &other_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The message is read before the handle is closed.
        error = sqlite3_errmsg(other_);
        sqlite3_close(other_);
        throw std::runtime_error("OtherProgramHoldsTheStore: " + error);
    }
}

OtherProgramHoldsTheStore::~OtherProgramHoldsTheStore() { release(); }

void OtherProgramHoldsTheStore::release() {
    if (!other_) return;
    // Rolling back writes nothing of the held transaction. Because other_ is cleared, a second
    // release or the destructor after an early release does nothing.
    sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other_);
    other_ = nullptr;
}

}  // namespace testsupport
