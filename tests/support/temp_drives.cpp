/*
 * Per-test folders and a private drive c: for tests. makeTestFolder creates a uniquely named
 * folder whose name carries the creating process id. Before doing so it sweeps away folders under
 * the same base left by processes that have ended. TempDrives either creates and owns such a
 * folder, with drive_c and cache inside, or uses a folder it is given. It points the variables at
 * the folder and rebuilds the current drives; the destructor restores the variables, rebuilds
 * again and removes an owned folder.
 */
#include "support/temp_drives.hpp"

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace testsupport {
namespace fs = std::filesystem;

// Rebuilds the process-wide drive map from the environment as it stands now, so it follows
// variables changed since the last call.
void resetDrives() { platform::Drives::setCurrent(platform::Drives::fromEnvironment()); }

namespace {

constexpr std::string_view kFolderPrefix = "brindlemoor-";

// Whether the folder's name says a process that has ended made it.
bool leftByAnEndedProcess(const fs::path& folder) {
    const std::string name = folder.filename().string();
    if (!name.starts_with(kFolderPrefix)) return false;
    // Names end in -<pid>-<six characters>, so the pid lies between the last two dashes. In
    // brindlemoor-drives-4242-aB3xYz, end is the dash before aB3xYz and begin the dash before
    // 4242.
    const std::size_t end = name.rfind('-');
    // end 0 is checked so that end - 1 cannot wrap around.
    const std::size_t begin = end == std::string::npos || end == 0 ? std::string::npos : name.rfind('-', end - 1);
    if (begin == std::string::npos) return false;
    pid_t pid = 0;
    const char* first = name.data() + begin + 1;
    const char* last = name.data() + end;
    const auto [at, error] = std::from_chars(first, last, pid);
    // A folder whose middle part is not wholly a positive number is kept.
    if (error != std::errc() || at != last || pid <= 0) return false;
    // Signal 0 only checks that the process exists. Only ESRCH, no such process, removes the
    // folder; a permission failure leaves it alone.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

fs::path testFolders(FolderFor where) {
    if (where == FolderFor::TheTest) return BM_TEST_FOLDERS;
    const fs::path temp = fs::temp_directory_path().lexically_normal();  // TMPDIR may end in "/"
    // lexically_normal leaves a trailing "/" as an empty file name, so parent_path drops it:
    // "/tmp/" gives "/tmp".
    return temp.has_filename() ? temp : temp.parent_path();
}

fs::path makeTestFolder(const fs::path& base, std::string_view kind) {
    fs::create_directories(base);
    std::error_code ignored;
    // Errors while listing are ignored, so a base that cannot be read just skips the sweep.
    for (auto it = fs::directory_iterator(base, ignored); it != fs::directory_iterator(); it.increment(ignored))
        if (leftByAnEndedProcess(it->path())) removeTestFolder(it->path());
    // Carries this process's id so a later sweep can tell whether its maker still runs. mkdtemp
    // replaces the six X characters.
    std::string pattern =
        (base / (std::string(kFolderPrefix) + std::string(kind) + "-" + std::to_string(::getpid()) + "-XXXXXX"))
            .string();
    // mkdtemp writes the final name into pattern in place, and that is what is returned.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    return pattern;
}

void removeTestFolder(const fs::path& folder) {
    std::error_code ignored;
    // A test may have left folders unreadable; open them up to remove them.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        // Each directory is opened up as it is visited, before the iterator descends into it.
        // Symlinks are skipped so that nothing outside the folder changes.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    // Errors are ignored, so removal is best effort.
    fs::remove_all(folder, ignored);
}

TempDrives::TempDrives(FolderFor where) {
    // drive_c and the cache both live inside the owned folder, so both go when it is removed.
    owned_ = makeTestFolder(testFolders(where), "drives");
    driveC_ = owned_ / "drive_c";
    fs::create_directory(driveC_);
    // An old value is saved only if one was set; the destructor unsets a variable that was absent.
    if (const char* old = std::getenv("BRINDLEMOOR_DRIVE_C")) savedVariable_ = old;
    setenv("BRINDLEMOOR_DRIVE_C", driveC_.c_str(), 1);
    // Pictures decoded for the test are kept in its folder, not the user's.
    if (const char* old = std::getenv("XDG_CACHE_HOME")) savedCache_ = old;
    setenv("XDG_CACHE_HOME", (owned_ / "cache").c_str(), 1);
    resetDrives();
}

// The given folder is only created if missing, and is never removed; XDG_CACHE_HOME is left alone.
TempDrives::TempDrives(fs::path driveC) : driveC_(std::move(driveC)) {
    fs::create_directories(driveC_);
    if (const char* old = std::getenv("BRINDLEMOOR_DRIVE_C")) savedVariable_ = old;
    setenv("BRINDLEMOOR_DRIVE_C", driveC_.c_str(), 1);
    resetDrives();
}

TempDrives::~TempDrives() {
    if (savedVariable_) setenv("BRINDLEMOOR_DRIVE_C", savedVariable_->c_str(), 1);
    else unsetenv("BRINDLEMOOR_DRIVE_C");
    // Only the owning constructor changed XDG_CACHE_HOME, so only then is it put back.
    if (!owned_.empty()) {
        if (savedCache_) setenv("XDG_CACHE_HOME", savedCache_->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
    }
    // Drives are rebuilt after the variables are restored and before removal, so none still maps
    // into the removed folder.
    resetDrives();
    if (!owned_.empty()) removeTestFolder(owned_);
}

fs::path TempDrives::makeFile(std::string_view relative, std::string_view bytes) const {
    const fs::path p = host(relative);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open and a failed write both show in the stream state checked here.
    if (!out) throw std::runtime_error("cannot write " + p.string());
    return p;
}

fs::path TempDrives::makeFolder(std::string_view relative) const {
    const fs::path p = host(relative);
    fs::create_directories(p);
    return p;
}

std::string TempDrives::read(std::string_view relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    // A missing file throws rather than reading as empty.
    if (!in) throw std::runtime_error("cannot read " + host(relative).string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
