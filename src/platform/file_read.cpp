#include "platform/file_read.hpp"

#include "platform/files.hpp"
#include "platform/plain_reason.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

std::string megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

ReadableFile::ReadableFile(const std::filesystem::path& file, std::string displayName, std::size_t limit)
    : limit_(limit), displayName_(std::move(displayName)) {
    // O_NONBLOCK: the open of a FIFO returns at once instead of waiting for
    // a writer; the file's kind is then read from the descriptor itself, so
    // nothing can be swapped in between a look and the open.
    fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        const int e = errno;
        throw FileError(displayName_, e == ENOENT ? kFileNotFound : plainReason(e));
    }
    struct stat st{};
    std::string refusal;
    if (::fstat(fd_, &st) != 0) refusal = plainReason(errno);
    else if (S_ISDIR(st.st_mode)) refusal = plainReason(EISDIR);
    else if (!S_ISREG(st.st_mode)) refusal = "it is a pipe or a device, not a file";
    else if (static_cast<std::size_t>(st.st_size) > limit) refusal = "it is larger than " + megabytes(limit);
    if (!refusal.empty()) {
        ::close(fd_);
        throw FileError(displayName_, refusal);
    }
    size_ = static_cast<std::size_t>(st.st_size);
    // Reads of a regular file wait for the disk as usual.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

ReadableFile::~ReadableFile() { ::close(fd_); }

std::string ReadableFile::read(std::size_t count) {
    // One byte past the bound tells a file that grew after the open.
    const std::size_t wanted = std::min(count, limit_ + 1);
    std::string out;
    // Room for the whole at once: grown step by step, the string would hold
    // its old and its new buffer at each step, twice the file at the end.
    out.reserve(std::min(wanted, size_ + 1));
    char buffer[65536];
    while (out.size() < wanted) {
        const ssize_t n =
            ::pread(fd_, buffer, std::min(sizeof buffer, wanted - out.size()), static_cast<off_t>(out.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(displayName_, plainReason(errno));
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    if (out.size() > limit_) throw FileError(displayName_, "it is larger than " + megabytes(limit_));
    return out;
}

std::string readWholeFile(const std::filesystem::path& file, const std::string& displayName, std::size_t limit) {
    ReadableFile in(file, displayName, limit);
    // One byte past the bound: a file that grew past it after the open is
    // refused, not cut.
    return in.read(limit + 1);
}

std::string readFileStart(const std::filesystem::path& file, const std::string& displayName, std::size_t count) {
    ReadableFile in(file, displayName, std::numeric_limits<std::size_t>::max() - 1);
    return in.read(count);
}

}  // namespace platform
