// The store's contract as its callers rely on it: names without regard to
// case, values byte for byte, the empty text as a value, sections deleted
// whole, and everything on disk where a user can find it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings_backend.hpp"
#include "store/settings_store.hpp"
#include "support/temp_home.hpp"

namespace brindlemoor {
namespace {

using platform::SettingsBackend;

// Each test gets a new TempHome, so no test reads what another one wrote.
class SettingsStore : public ::testing::Test {
protected:
    testsupport::TempHome home;
};

// Sections and keys match in any letter case while values keep theirs. The third row writes in
// upper case and reads in lower.
TEST_F(SettingsStore, NamesMatchWithoutRegardToCaseAndValuesKeepTheirs) {
    const struct {
        const char* writeSection;
        const char* writeKey;
        const char* readSection;
        const char* readKey;
    } rows[] = {
        {"removeGameConfirm", "ShowWindow", "RemoveGameConfirm", "ShowWindow"},
        {"PathFilenameBrowseBox", "FileNameBox", "PathFilenameBrowseBox", "FilenameBox"},
        {"COMMAND7", "CAPTION", "command7", "caption"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.writeSection) + "/" + row.writeKey);
        WriteSetting(row.writeSection, row.writeKey, "Maze Of Doom");
        EXPECT_EQ(ReadSetting(row.readSection, row.readKey), "Maze Of Doom");
        // A write under another spelling replaces the value rather than adding one.
        WriteSetting(row.readSection, row.readKey, "mAZE");
        // Reading back with the first spelling must give the new value, so there is one entry per
        // name.
        EXPECT_EQ(ReadSetting(row.writeSection, row.writeKey), "mAZE");
    }
}

// Command1 and Command10 stay apart, so a section name never matches as a prefix of another.
TEST_F(SettingsStore, SectionsAndKeysAreDistinctNames) {
    WriteSetting("Command1", "Caption", "One");
    WriteSetting("Command10", "Caption", "Ten");
    WriteSetting("BackgroundColor", "Image/Color", "2");
    WriteSetting("BatchFileCreationUtility", "Path/Filename", "c:\\run.bat");

    EXPECT_EQ(ReadSetting("Command1", "Caption"), "One");
    EXPECT_EQ(ReadSetting("Command10", "Caption"), "Ten");
    EXPECT_EQ(ReadSetting("Command1", "Path", "none"), "none");
    // "/" belongs to the key's name and divides nothing.
    EXPECT_EQ(ReadSetting("BackgroundColor", "Image/Color"), "2");
    // A key that is only part of a stored key name must read as absent.
    EXPECT_EQ(ReadSetting("BackgroundColor", "Image", "none"), "none");
    EXPECT_EQ(ReadSetting("BackgroundColor/Image", "Color", "none"), "none");
    EXPECT_EQ(ReadSetting("BatchFileCreationUtility/Path", "Filename", "none"), "none");
}

// A stored empty string is returned as it is; only a section or key that is absent gives the
// caller's default.
TEST_F(SettingsStore, EmptyTextIsAValueAndOnlyAbsenceGivesTheDefault) {
    WriteSetting("Command5", "Caption", "");
    EXPECT_EQ(ReadSetting("Command5", "Caption", "Command5"), "");
    EXPECT_EQ(ReadSetting("Command5", "Path", "Command5"), "Command5");      // absent key
    EXPECT_EQ(ReadSetting("Command6", "Caption", "Command6"), "Command6");   // absent section
    EXPECT_EQ(ReadSetting("Command6", "Caption"), "");                       // default default
}

TEST_F(SettingsStore, AnyTextComesBackByteForByte) {
    std::string large;
    // The byte values 0 to 255 repeat until the text is 64 KiB long, so every byte value appears,
    // NUL and the high bytes included.
    for (int i = 0; large.size() < 64 * 1024; ++i) large += char(i % 256);
    const std::vector<std::string> values = {
        "",
        "  leading",
        "trailing  ",
        "=",
        "key=value",
        "[Section]",
        ";not a comment",
        "\"quoted\" and 'single'",
        "c:\\games\\maze\\MAZE.EXE /fast",
        "two\nlines",
        "crlf\r\nline\r\n",
        "\ttab",
        std::string("nul\0inside", 10),
        "\xff\xfe\x80 not UTF-8 \xc3\x28",
        "caf\xc3\xa9 \xe2\x82\xac",
        large,
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        WriteSetting("RoundTrip", "Value" + std::to_string(i), values[i]);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE("value " + std::to_string(i) + (pass ? " after reopening" : ""));
            const std::string read = ReadSetting("RoundTrip", "Value" + std::to_string(i), "absent");
            // Sizes are compared on their own so that a value cut at an embedded NUL shows up as a
            // wrong length.
            EXPECT_EQ(read.size(), values[i].size());
            // EXPECT_TRUE keeps a 64 KiB value out of the failure message.
            EXPECT_TRUE(read == values[i]);
        }
        SettingsBackend::resetCurrent();  // the second pass reads what is on disk
    }
}

