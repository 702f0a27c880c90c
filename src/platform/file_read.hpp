#pragma once
// The one way the program reads a file. Only a regular file is read: it is
// opened without waiting (a FIFO would hold the open until some writer
// came), looked at through the open descriptor, and never read past a bound
// (a link to /dev/zero, or a file grown huge, would fill the memory).
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/files.hpp"  // FileError

namespace platform {

// Enough for any text file the program reads (system.ini, the help file).
inline constexpr std::size_t kTextFileLimit = std::size_t{16} << 20;

// An open regular file, closed when the object goes.
class ReadableFile {
public:
    // Throws FileError naming `displayName`: missing, a folder, not a regular
    // file (a FIFO, a device), larger than `limit` bytes, or not readable.
    ReadableFile(const std::filesystem::path& file, std::string displayName, std::size_t limit);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    int descriptor() const { return fd_; }
    std::size_t size() const { return size_; }
    // Reads from the start up to `count` bytes (fewer at the end of the file);
    // never more than the bound the file was opened with.
    std::string read(std::size_t count);

private:
    int fd_ = -1;
    std::size_t size_ = 0;
    std::size_t limit_ = 0;
    std::string displayName_;
};

// A whole file, through ReadableFile.
std::string readWholeFile(const std::filesystem::path& file, const std::string& displayName,
                          std::size_t limit = kTextFileLimit);
// At most the first `count` bytes of a file, through ReadableFile.
std::string readFileStart(const std::filesystem::path& file, const std::string& displayName, std::size_t count);

}  // namespace platform
