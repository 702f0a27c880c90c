#pragma once
// A private drive c: for one test, installed as the process-wide drives.
//
//   TempDrives drives;                 // its own temporary folder, removed at the end
//   TempDrives drives(home.driveC());  // a folder someone else owns (e.g. TempHome's)
//
// Either way BRINDLEMOOR_DRIVE_C names the drive's folder while it lives, and
// platform::Drives::current() maps c: there and z: to "/". The old variable
// comes back at the end.
#include "platform/drives.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

// Makes platform::Drives::current() follow the environment again (after a
// test changed BRINDLEMOOR_DRIVE_C or XDG_DATA_HOME).
void resetDrives();

// Where tests keep their folders: inside the build folder, never the
// system's temp folder.
std::filesystem::path testFolders();
// A new folder for one test, `kind`-<this process>-XXXXXX under `base`. A
// test killed before its end (a timeout) cannot remove its folder, so each
// new one first removes those of `base` whose process has ended.
std::filesystem::path makeTestFolder(const std::filesystem::path& base, std::string_view kind);
// Removes a test's folder, opening up first what the test left unreadable.
void removeTestFolder(const std::filesystem::path& folder);

class TempDrives {
public:
    TempDrives();
    explicit TempDrives(std::filesystem::path driveC);
    ~TempDrives();
    TempDrives(const TempDrives&) = delete;
    TempDrives& operator=(const TempDrives&) = delete;

    const std::filesystem::path& driveC() const { return driveC_; }
    const platform::Drives& drives() const { return platform::Drives::current(); }

    // Host path of a path under drive c: written with "/" ("windows/system.ini").
    std::filesystem::path host(std::string_view relative) const { return driveC_ / relative; }
    // Makes a file (and the folders above it) under drive c:.
    std::filesystem::path makeFile(std::string_view relative, std::string_view bytes = {}) const;
    std::filesystem::path makeFolder(std::string_view relative) const;
    // The whole content of a file under drive c:.
    std::string read(std::string_view relative) const;

private:
    std::filesystem::path owned_;  // empty when the folder is someone else's
    std::filesystem::path driveC_;
    std::optional<std::string> savedVariable_;
    std::optional<std::string> savedCache_;
};

}  // namespace testsupport
