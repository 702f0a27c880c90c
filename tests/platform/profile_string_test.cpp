/*
 * Checks three profile operations on files built under a TempDrives folder and read back byte for
 * byte. writeProfileString must change only the one key's line, or add the key or section where
 * missing, and keep every other byte, line ending and byte-order mark. readProfileString finds a
 * key by section and key names compared without regard to case or surrounding blanks.
 * profileFilePath and writePrivateProfileString turn a bare file name or a drive path into a host
 * path through a drive table.
 */
#include "platform/files.hpp"
#include "platform/profile_string.hpp"
#include "support/temp_drives.hpp"

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;
using testsupport::TempDrives;

// One table row: the file's text before the write (null for no file), the write's three arguments,
// and the exact bytes expected afterwards.
struct WriteCase {
    const char* name;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// gtest finds this overload by argument lookup and prints the case name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {
protected:
    TempDrives t;
};

TEST_P(ProfileWrite, ChangesOnlyTheOneKey) {
    const auto& c = GetParam();
    // With no text given, only the folder is made, so the write itself must create system.ini.
    if (c.before) t.makeFile("windows/system.ini", c.before);
    else t.makeFolder("windows");
    platform::writeProfileString(t.host("windows/system.ini"), c.section, c.key, c.value);
    EXPECT_EQ(t.read("windows/system.ini"), c.after);
}

// The rows fix the matching and layout rules. In "CaseAndBlanksIgnored" the line "  SHELL =
// Explorer.exe  " becomes "  SHELL = x.exe": indent, key spelling and the blanks around '=' stay,
// and the trailing blanks go. Only the first matching section and key change. A key before any
// section, in another section or behind ';' does not count. A new key goes after the section's
// last non-blank line and takes the caller's spelling. New lines end in LF in an LF file and in CR
// LF in an empty or new file.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileWrite,
    ::testing::Values(
        WriteCase{
            "Replace", "[boot]\r\nshell=Explorer.exe\r\nsystem.drv=system.drv\r\n\r\n[386Enh]\r\ndevice=*vmm\r\n",
            "Boot", "Shell", "c:\\brindlemoor\\moorvale.exe",
            "[boot]\r\nshell=c:\\brindlemoor\\moorvale.exe\r\nsystem.drv=system.drv\r\n\r\n[386Enh]\r\ndevice=*vmm\r\n"},
        WriteCase{"CaseAndBlanksIgnored", "; comment\r\n  [ BOOT ]  \r\n  SHELL = Explorer.exe  \r\n", " boot",
                  "shell ", "x.exe", "; comment\r\n  [ BOOT ]  \r\n  SHELL = x.exe\r\n"},
        WriteCase{"FirstOfTwoSectionsAndKeys", "[boot]\r\nshell=a\r\nshell=b\r\n[Boot]\r\nshell=c\r\n", "boot",
                  "shell", "new", "[boot]\r\nshell=new\r\nshell=b\r\n[Boot]\r\nshell=c\r\n"},
        WriteCase{"KeyElsewhereIsNotOurs", "shell=top\r\n[other]\r\nshell=o\r\n[boot]\r\n;shell=commented\r\n",
                  "boot", "shell", "v",
                  "shell=top\r\n[other]\r\nshell=o\r\n[boot]\r\n;shell=commented\r\nshell=v\r\n"},
        WriteCase{"AddKeyBeforeTrailingBlankLines",
                  "[boot]\r\nsystem.drv=system.drv\r\n\r\n\r\n[386Enh]\r\ndevice=*vmm\r\n", "boot", "Shell", "x.exe",
                  "[boot]\r\nsystem.drv=system.drv\r\nShell=x.exe\r\n\r\n\r\n[386Enh]\r\ndevice=*vmm\r\n"},
        WriteCase{"AddKeyToEmptySection", "[boot]\r\n[next]\r\n", "boot", "Shell", "x.exe",
                  "[boot]\r\nShell=x.exe\r\n[next]\r\n"},
        WriteCase{"AddKeyAtUnterminatedEnd", "[boot]\r\nsystem.drv=system.drv", "boot", "Shell", "x.exe",
                  "[boot]\r\nsystem.drv=system.drv\r\nShell=x.exe\r\n"},
        WriteCase{"AddSection", "[386Enh]\r\ndevice=*vmm\r\n", "Boot", "Shell", "x.exe",
                  "[386Enh]\r\ndevice=*vmm\r\n[Boot]\r\nShell=x.exe\r\n"},
        WriteCase{"AddSectionAfterUnterminatedLine", "[386Enh]\r\ndevice=*vmm", "Boot", "Shell", "x.exe",
                  "[386Enh]\r\ndevice=*vmm\r\n[Boot]\r\nShell=x.exe\r\n"},
        WriteCase{"LfFileStaysLf", "[boot]\nshell=Explorer.exe\n[386Enh]\ndevice=*vmm\n", "boot", "Shell", "x.exe",
                  "[boot]\nshell=x.exe\n[386Enh]\ndevice=*vmm\n"},
        WriteCase{"LfFileGetsLfLines", "[386Enh]\ndevice=*vmm\n", "Boot", "Shell", "x.exe",
                  "[386Enh]\ndevice=*vmm\n[Boot]\nShell=x.exe\n"},
        WriteCase{"MixedEndingsKeptByteForByte", "[boot]\r\na=1\nshell=old\r\nb=2\n", "boot", "shell", "new",
                  "[boot]\r\na=1\nshell=new\r\nb=2\n"},
        WriteCase{"EmptyFileGetsCrLf", "", "Boot", "Shell", "x.exe", "[Boot]\r\nShell=x.exe\r\n"},
        WriteCase{"MissingFileIsCreated", nullptr, "Boot", "Shell", "x.exe", "[Boot]\r\nShell=x.exe\r\n"},
        WriteCase{"EmptyValue", "[boot]\r\nshell=x\r\n", "boot", "shell", "", "[boot]\r\nshell=\r\n"},
        WriteCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[boot]\r\nshell=x\r\n", "boot", "shell", "y",
                  "\xEF\xBB\xBF[boot]\r\nshell=y\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value, key or section holding CR or LF, an empty or all-blank name, a ']' in a section, or a
// key with '=' or a leading '[' or ';' must throw FileError.
TEST(ProfileWriteRefusal, LineBreaksAndBrokenNamesLeaveTheFileAlone) {
    TempDrives t;
    const char* original = "[boot]\r\nshell=Explorer.exe\r\n";
    t.makeFile("windows/system.ini", original);
    const fs::path file = t.host("windows/system.ini");
    struct Bad {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"boot", "shell", "x.exe\r\n[evil]"},
        {"boot", "shell", "x.exe\nother=1"},
        {"boot", "shell", "x\r"},
        {"boot", "sh\nell", "x"},
        {"bo\r\not", "shell", "x"},
        {"boot", "", "x"},
        {"  ", "shell", "x"},
        {"bo]ot", "shell", "x"},
        {"boot", "a=b", "x"},
        {"boot", "[shell", "x"},
        {"boot", ";shell", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "/" + c.value);
        EXPECT_THROW(platform::writeProfileString(file, c.section, c.key, c.value), platform::FileError);
        // Checked after every throw: a refused write leaves the file's bytes exactly as they were.
        EXPECT_EQ(t.read("windows/system.ini"), original);
    }
    // A missing file is created, as the table shows, but a missing folder is not: the write throws
    // instead.
    EXPECT_THROW(platform::writeProfileString(t.host("nowhere/system.ini"), "boot", "shell", "x"),
                 platform::FileError);
}

