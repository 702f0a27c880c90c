#include "support/temp_home.hpp"

#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "platform/settings_backend.hpp"
#include "support/temp_drives.hpp"

namespace testsupport {

TempHome::TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brindlemoor-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    root_ = pattern;
    std::filesystem::create_directory(driveC());

    setVariable("BRINDLEMOOR_HOME", root_);
    setVariable("BRINDLEMOOR_DRIVE_C", driveC());
    setVariable("XDG_CONFIG_HOME", root_ / "config");
    setVariable("XDG_DATA_HOME", root_ / "data");
    platform::SettingsBackend::resetCurrent();
    resetDrives();
}

TempHome::~TempHome() {
    platform::SettingsBackend::resetCurrent();
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second) {
            setenv(it->first.c_str(), it->second->c_str(), 1);
        } else {
            unsetenv(it->first.c_str());
        }
    }
    resetDrives();
    std::error_code ignored;  // a test may have left the folder unreadable
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(root_, ignored);
}

void TempHome::refuseWritesOf(const std::string& section, const std::string& key) const {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(settingsFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
    } else {
        const std::string sql = "CREATE TRIGGER \"refuse " + section + "/" + key +
                                "\" BEFORE INSERT ON setting WHEN NEW.section = '" + section + "' AND NEW.key = '" +
                                key + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            error = message ? message : "unknown";
            sqlite3_free(message);
        }
    }
    sqlite3_close(db);
    if (!error.empty()) throw std::runtime_error("refuseWritesOf: " + error);
}

void TempHome::setVariable(const char* name, const std::filesystem::path& value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value.c_str(), 1);
}

}  // namespace testsupport
