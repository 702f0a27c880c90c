// Reads inside a ReadScope: the same answers as outside it, one consistent
// store for the scope's length, the program's own writes seen at once, and
// nothing of it kept once the scope has ended.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/settings_backend.hpp"
#include "store/settings_store.hpp"
#include "support/temp_home.hpp"

namespace brindlemoor {
namespace {

using platform::SettingsBackend;

class ReadScopes : public ::testing::Test {
protected:
    testsupport::TempHome home;
};

// Runs SQL on the settings file through a connection of its own, as a user
// mending the file with the sqlite3 tool would.
void mendByHand(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(ReadScopes, AnswerAsReadsOutsideAScopeDo) {
    std::string large(70000, 'x');
    large[123] = '\0';
    WriteSetting("Command7", "Caption", "Maze Of Doom");
    WriteSetting("Command7", "Path", "");
    WriteSetting("BackgroundColor", "Image/Color", "2");
    WriteSetting("RoundTrip", "Binary", std::string("nul\0\xff\xfe caf\xc3\xa9", 13));
    WriteSetting("RoundTrip", "Large", large);
    WriteSetting("Ümlaut", "Key", "not folded");
    mendByHand(home.settingsFile(),
               "INSERT INTO setting VALUES('Mended', 'Null', NULL);"
               "INSERT INTO setting VALUES(NULL, 'Caption', 'nameless')");

    const std::vector<std::pair<std::string, std::string>> reads = {
        {"Command7", "Caption"},
        {"COMMAND7", "caption"},
        {"command7", "PATH"},
        {"Command7", "Picture"},
        {"Command8", "Caption"},
        {"BackgroundColor", "Image/Color"},
        {"BackgroundColor/Image", "Color"},
        {"RoundTrip", "Binary"},
        {"roundtrip", "large"},
        {"Ümlaut", "key"},
        {"üMLAUT", "Key"},
        {"Mended", "Null"},
        {"", "Caption"},
        {"Command7 ", "Caption"},
    };
    std::vector<std::string> outside;
    for (const auto& [section, key] : reads) outside.push_back(ReadSetting(section, key, "absent"));
    std::vector<std::string> inside;
    {
        ReadScope scope;
        for (const auto& [section, key] : reads) inside.push_back(ReadSetting(section, key, "absent"));
    }
    EXPECT_EQ(inside, outside);
    EXPECT_EQ(outside[1], "Maze Of Doom");
    EXPECT_EQ(outside[2], "");
    EXPECT_EQ(outside[3], "absent");
    EXPECT_EQ(outside[8], large);
    EXPECT_EQ(outside[10], "absent") << "only ASCII letters match without regard to case";
    EXPECT_EQ(outside[11], "") << "a value mended to NULL is present";
}

// A store far larger than the launcher's own (a user's additions, say) is
// read whole and every value found, whatever the case of its name.
TEST_F(ReadScopes, AnswerForAStoreOfAnySize) {
    WriteBatch batch;
    for (int s = 0; s < 400; ++s) {
        for (int k = 0; k < 8; ++k) {
            batch.add("Section" + std::to_string(s), "Key" + std::to_string(k), std::to_string(s * 8 + k));
        }
    }
    batch.commit();
    ReadScope scope;
    int wrong = 0;
    for (int s = 0; s < 400; ++s) {
        for (int k = 0; k < 8; ++k) {
            const std::string section = (s % 2 ? "SECTION" : "section") + std::to_string(s);
            if (ReadSetting(section, "kEY" + std::to_string(k), "absent") != std::to_string(s * 8 + k)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ReadSetting("Section400", "Key0", "absent"), "absent");
}

// Another program's write (here: another connection to the same file) does
// not change what a scope reads; it is read once the scope has ended.
TEST_F(ReadScopes, SeeOneStoreUntilTheOutermostEnds) {
    WriteSetting("Command1", "Caption", "Maze");
    SettingsBackend otherProgram(home.settingsFile());
    {
        ReadScope build;
        EXPECT_EQ(ReadSetting("Command1", "Caption"), "Maze");
        otherProgram.write("Command1", "Caption", "Chess");
        otherProgram.write("Command2", "Caption", "Race");
        {
            ReadScope nested;
            EXPECT_EQ(ReadSetting("Command1", "Caption"), "Maze");
        }
        EXPECT_EQ(ReadSetting("Command1", "Caption"), "Maze");
        EXPECT_EQ(ReadSetting("Command2", "Caption", "Command2"), "Command2");
    }
    EXPECT_EQ(ReadSetting("Command1", "Caption"), "Chess");
    ReadScope nextBuild;
    EXPECT_EQ(ReadSetting("Command2", "Caption"), "Race");
}

TEST_F(ReadScopes, SeeTheProgramsOwnWritesAtOnce) {
    WriteSetting("Command1", "Caption", "Maze");
    WriteSetting("Command1", "Path", "c:\\maze.exe");
    ReadScope scope;
    EXPECT_EQ(ReadSetting("Command1", "Caption"), "Maze");

    WriteSetting("command1", "CAPTION", "Chess");
    EXPECT_EQ(ReadSetting("Command1", "Caption"), "Chess");

    WriteBatch batch;
    batch.add("Command2", "Caption", "Race");
    batch.commit();
    EXPECT_EQ(ReadSetting("Command2", "Caption"), "Race");

    DeleteSection("Command1");
    EXPECT_EQ(ReadSetting("Command1", "Path", "gone"), "gone");
}

// A store that cannot be read fails inside a scope as outside it, and never
// reads as empty.
TEST_F(ReadScopes, FailLoudlyOnAStoreThatCannotBeRead) {
    WriteSetting("Brindlemoor", "Load", "FirstTime");
    mendByHand(home.settingsFile(), "ALTER TABLE setting RENAME TO kept");
    ReadScope scope;
    EXPECT_THROW(ReadSetting("Brindlemoor", "Load", "absent"), platform::StoreError);
}

}  // namespace
}  // namespace brindlemoor
