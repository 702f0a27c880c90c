#include "platform/atomic_file.hpp"

#include "platform/files.hpp"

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

std::string errnoText(int e) { return std::strerror(e); }

constexpr std::string_view kTempMark = ".tmp";

// The temporary file's name for `target`, made by the process `pid`.
std::string tempName(const fs::path& target, pid_t pid, unsigned serial) {
    return "." + target.filename().string() + std::string(kTempMark) + std::to_string(pid) + "_" +
           std::to_string(serial);
}

// The process id in a name that tempName made; 0 for any other name.
pid_t tempMaker(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos || mark < 2) return 0;
    const std::size_t underscore = name.find('_', mark);
    if (underscore == std::string::npos) return 0;
    const std::string pid = name.substr(mark + kTempMark.size(), underscore - mark - kTempMark.size());
    const std::string serial = name.substr(underscore + 1);
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() < 11 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(pid) || !digits(serial)) return 0;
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
    const fs::path dir = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = dir / tempName(target_, ::getpid(), counter++);
        // 0666 less the umask, as any newly made file would get.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int e = errno;
        throw FileError(displayName_, e == ENOENT ? "Path not found" : errnoText(e));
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
    syncFolder(target_.has_parent_path() ? target_.parent_path() : fs::path("."));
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
    syncFolder(target_.has_parent_path() ? target_.parent_path() : fs::path("."));
    return true;
}

void removeStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t maker = tempMaker(it->path().filename().string());
        if (maker <= 0 || !it->is_regular_file(ec)) continue;
        // Signal 0 only asks whether the process is there.
        const bool running = ::kill(maker, 0) == 0 || errno == EPERM;
        if (!running) ::unlink(it->path().c_str());
    }
}

std::string readWholeFile(const fs::path& file, const std::string& displayName) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        throw FileError(displayName, e == ENOENT ? "File not found" : errnoText(e));
    }
    std::string out;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            throw FileError(displayName, errnoText(e));
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

}  // namespace platform