// Deletion matches the section in any letter case but takes only that section. It leaves
// BrindlemoorMonitorX, and a key named BrindlemoorMonitor in another section, untouched.
TEST_F(SettingsStore, DeleteSectionRemovesAllItsKeysAndNothingElse) {
    WriteSetting("BrindlemoorMonitor", "Unload", "OK");
    WriteSetting("BrindlemoorMonitor", "Other", "x");
    WriteSetting("BrindlemoorMonitorX", "Unload", "kept");
    WriteSetting("Brindlemoor", "BrindlemoorMonitor", "kept");
    WriteSetting("Settings", "LoadOnStartup", "1");

    DeleteSection("brindlemoorMONITOR");

    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Unload"), "");
    // The fallback "gone" tells absence from an empty value, which the check above cannot.
    EXPECT_EQ(ReadSetting("BrindlemoorMonitor", "Other", "gone"), "gone");
    EXPECT_EQ(ReadSetting("BrindlemoorMonitorX", "Unload"), "kept");
    EXPECT_EQ(ReadSetting("Brindlemoor", "BrindlemoorMonitor"), "kept");
    EXPECT_EQ(ReadSetting("Settings", "LoadOnStartup"), "1");
    // Deleting a section that is already absent must not throw.
    EXPECT_NO_THROW(DeleteSection("BrindlemoorMonitor"));  // already gone
}

// Writes are held until commit and then stored in the order they were added. A later write to the
// same name, in any spelling, replaces the earlier one, and commit leaves the batch empty.
TEST_F(SettingsStore, BatchStoresEveryWriteInOrder) {
    WriteBatch batch;
    batch.add("Brindlemoor", "Load", "FirstTime");
    batch.add("Command1", "Caption", "Command1");
    batch.add("Command1", "Caption", "Maze");  // the later write wins
    batch.add("command1", "PATH", "c:\\maze.exe");
    EXPECT_EQ(ReadSetting("Brindlemoor", "Load", "none"), "none");  // nothing before commit

    batch.commit();

    EXPECT_EQ(batch.size(), 0u);
    EXPECT_EQ(ReadSetting("Brindlemoor", "Load"), "FirstTime");
    EXPECT_EQ(ReadSetting("Command1", "Caption"), "Maze");
    EXPECT_EQ(ReadSetting("Command1", "Path"), "c:\\maze.exe");
}

// Every write is in settings.db before it returns, in a table a user can read
// with the sqlite3 tool.
TEST_F(SettingsStore, WritesAreOnDiskInTheSettingFile) {
    WriteSetting("RebootSystem", "Reboot", "BacktoWindows95");
    WriteSetting("Command3", "Caption", "");

    sqlite3* db = nullptr;
    // The file is opened read-only with a connection of its own, so the check reads only what the
    // store put on disk.
    ASSERT_EQ(sqlite3_open_v2(home.settingsFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT section, key, value FROM setting ORDER BY section", -1, &query, nullptr),
        SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(query) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < 3; ++column) {
            row += reinterpret_cast<const char*>(sqlite3_column_text(query, column));
            row += column < 2 ? "|" : "";
        }
        rows.push_back(row);
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    // Command3 sorts before RebootSystem, and its empty caption is stored as empty text, seen as
    // the trailing "|".
    EXPECT_EQ(rows, (std::vector<std::string>{"Command3|Caption|", "RebootSystem|Reboot|BacktoWindows95"}));
}

// Sets an environment variable for one scope, or unsets it with nullptr.
class ScopedVariable {
public:
    // The old value is saved before it is changed, so the destructor can put it back. A null value
    // unsets the variable.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied into a std::string because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // The variable is restored to its saved value, or unset if it had none.
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // The name is not copied, so the text it points to must outlive this object; the tests pass
    // string literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A non-empty BRINDLEMOOR_HOME is used as the folder itself. Otherwise an absolute XDG_CONFIG_HOME
// gets a brindlemoor folder, and an unset or relative one falls back to $HOME/.config/brindlemoor.
TEST_F(SettingsStore, LocationComesFromTheEnvironment) {
    const std::string root = home.root().string();
    const std::string config = root + "/config";
    const struct {
        const char* brindlemoorHome;
        const char* xdgConfigHome;
        std::string expected;
    } rows[] = {
        {"/srv/bm", config.c_str(), "/srv/bm/settings.db"},
        {"", config.c_str(), config + "/brindlemoor/settings.db"},
        {nullptr, config.c_str(), config + "/brindlemoor/settings.db"},
        {nullptr, nullptr, root + "/.config/brindlemoor/settings.db"},
        {nullptr, "relative/config", root + "/.config/brindlemoor/settings.db"},
    };
    // HOME is set for the whole loop. The two row variables are made and restored anew on each
    // pass.
    ScopedVariable homeVariable("HOME", root.c_str());
    for (const auto& row : rows) {
        ScopedVariable a("BRINDLEMOOR_HOME", row.brindlemoorHome);
        ScopedVariable b("XDG_CONFIG_HOME", row.xdgConfigHome);
        EXPECT_EQ(SettingsBackend::defaultFile(), row.expected);
    }
}

TEST_F(SettingsStore, FolderAndFileAreCreatedOnFirstWrite) {
    const auto folder = home.root() / "not" / "yet" / "there";
    ScopedVariable variable("BRINDLEMOOR_HOME", folder.c_str());
    // The reset makes the store look up its location again, now from the variable just set.
    SettingsBackend::resetCurrent();

    WriteSetting("Settings", "LoadOnStartup", "1");

    // Three folder levels that did not exist are made by the first write.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "settings.db"));
    SettingsBackend::resetCurrent();
    // The store is reopened so that the value is read from the new file on disk.
    EXPECT_EQ(ReadSetting("Settings", "LoadOnStartup"), "1");
    SettingsBackend::resetCurrent();  // closed before the variable goes back
}

}  // namespace
}  // namespace brindlemoor
