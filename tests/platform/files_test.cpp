/*
 * Checks the file calls that take DOS paths such as c:\windows\x, which TempDrives maps onto host
 * folders. Names match whatever their case, so the existing host spelling is used. Each failure is
 * thrown as a FileError that carries the file and a reason sentence, and failure() turns it into
 * that sentence for comparison. fileExists and isDirectory answer false instead of throwing. Text
 * files are written in Windows-1252 with CrLf line ends.
 */
#include "platform/files.hpp"
#include "support/temp_drives.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;
using testsupport::TempDrives;

// The reason of the FileError a call throws, or "" when it does not throw.
template <class F>
std::string failure(F&& f) {
    try {
        f();
    } catch (const platform::FileError& e) {
        // The message from what() must name the file as well as give the reason.
        EXPECT_NE(std::string(e.what()).find(e.file()), std::string::npos);
        return e.reason();
    }
    return "";
}

TEST(Files, MakeDirectoryNeedsParentAndAFreeName) {
    TempDrives t;
    t.makeFolder("Windows");
    // Both paths are in upper case, yet they reach the host folder made as "Windows".
    platform::makeDirectory("c:\\WINDOWS\\backup");
    EXPECT_TRUE(fs::is_directory(t.host("Windows/backup")));
    EXPECT_TRUE(platform::isDirectory("c:\\windows\\BACKUP"));
    // A second make of the same name fails and does not pass silently.
    EXPECT_EQ(failure([] { platform::makeDirectory("c:\\windows\\backup"); }),
              "a file or folder of that name is already there");
    EXPECT_EQ(failure([] { platform::makeDirectory("c:\\nowhere\\backup"); }),
              "the folder it goes in was not found");
}

TEST(Files, CopyReplacesTheDestinationWhole) {
    TempDrives t;
    t.makeFile("windows/system.ini", "[boot]\r\nshell=Explorer.exe\r\n");
    t.makeFile("windows/backup/SYSTEM.INI", "an older and much longer backup text\r\n");
    ::chmod(t.host("windows/system.ini").c_str(), 0640);
    // The destination exists as SYSTEM.INI, so the copy overwrites that host file rather than
    // adding a lower-case twin, and the longer old text leaves no tail behind.
    platform::copyFile("c:\\windows\\system.ini", "c:\\windows\\backup\\system.ini");
    EXPECT_EQ(t.read("windows/backup/SYSTEM.INI"), "[boot]\r\nshell=Explorer.exe\r\n");
    struct stat st{};
    ::stat(t.host("windows/backup/SYSTEM.INI").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // no temporary file is left beside it
    EXPECT_EQ(std::distance(fs::directory_iterator(t.host("windows/backup")), fs::directory_iterator()), 1);
}

TEST(Files, FailedCopyLeavesTheDestinationAlone) {
    TempDrives t;
    t.makeFile("windows/system.ini", "keep me");
    // With a missing source, the existing destination must still hold its old text afterwards.
    EXPECT_EQ(failure([] { platform::copyFile("c:\\windows\\backup\\system.ini", "c:\\windows\\system.ini"); }),
              "the file was not found");
    EXPECT_EQ(t.read("windows/system.ini"), "keep me");
    EXPECT_EQ(failure([] { platform::copyFile("c:\\windows\\system.ini", "c:\\missing\\system.ini"); }),
              "the folder it goes in was not found");
    EXPECT_EQ(failure([] { platform::copyFile("c:\\windows", "c:\\copy"); }), "it is a folder, not a file");
}

TEST(Files, DeleteFile) {
    TempDrives t;
    t.makeFile("TESTFILE.BAT", "x");
    t.makeFolder("folder");
    platform::deleteFile("c:\\testfile.bat");
    EXPECT_FALSE(fs::exists(t.host("TESTFILE.BAT")));
    // Deleting the same file a second time is reported as not found.
    EXPECT_EQ(failure([] { platform::deleteFile("c:\\testfile.bat"); }), "the file was not found");
    EXPECT_EQ(failure([] { platform::deleteFile("c:\\folder"); }), "it is a folder, not a file");
}

TEST(Files, TestsNeverThrow) {
    TempDrives t;
    t.makeFile("games/maze.exe", "x");
    EXPECT_TRUE(platform::fileExists("c:\\GAMES\\Maze.exe"));
    EXPECT_FALSE(platform::fileExists("c:\\games"));
    EXPECT_TRUE(platform::isDirectory("c:\\games"));
    EXPECT_FALSE(platform::isDirectory("c:\\games\\maze.exe"));
    // Drive q has no mapping, and the answer is still false rather than an exception.
    EXPECT_FALSE(platform::fileExists("q:\\x"));
    EXPECT_FALSE(platform::isDirectory("not a path"));
}

TEST(Files, DriveErrorsBecomeFileErrors) {
    TempDrives t;
    // Drive c is mapped to a host folder that does not exist, so calls on it report a not-ready
    // device.
    platform::Drives::setCurrent(platform::Drives({{'c', t.host("absent")}}));
    EXPECT_EQ(failure([] { platform::makeDirectory("c:\\x"); }), "The device is not ready");
    EXPECT_NE(failure([] { platform::deleteFile("q:\\x"); }), "");
}

TEST(Files, TextFileIsWindows1252WithCrLf) {
    TempDrives t;
    platform::writeTextFile("c:\\testfile.bat",
                            {"@echo off", "cd \"c:\\Caf\xC3\xA9 \xE2\x82\xAC\"", "", "\xE6\x97\xA5 \xFF"});
    // Each line gets CrLf, an empty line stays as a bare CrLf, and characters the code page lacks
    // become '?'.
    EXPECT_EQ(t.read("testfile.bat"), "@echo off\r\ncd \"c:\\Caf\xE9 \x80\"\r\n\r\n? ?\r\n");
    platform::writeTextFile("c:\\TESTFILE.BAT", {"short"});
    // Rewriting under another case of the name replaces the whole file, with nothing left of the
    // longer old text.
    EXPECT_EQ(t.read("testfile.bat"), "short\r\n");
}

struct CodePageCase {
    const char* utf8;
    const char* cp1252;
    const char* firstMissing;  // nullptr: the code page holds every character
};

TEST(Files, Windows1252Conversion) {
    const CodePageCase cases[] = {
        {"plain ASCII ~", "plain ASCII ~", nullptr},
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF", nullptr},                          // Latin-1 range kept
        {"\xE2\x80\x9C\xE2\x80\x9D\xC5\x93\xC5\xB8", "\x93\x94\x9C\x9F", nullptr},  // the 0x80-0x9F extras
        {"\xC2\x81", "?", "\xC2\x81"},                                 // a hole in the code page
        {"\xD0\x96\xF0\x9F\x98\x80", "??", "\xD0\x96"},                // outside it
        {"a\xC3", "a?", "\xEF\xBF\xBD"},                                // cut-off sequence
        {"\xC0\xAF", "??", "\xEF\xBF\xBD"},                            // overlong form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(platform::toWindows1252(c.utf8), c.cp1252);
        // For a cut-off or overlong sequence the reported character is a fixed marker, not the
        // input bytes.
        const std::optional<std::string> missing = platform::firstCharacterOutsideWindows1252(c.utf8);
        if (c.firstMissing) EXPECT_EQ(missing, std::string(c.firstMissing));
        else EXPECT_EQ(missing, std::nullopt);
    }
}

}  // namespace
