/*
 * Maps each DOS path to a host path through hostPath, which turns the drive layer's errors into
 * FileError, then works on the host path with POSIX calls, reporting each failure as a FileError
 * that names the DOS path and gives a plain reason. Copies and text files are written through
 * AtomicFile: all bytes first, then one commit. Text is encoded to Windows-1252 through
 * windows1252Byte, which also finds the first character that code page lacks. The two tests catch
 * every exception and answer false.
 */
#include "platform/files.hpp"

#include "platform/atomic_file.hpp"
#include "platform/dos_text.hpp"
#include "platform/plain_reason.hpp"
#include "platform/file_read.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

// ENOENT is the only error mapped to the folder message, since mkdir gives it when a parent folder
// is missing.
std::string errnoReason(int e) { return e == ENOENT ? kFolderNotFound : plainReason(e); }

}  // namespace

fs::path hostPath(const Drives& drives, std::string_view dosPath) {
    try {
        return drives.resolve(dosPath);
    } catch (const DriveNotReady&) {
        throw FileError(std::string(dosPath), "The device is not ready");
    } catch (const BadPath& e) {
        throw FileError(std::string(dosPath), e.what());
    }
}

FileError::FileError(std::string file, std::string reason)
    : std::runtime_error(file + ": " + reason), file_(std::move(file)), reason_(std::move(reason)) {}

void makeDirectory(const Drives& drives, std::string_view dosPath) {
    const fs::path dir = hostPath(drives, dosPath);
    if (::mkdir(dir.c_str(), 0777) != 0) {
        // errno is saved at once, before building the message strings.
        const int e = errno;
        throw FileError(std::string(dosPath), errnoReason(e));
    }
}

void copyFile(const Drives& drives, std::string_view fromDosPath, std::string_view toDosPath) {
    const fs::path from = hostPath(drives, fromDosPath);
    const fs::path to = hostPath(drives, toDosPath);
    const std::string fromName(fromDosPath);
    struct stat st{};
    // stat follows links, so a link to a file copies its target's content, and a missing source
    // reads as file not found.
    if (::stat(from.c_str(), &st) != 0) {
        const int e = errno;
        throw FileError(fromName, e == ENOENT ? kFileNotFound : plainReason(e));
    }
    // A folder is refused before anything is read or the destination touched.
    if (S_ISDIR(st.st_mode)) throw FileError(fromName, plainReason(EISDIR));
    const std::string bytes = readWholeFile(from, fromName);
    AtomicFile out(to, std::string(toDosPath));
    out.write(bytes);
    // The copy carries the source's permissions, as a copied file keeps its
    // attributes.
    out.commit(st.st_mode & 07777);
}

void deleteFile(const Drives& drives, std::string_view dosPath) {
    const fs::path file = hostPath(drives, dosPath);
    struct stat st{};
    // lstat does not follow links, so a link is deleted itself, even a dangling one. Every lstat
    // failure is reported as file not found, whatever errno says.
    if (::lstat(file.c_str(), &st) != 0) throw FileError(std::string(dosPath), kFileNotFound);
    if (S_ISDIR(st.st_mode)) throw FileError(std::string(dosPath), plainReason(EISDIR));
    if (::unlink(file.c_str()) != 0) throw FileError(std::string(dosPath), plainReason(errno));
}

bool fileExists(const Drives& drives, std::string_view dosPath) {
    try {
        std::error_code ec;
        // The error_code overload turns filesystem errors into false, and the catch covers what
        // resolve throws.
        return fs::is_regular_file(drives.resolve(dosPath), ec);
    } catch (const std::exception&) {
        return false;
    }
}

bool isDirectory(const Drives& drives, std::string_view dosPath) {
    try {
        std::error_code ec;
        return fs::is_directory(drives.resolve(dosPath), ec);
    } catch (const std::exception&) {
        return false;
    }
}

void writeTextFile(const Drives& drives, std::string_view dosPath, const std::vector<std::string>& lines) {
    const fs::path file = hostPath(drives, dosPath);
    std::string bytes;
    for (const auto& line : lines) {
        bytes += toWindows1252(line);
        bytes += "\r\n";
    }
    AtomicFile out(file, std::string(dosPath));
    out.write(bytes);
    out.commit();
}

namespace {

// The Windows-1252 byte of a code point, if that code page has one.
std::optional<char> windows1252Byte(char32_t c) {
    // Code points of 0x80..0x9F in Windows-1252; 0 marks the five holes.
    static constexpr char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // Below 0x80 and in 0xA0..0xFF the byte equals the code point: U+00E9 becomes 0xE9. Otherwise
    // the table is searched, so U+20AC, at index 0, becomes 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (high[i] != 0 && high[i] == c) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

}  // namespace

std::string toWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Each code point gives exactly one byte, so the output is never longer than the UTF-8 input.
    for (char32_t c : dos::decodeUtf8(utf8)) out.push_back(windows1252Byte(c).value_or('?'));
    return out;
}

std::optional<std::string> firstCharacterOutsideWindows1252(std::string_view utf8) {
    for (char32_t c : dos::decodeUtf8(utf8)) {
        // The one missing code point is re-encoded as UTF-8.
        if (!windows1252Byte(c)) return dos::encodeUtf8(std::u32string(1, c));
    }
    return std::nullopt;
}

}  // namespace platform
