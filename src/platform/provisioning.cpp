/*
 * Creates drive c:'s folder and a fixed set of folders, files and one link on it, skipping each
 * one that is already there. Each item runs through step, which turns a FileError into an entry of
 * Provisioned::notCreated and lets the later items go on; only a failed root ends the run early.
 * sweep clears leftover temporaries from a folder before its files are made.
 */
#include "platform/provisioning.hpp"

#include "platform/atomic_file.hpp"
#include "platform/files.hpp"
#include "platform/task_manager.hpp"
#include "platform/plain_reason.hpp"

#include <cerrno>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

// The trailing backslash lets file names be appended directly.
constexpr const char* kInstallDirectory = "c:\\brindlemoor\\";

// CR LF endings, so later edits by writeProfileString keep using CR LF.
const char* const kSystemIni =
    "[boot]\r\n"
    "shell=Explorer.exe\r\n"
    "system.drv=system.drv\r\n"
    "\r\n"
    "[boot.description]\r\n"
    "system.drv=Standard PC\r\n"
    "\r\n"
    "[386Enh]\r\n"
    "device=*vmm\r\n";

// symlink_status does not follow links, so a dangling link counts as present and is left alone; a
// failed look gives false.
bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

void ensureFolder(const Drives& drives, const std::string& dosPath) {
    const fs::path dir = hostPath(drives, dosPath);
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return;
    fs::create_directory(dir, ec);
    // The folder may have been made by another process meanwhile; the second is_directory check
    // accepts that.
    if (ec && !fs::is_directory(dir))
        throw FileError(dosPath, ec == std::errc::file_exists ? std::string("a file of that name is in the way")
                                                              : plainReason(ec.value()));
}

void ensureFile(const Drives& drives, const std::string& dosPath, std::string_view text, mode_t mode) {
    const fs::path file = hostPath(drives, dosPath);
    if (present(file)) return;
    AtomicFile out(file, dosPath);
    out.write(text);
    out.commitIfMissing(mode);
}

void ensureLink(const Drives& drives, const std::string& dosPath, const fs::path& target) {
    const fs::path link = hostPath(drives, dosPath);
    if (present(link)) return;
    // EEXIST means something appeared at that name since present looked, which is accepted; ENOENT
    // means the link's folder is missing.
    if (::symlink(target.c_str(), link.c_str()) != 0 && errno != EEXIST)
        throw FileError(dosPath, errno == ENOENT ? kFolderNotFound : plainReason(errno));
}

void ensureRoot(const Drives& drives) {
    const fs::path root = drives.root('c');
    std::error_code ec;
    fs::create_directories(root, ec);
    // create_directories also makes any missing parents of the root.
    if (ec && !fs::is_directory(root)) throw FileError("c:\\", plainReason(ec.value()));
}

// A write cut short by a kill leaves its hidden temporary file behind.
void sweep(const Drives& drives, const std::string& dosFolder) {
    try {
        removeStaleTemporaries(hostPath(drives, dosFolder));
    } catch (const std::exception&) {
        // A folder that cannot be looked at has nothing of ours to remove.
    }
}

// Runs one step; a step that fails is noted and the others go on (a file
// whose folder could not be made is named too, with its own reason).
// Returns whether it succeeded.
bool step(Provisioned& out, const std::function<void()>& make) {
    try {
        // Only FileError is caught; any other exception leaves provision.
        make();
        return true;
    } catch (const FileError& e) {
        out.notCreated.push_back(e.what());
        return false;
    }
}

}  // namespace

Provisioned provision(const Drives& drives, const fs::path& launcherExe, std::string_view helpText) {
    Provisioned out;
    out.installDirectory = kInstallDirectory;
    // Without the root every later step would fail the same way, so provision stops with that one
    // reason.
    if (!step(out, [&] { ensureRoot(drives); })) return out;

    step(out, [&] { ensureFolder(drives, "c:\\windows"); });
    // Sweeps run even when the folder step failed; a folder that cannot be looked at is skipped
    // inside sweep.
    sweep(drives, "c:\\windows");
    sweep(drives, "c:\\windows\\backup");
    step(out, [&] { ensureFile(drives, "c:\\windows\\system.ini", kSystemIni, 0644); });
    step(out, [&] { ensureFile(drives, "c:\\windows\\taskman.exe", taskManagerStandInText(), 0755); });

    step(out, [&] { ensureFolder(drives, kInstallDirectory); });
    sweep(drives, kInstallDirectory);
    std::error_code ec;
    // The target is made absolute and normalised because a relative one would be resolved from the
    // link's own folder.
    const fs::path exe = fs::absolute(launcherExe, ec).lexically_normal();
    step(out, [&] { ensureLink(drives, std::string(kInstallDirectory) + "moorvale.exe", exe); });
    step(out, [&] { ensureFile(drives, std::string(kInstallDirectory) + "moorvale.hlp", helpText, 0644); });
    return out;
}

}  // namespace platform
