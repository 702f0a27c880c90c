#include "platform/atomic_file.hpp"

#include "platform/files.hpp"
#include "platform/plain_reason.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

std::string errnoText(int e) { return plainReason(e); }

// Every temporary file is ".brindlemoor.tmp<pid>_<serial>": a name of the
// same short length whatever the target's, so that a target whose name is
// as long as the file system allows can still be written, and one that no
// file of anyone else's is likely to bear.
constexpr std::string_view kTempPrefix = ".brindlemoor.tmp";

std::string tempName(pid_t pid, unsigned serial) {
    return std::string(kTempPrefix) + std::to_string(pid) + "_" + std::to_string(serial);
}

// The process id in a name that tempName made; 0 for any other name.
pid_t tempMaker(const std::string& name) {
    if (!name.starts_with(kTempPrefix)) return 0;
    const std::string rest = name.substr(kTempPrefix.size());
    const std::size_t underscore = rest.find('_');
    if (underscore == std::string::npos) return 0;
    const std::string pid = rest.substr(0, underscore);
    const std::string serial = rest.substr(underscore + 1);
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() < 10 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(pid) || !digits(serial) || pid[0] == '0') return 0;
    return static_cast<pid_t>(std::stol(pid));
}

void syncFolder(const fs::path& dir) {
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return;
    ::fsync(d);
    ::close(d);
}

}  // namespace

AtomicFile::AtomicFile(fs::path target, std::string displayName)
    : target_(std::move(target)), displayName_(std::move(displayName)) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target_, ec))) {
        const fs::path real = fs::weakly_canonical(target_, ec);
        if (!ec) target_ = real;
    }
    static std::atomic<unsigned> counter{0};
    const fs::path dir = folder();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = dir / tempName(::getpid(), counter++);
        // 0666 less the umask, as any newly made file would get.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int e = errno;
        throw FileError(displayName_, e == ENOENT ? kFolderNotFound : errnoText(e));
    }
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!done_) ::unlink(temp_.c_str());
}

void AtomicFile::fail(const std::string& reason) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    done_ = true;
    throw FileError(displayName_, reason);
}

void AtomicFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errnoText(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void AtomicFile::finishWriting(std::optional<mode_t> mode, bool keepExistingMode) {
    struct stat st{};
    if (!mode && keepExistingMode && ::stat(target_.c_str(), &st) == 0) mode = st.st_mode & 07777;
    if (mode && ::fchmod(fd_, *mode) != 0) fail(errnoText(errno));
    if (::fsync(fd_) != 0) fail(errnoText(errno));
    if (::close(fd_) != 0) {
        fd_ = -1;
        fail(errnoText(errno));
    }
    fd_ = -1;
}

void AtomicFile::commit(std::optional<mode_t> mode) {
    // The rename would replace a read-only file (and its mode) regardless;
    // it is refused, as Windows refused to write one. No write bit at all
    // counts too, for the superuser, whom permissions do not stop.
    struct stat st{};
    if (::stat(target_.c_str(), &st) == 0 && ((st.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0))
        fail("the file is read-only");
    finishWriting(mode, true);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) fail(errnoText(errno));
    done_ = true;
    syncFolder(folder());
    removeStaleTemporaries(folder());
}

bool AtomicFile::commitIfMissing(std::optional<mode_t> mode) {
    finishWriting(mode, false);
    // link() refuses an existing name, so a file that appeared meanwhile is
    // never replaced.
    if (::link(temp_.c_str(), target_.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp_.c_str());
        done_ = true;
        if (e == EEXIST) return false;
        throw FileError(displayName_, errnoText(e));
    }
    ::unlink(temp_.c_str());
    done_ = true;
    syncFolder(folder());
    removeStaleTemporaries(folder());
    return true;
}

fs::path AtomicFile::folder() const { return target_.has_parent_path() ? target_.parent_path() : fs::path("."); }

void removeStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t maker = tempMaker(it->path().filename().string());
        // A link or a folder of that name is not a file we left.
        if (maker <= 0 || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        // Signal 0 only asks whether the process is there.
        const bool running = ::kill(maker, 0) == 0 || errno == EPERM;
        if (!running) ::unlink(it->path().c_str());
    }
}

}  // namespace platform
