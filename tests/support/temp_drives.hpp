#pragma once
// A private drive c: for one test, installed as the process-wide drives.
//
//   TempDrives drives;                 // its own temporary folder, removed at the end
//   TempDrives drives(FolderFor::AChildWithoutRoot);  // the same, where a child without root reaches it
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

// Where a test's folder goes. Tests keep their folders inside the build
// folder, never the system's temp folder; but a test whose child gives root
// up needs a folder that child can reach, and the build folder may lie in a
// folder only its owner may enter (a clone in root's home or in a `mktemp -d`
// folder): that test's folder goes in the system's temp folder, which every
// user may pass through.
enum class FolderFor { TheTest, AChildWithoutRoot };
std::filesystem::path testFolders(FolderFor where = FolderFor::TheTest);
// A new folder for one test, `kind`-<this process>-XXXXXX under `base`. A
// test killed before its end (a timeout) cannot remove its folder, so each
// new one first removes those of `base` whose process has ended.
std::filesystem::path makeTestFolder(const std::filesystem::path& base, std::string_view kind);
// Removes a test's folder, opening up first what the test left unreadable.
void removeTestFolder(const std::filesystem::path& folder);

class TempDrives {
public:
    explicit TempDrives(FolderFor where = FolderFor::TheTest);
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
