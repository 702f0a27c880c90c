// The files the program reads (system.ini at every start, the help file at
// F1) are read only when they are regular files of a sane size: a FIFO must
// not hold the open, a link to /dev/zero must not be read for ever.
#include "platform/file_read.hpp"
#include "platform/profile_string.hpp"
#include "support/picture_files.hpp"
#include "support/temp_drives.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;
using testsupport::TempDrives;

enum class Kind { Fifo, DevZero, Folder, TooLarge };

struct ReadCase {
    const char* name;
    const char* file;  // under drive c:
    Kind kind;
    const char* reason;
};

void make(const fs::path& file, Kind kind) {
    switch (kind) {
    case Kind::Fifo: testsupport::makeBadPicture(file, testsupport::BadPicture::Fifo); return;
    case Kind::DevZero: testsupport::makeBadPicture(file, testsupport::BadPicture::Device); return;
    case Kind::Folder: testsupport::makeBadPicture(file, testsupport::BadPicture::Folder); return;
    case Kind::TooLarge:
        fs::create_directories(file.parent_path());
        {
            std::FILE* f = std::fopen(file.c_str(), "w");
            std::fclose(f);
        }
        fs::resize_file(file, platform::kTextFileLimit + 1);  // sparse: costs no disk
        return;
    }
}

class ReadRefusal : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadRefusal, IsSaidAtOnceNamingTheFile) {
    const ReadCase c = GetParam();
    TempDrives t;
    const fs::path file = t.host(c.file);
    make(file, c.kind);
    testsupport::FifoRelease release(file);
    try {
        platform::readWholeFile(file, c.file);
        ADD_FAILURE() << "read";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.file(), c.file);
        EXPECT_EQ(e.reason(), c.reason);
    }
    // The start's read of the shell line takes such a file as holding none.
    EXPECT_EQ(platform::readProfileString(file, "boot", "shell"), std::nullopt);
    EXPECT_FALSE(release.blocked()) << "a read waited in the open of the FIFO";
}

constexpr const char* kNotRegular = "it is a pipe or a device, not a file";

INSTANTIATE_TEST_SUITE_P(
    Files, ReadRefusal,
    ::testing::Values(ReadCase{"SystemIniFifo", "windows/system.ini", Kind::Fifo, kNotRegular},
                      ReadCase{"SystemIniDevZero", "windows/system.ini", Kind::DevZero, kNotRegular},
                      ReadCase{"SystemIniFolder", "windows/system.ini", Kind::Folder, "it is a folder, not a file"},
                      ReadCase{"HelpFileFifo", "brindlemoor/moorvale.hlp", Kind::Fifo, kNotRegular},
                      ReadCase{"HelpFileDevZero", "brindlemoor/moorvale.hlp", Kind::DevZero, kNotRegular},
                      ReadCase{"HelpFileTooLarge", "brindlemoor/moorvale.hlp", Kind::TooLarge,
                               "it is larger than 16 MB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFile, ReadsARegularFileWholeOrItsStart) {
    TempDrives t;
    const fs::path file = t.makeFile("windows/system.ini", "[boot]\r\nshell=Explorer.exe\r\n");
    EXPECT_EQ(platform::readWholeFile(file, "system.ini"), "[boot]\r\nshell=Explorer.exe\r\n");
    EXPECT_EQ(platform::readFileStart(file, "system.ini", 6), "[boot]");
    EXPECT_EQ(platform::readProfileString(file, "boot", "shell"), "Explorer.exe");
    EXPECT_THROW(platform::readWholeFile(file, "system.ini", 10), platform::FileError);
}

// A file that holds more than its status said at the open (as one that grew
// meanwhile does; a file of /proc says 0 bytes and holds more) is refused at
// the bound, not cut to it.
TEST(ReadFile, AFileThatGrewPastTheBoundAfterItsOpenIsRefused) {
    ASSERT_EQ(fs::file_size("/proc/self/status"), 0u);
    EXPECT_THROW(platform::readWholeFile("/proc/self/status", "status", 100), platform::FileError);
    EXPECT_NE(platform::readWholeFile("/proc/self/status", "status", 1 << 20).find("VmRSS"), std::string::npos);
}

}  // namespace