// "[ BOOT ]" matches "boot". The value loses its surrounding blanks and then its double quotes. A
// missing key, a missing section or a missing file gives nullopt and never throws.
TEST(ProfileRead, FindsOneKey) {
    TempDrives t;
    t.makeFile("windows/system.ini",
               "[other]\r\nshell=no\r\n[ BOOT ]\r\n  Shell =  \"c:\\brindlemoor\\moorvale.exe\"  \r\n");
    const fs::path file = t.host("windows/system.ini");
    EXPECT_EQ(platform::readProfileString(file, "boot", "shell"), "c:\\brindlemoor\\moorvale.exe");
    EXPECT_EQ(platform::readProfileString(file, "other", "SHELL"), "no");
    EXPECT_EQ(platform::readProfileString(file, "boot", "missing"), std::nullopt);
    EXPECT_EQ(platform::readProfileString(file, "missing", "shell"), std::nullopt);
    EXPECT_EQ(platform::readProfileString(t.host("absent.ini"), "boot", "shell"), std::nullopt);
}

TEST(ProfileFile, BareNameLivesInTheWindowsFolder) {
    TempDrives t;
    t.makeFile("WINDOWS/SYSTEM.INI", "[boot]\r\nshell=Explorer.exe\r\n");
    // The bare name is found in drive c:'s windows folder in whatever letter case the entries
    // already have. A full drive path is mapped through the same table.
    EXPECT_EQ(platform::profileFilePath(t.drives(), "System.ini"), t.host("WINDOWS/SYSTEM.INI"));
    EXPECT_EQ(platform::profileFilePath(t.drives(), "c:\\other\\win.ini"), t.host("other/win.ini"));
    // This call takes no drive table; its write lands in t's file, and it keeps the file's own
    // spellings "[boot]" and "shell".
    platform::writePrivateProfileString("Boot", "Shell", "c:\\brindlemoor\\moorvale.exe", "System.ini");
    EXPECT_EQ(t.read("WINDOWS/SYSTEM.INI"), "[boot]\r\nshell=c:\\brindlemoor\\moorvale.exe\r\n");
    // Once c: points at a folder that does not exist, the same write throws FileError.
    platform::Drives::setCurrent(platform::Drives({{'c', t.host("absent")}}));
    EXPECT_THROW(platform::writePrivateProfileString("Boot", "Shell", "x", "System.ini"), platform::FileError);
}

}  // namespace
