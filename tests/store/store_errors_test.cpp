// A store that cannot be used must say so. Reading a broken store as empty
// would make the launcher write its first-run defaults over every game.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "platform/settings_backend.hpp"
#include "store/settings_store.hpp"
#include "support/temp_home.hpp"
#include "support/unprivileged.hpp"

namespace brindlemoor {
namespace {

namespace fs = std::filesystem;
using platform::SettingsBackend;
using platform::StoreError;

void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `operation`, expecting a StoreError whose message names `path`.
void expectStoreError(const std::function<void()>& operation, const fs::path& path, const std::string& what) {
    SCOPED_TRACE(what);
    try {
        operation();
        ADD_FAILURE() << "no StoreError";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

// Every operation on the store fails loudly, and a read never yields its default.
void expectEveryOperationFails(const fs::path& path) {
    expectStoreError([] { ReadSetting("Brindlemoor", "Load", "FirstTime"); }, path, "read");
    expectStoreError([] { WriteSetting("Brindlemoor", "Load", "FirstTime"); }, path, "write");
    expectStoreError([] { DeleteSection("BrindlemoorMonitor"); }, path, "delete");
    expectStoreError([] {
        WriteBatch batch;
        batch.add("Brindlemoor", "Load", "FirstTime");
        batch.commit();
    }, path, "batch");
}

const std::string kNotADatabase(8192, 'x');

TEST(StoreErrors, BrokenHomesFailWithTheirPath) {
    const struct {
        const char* name;
        // Breaks the store under `root`, points BRINDLEMOOR_HOME at it and
        // returns the path the message must name.
        std::function<fs::path(const fs::path& root)> breakIt;
    } rows[] = {
        {"home is a file",
         [](const fs::path& root) {
        writeFile(root / "file", "text");
        setenv("BRINDLEMOOR_HOME", (root / "file").c_str(), 1);
        return root / "file";
    }},
        {"home is below a file",
         [](const fs::path& root) {
        writeFile(root / "file", "text");
        setenv("BRINDLEMOOR_HOME", (root / "file" / "sub").c_str(), 1);
        return root / "file" / "sub";
    }},
        {"settings.db is a folder",
         [](const fs::path& root) {
        fs::create_directories(root / "home" / "settings.db");
        setenv("BRINDLEMOOR_HOME", (root / "home").c_str(), 1);
        return root / "home" / "settings.db";
    }},
        {"settings.db is not a database",
         [](const fs::path& root) {
        fs::create_directories(root / "home");
        writeFile(root / "home" / "settings.db", kNotADatabase);
        setenv("BRINDLEMOOR_HOME", (root / "home").c_str(), 1);
        return root / "home" / "settings.db";
    }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TempHome home;
        const fs::path named = row.breakIt(home.root());
        SettingsBackend::resetCurrent();
        expectEveryOperationFails(named);
    }
}

TEST(StoreErrors, AFileThatIsNotADatabaseIsLeftAlone) {
    testsupport::TempHome home;
    writeFile(home.settingsFile(), kNotADatabase);
    EXPECT_THROW(WriteSetting("Brindlemoor", "Load", "FirstTime"), StoreError);
    EXPECT_EQ(readFile(home.settingsFile()), kNotADatabase);
}

// Permissions do not bind the superuser, so when the tests run as root a
// check of them runs in a child that has given up root first. Returns the
// child's exit status: `check`'s answer, 3 when root cannot be given up, 4
// when the check hung for 5 s.
int inUnprivilegedChild(const std::function<int()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        if (!testsupport::giveUpRoot()) _exit(3);
        signal(SIGALRM, [](int) { _exit(4); });
        alarm(5);
        _exit(check());
    }
    int status = 0;
    if (child <= 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// 0 when a read fails with a StoreError saying `says`, else 1 (no error) or 2.
int readFailsSaying(const std::string& says) {
    try {
        ReadSetting("Brindlemoor", "Load", "FirstTime");
    } catch (const StoreError& error) {
        return std::string(error.what()).find(says) != std::string::npos ? 0 : 2;
    } catch (...) {}
    return 1;
}

// A FIFO (read-only for the user, so that an open for reading would wait
// for a writer forever) in the place of the store or of one of the files
// SQLite keeps beside it is refused before anything is opened.
TEST(StoreErrors, AFifoInThePlaceOfTheStoreOrItsCompanionIsRefused) {
    for (const std::string suffix : {"", "-journal", "-wal", "-shm"}) {
        SCOPED_TRACE("settings.db" + suffix);
        testsupport::TempHome home(testsupport::FolderFor::AChildWithoutRoot);
        if (!suffix.empty()) {
            WriteSetting("Brindlemoor", "Load", "FirstTime");
            SettingsBackend::resetCurrent();
        }
        const fs::path fifo = home.settingsFile().string() + suffix;
        fs::remove(fifo);
        testsupport::reachableByEveryone(home.root());
        ASSERT_EQ(mkfifo(fifo.c_str(), 0444), 0);
        SettingsBackend::resetCurrent();
        const std::string says = "Brindlemoor cannot open its settings file " + home.settingsFile().string() + ": " +
                                 (suffix.empty() ? "it" : "its companion file settings.db" + suffix) +
                                 " is not a regular file";
        EXPECT_EQ(inUnprivilegedChild([&] { return readFailsSaying(says); }), 0)
            << "1: no StoreError, 2: not said so, 3: cannot drop root, 4: hung";
    }
}

// With or without a store in it, an unwritable folder is said to be one.
TEST(StoreErrors, UnwritableFolderFails) {
    for (const bool withStore : {false, true}) {
        SCOPED_TRACE(withStore ? "a store in the folder" : "an empty folder");
        testsupport::TempHome home(testsupport::FolderFor::AChildWithoutRoot);
        const fs::path folder = home.root() / "locked";
        fs::create_directory(folder);
        if (withStore) {
            setenv("BRINDLEMOOR_HOME", folder.c_str(), 1);
            SettingsBackend::resetCurrent();
            WriteSetting("Brindlemoor", "Load", "FirstTime");
            SettingsBackend::resetCurrent();
            chmod((folder / "settings.db").c_str(), 0666);
        }
        testsupport::reachableByEveryone(home.root());
        chmod(folder.c_str(), 0555);
        setenv("BRINDLEMOOR_HOME", folder.c_str(), 1);
        SettingsBackend::resetCurrent();

        const std::string says = "the folder " + folder.string() + " cannot be written";
        EXPECT_EQ(inUnprivilegedChild([&] { return readFailsSaying(says); }), 0)
            << "1: no StoreError, 2: the folder not named as unwritable, 3: cannot drop root";
    }
}

// A store refused at the open is left byte for byte as it was: nothing is
// switched or created before it has been looked at, whole. The refusal says
// in plain words what is wrong and that the file is unchanged.
struct RefusedLayout {
    const char* name;
    const char* sql;        // run on a new database file
    bool damageThirdPage;   // then garbage over the third page, a page of the table
    const char* says;       // a part of the message
};

constexpr const char* kOurTable =
    "CREATE TABLE setting(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, value TEXT, "
    "PRIMARY KEY(section, key));";

// What a writer that ended without closing left beside the file: nothing
// (a store closed cleanly, or never in WAL mode), its log and the log's
// index, the log alone (the index removed by hand), or the index with a log
// of garbage (written over after the last checkpoint), which SQLite cannot
// read without rebuilding the index.
enum class LeftBeside { Nothing, LogAndIndex, LogOnly, GarbledLogAndIndex };

// A store in WAL mode left as a killed writer leaves it, `sql` run on it.
// With a garbled log, what `sql` wrote is in the file and the log garbage.
void makeLeftStore(const std::string& file, const char* sql, LeftBeside left) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    if (left != LeftBeside::Nothing) {
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed as a killed writer leaves it: the log not folded into the file.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    if (left == LeftBeside::GarbledLogAndIndex) {
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(FULL)", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
    if (left == LeftBeside::LogOnly) fs::remove(file + "-shm");
    if (left == LeftBeside::GarbledLogAndIndex) {
        std::string garbage(8192, '\0');
        for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
        writeFile(file + "-wal", garbage);
    }
}

class RefusedStore : public ::testing::TestWithParam<std::tuple<RefusedLayout, LeftBeside>> {};

std::string refusedStoreName(const ::testing::TestParamInfo<RefusedStore::ParamType>& info) {
    static constexpr const char* kLeft[] = {"", "WithItsLog", "WithItsLogAlone", "WithAGarbledLog"};
    return std::string(std::get<0>(info.param).name) + kLeft[static_cast<int>(std::get<1>(info.param))];
}

TEST_P(RefusedStore, IsSaidPlainlyAndLeftUnchanged) {
    const auto& [row, left] = GetParam();
    testsupport::TempHome home;
    // A folder name that a URI would read otherwise, unless escaped.
    const fs::path folder = home.root() / "my ?#%&= settings";
    fs::create_directories(folder);
    setenv("BRINDLEMOOR_HOME", folder.c_str(), 1);
    const std::string file = (folder / "settings.db").string();
    ASSERT_NO_FATAL_FAILURE(makeLeftStore(file, row.sql, left));
    if (row.damageThirdPage) {
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(2 * 4096 + 8);
        out << std::string(200, '\x5a');
    }
    const auto files = [&] {
        std::string all;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const fs::path path = file + suffix;
            all += std::string(suffix) + (fs::exists(path) ? ": " + readFile(path) : " absent") + "\n";
        }
        return all;
    };
    const std::string before = files();
    ASSERT_EQ(fs::exists(file + "-wal"), left != LeftBeside::Nothing) << "the case does not leave what it says";
    SettingsBackend::resetCurrent();
    try {
        ReadSetting("Brindlemoor", "Load", "");
        ADD_FAILURE() << "the store was taken";
    } catch (const StoreError& error) {
        const std::string said = error.what();
        EXPECT_NE(said.find(row.says), std::string::npos) << said;
        EXPECT_NE(said.find(file), std::string::npos) << said;
    }
    SettingsBackend::resetCurrent();
    EXPECT_EQ(files() == before, true) << "the file or what lies beside it changed";
}

const RefusedLayout kRefusedLayouts[] = {
    RefusedLayout{"AView", "CREATE VIEW setting AS SELECT 'a' AS section, 'b' AS key, 'c' AS value;", false,
                  "what should be its table of settings is a view instead"},
    RefusedLayout{"AnIndex", "CREATE TABLE t(x); CREATE INDEX setting ON t(x);", false,
                  "what should be its table of settings is an index instead"},
    RefusedLayout{"UpperCaseOfAnotherLayout",
                  "CREATE TABLE SETTING(id INTEGER, data BLOB); INSERT INTO SETTING VALUES(1, x'00');", false,
                  "statements cannot be run on its table of settings (table setting has no column named section)"},
    RefusedLayout{"AnotherTableOnly", "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine');", false,
                  "it holds no table of settings"},
    RefusedLayout{"OneColumn", "CREATE TABLE setting(name TEXT); INSERT INTO setting VALUES('x');", false,
                  "statements cannot be run on its table of settings (table setting has no column named section)"},
    RefusedLayout{"ExtraNotNullColumn",
                  "CREATE TABLE setting(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, value TEXT, "
                  "extra TEXT NOT NULL, PRIMARY KEY(section, key));",
                  false, "a setting cannot be written to its table of settings"},
    RefusedLayout{"NumberValues",
                  "CREATE TABLE setting(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, value REAL, "
                  "PRIMARY KEY(section, key));",
                  false, "does not keep a setting as it was written"},
    RefusedLayout{"NamesWithLetterCase",
                  "CREATE TABLE setting(section TEXT, key TEXT, value TEXT, PRIMARY KEY(section, key));", false,
                  "whatever the letter case"},
    RefusedLayout{"NoOneValuePerName",
                  "CREATE TABLE setting(section TEXT COLLATE NOCASE, "
                  "key TEXT COLLATE NOCASE, value TEXT);",
                  false, "statements cannot be run on its table of settings (ON CONFLICT clause does not match"},
    RefusedLayout{"ACheckOnValues",
                  "CREATE TABLE setting(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, value TEXT "
                  "CHECK(length(value) < 3), PRIMARY KEY(section, key));",
                  false, "a setting cannot be written"},
    RefusedLayout{"ATriggerThatRefuses",
                  "CREATE TABLE setting(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, value TEXT, "
                  "PRIMARY KEY(section, key));"
                  "CREATE TRIGGER no BEFORE INSERT ON setting BEGIN SELECT RAISE(ABORT, 'no'); END;",
                  false, "a setting cannot be written"},
    RefusedLayout{"ATriggerOnATableNotThere",
                  "CREATE TABLE setting(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, value TEXT, "
                  "PRIMARY KEY(section, key));"
                  "CREATE TABLE changes(what TEXT);"
                  "CREATE TRIGGER logged AFTER INSERT ON setting BEGIN INSERT INTO changes VALUES(new.key); END;"
                  "DROP TABLE changes;",
                  false, "statements cannot be run on its table of settings (no such table: main.changes)"},
    RefusedLayout{"DamagedPage",
                  "CREATE TABLE setting(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, "
                  "value TEXT, PRIMARY KEY(section, key));"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                  "INSERT INTO setting SELECT 'S' || i, 'K', hex(randomblob(40)) FROM n;",
                  true, "the file is damaged"}};

// Each layout as a clean file and, but for the damaged page (which a log
// would hold instead of the file), with what a killed writer leaves.
std::vector<std::tuple<RefusedLayout, LeftBeside>> refusedStores() {
    std::vector<std::tuple<RefusedLayout, LeftBeside>> cases;
    for (const RefusedLayout& layout : kRefusedLayouts)
        for (LeftBeside left :
             {LeftBeside::Nothing, LeftBeside::LogAndIndex, LeftBeside::LogOnly, LeftBeside::GarbledLogAndIndex})
            if (left == LeftBeside::Nothing || !layout.damageThirdPage) cases.emplace_back(layout, left);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Layouts, RefusedStore, ::testing::ValuesIn(refusedStores()), refusedStoreName);

// What the store relies on is all a layout must give: the same table spelt
// otherwise, or with a column of the user's that can be left empty, works.
TEST(StoreLayouts, ALayoutThatGivesWhatTheStoreNeedsIsTaken) {
    for (const char* sql :
         {kOurTable,
          "create table Setting (SECTION text collate nocase, KEY text collate nocase, VALUE text, "
          "primary key (section, key)) without rowid;",
          "CREATE TABLE setting(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, value TEXT, "
          "note TEXT, made TEXT NOT NULL DEFAULT 'x', PRIMARY KEY(section, key));",
          // Triggers that do no harm: a log of changes in a table of the
          // user's own, and a time of change kept in a column of the table.
          "CREATE TABLE setting(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, value TEXT, "
          "PRIMARY KEY(section, key));"
          "CREATE TABLE changes(at INTEGER PRIMARY KEY AUTOINCREMENT, what TEXT NOT NULL);"
          "CREATE TRIGGER logged AFTER INSERT ON setting BEGIN "
          "INSERT INTO changes(what) VALUES(new.section || '/' || new.key); END;"
          "CREATE TRIGGER relogged AFTER UPDATE ON setting BEGIN "
          "INSERT INTO changes(what) VALUES(new.section || '/' || new.key); END;",
          "CREATE TABLE setting(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, value TEXT, "
          "changed TEXT, PRIMARY KEY(section, key));"
          "CREATE TRIGGER stamped AFTER UPDATE OF value ON setting BEGIN "
          "UPDATE setting SET changed = datetime('now') WHERE rowid = new.rowid; END;"}) {
        SCOPED_TRACE(sql);
        testsupport::TempHome home;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(home.settingsFile().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_exec(db, "INSERT INTO setting(section, key, value) VALUES('Command1', 'FontSize', '08.50')", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
        SettingsBackend::resetCurrent();
        EXPECT_EQ(ReadSetting("COMMAND1", "fontsize", ""), "08.50");
        WriteSetting("command1", "FONTSIZE", "9.75");
        EXPECT_EQ(ReadSetting("Command1", "FontSize", ""), "9.75");
    }
}

// A store whose log was written over with garbage after its last checkpoint,
// its index beside it (a killed writer, then a torn copy), holds every
// setting in the file: it is taken at once, as sqlite3 takes it, and read
// whole. Reading changes neither the file nor the log (SQLite rebuilds the
// index, as for any store a writer left open).
TEST(StoreLayouts, AStoreWithAGarbledLogIsReadWhole) {
    testsupport::TempHome home;
    const std::string file = home.settingsFile().string();
    const std::string rows = std::string(kOurTable) +
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 517) "
                             "INSERT INTO setting SELECT 'Command' || i, 'Caption', 'Game ' || i FROM n;";
    ASSERT_NO_FATAL_FAILURE(makeLeftStore(file, rows.c_str(), LeftBeside::GarbledLogAndIndex));
    const std::string stored = readFile(file);
    const std::string log = readFile(file + "-wal");

    SettingsBackend::resetCurrent();
    for (int i = 1; i <= 517; ++i) {
        const std::string section = "Command" + std::to_string(i);
        ASSERT_EQ(ReadSetting(section, "Caption", ""), "Game " + std::to_string(i)) << section;
    }
    EXPECT_TRUE(readFile(file) == stored) << "the file changed";
    EXPECT_TRUE(readFile(file + "-wal") == log) << "the log changed";

    WriteSetting("Command1", "Caption", "Chess");
    SettingsBackend::resetCurrent();
    EXPECT_EQ(ReadSetting("Command1", "Caption", ""), "Chess");
    EXPECT_EQ(ReadSetting("Command517", "Caption", ""), "Game 517");
}

// A failed open is not remembered: once the cause is gone the store works.
TEST(StoreErrors, TheStoreWorksOnceTheCauseIsGone) {
    testsupport::TempHome home;
    fs::create_directory(home.settingsFile());
    EXPECT_THROW(ReadSetting("Settings", "LoadOnStartup"), StoreError);
    fs::remove(home.settingsFile());
    WriteSetting("Settings", "LoadOnStartup", "1");
    EXPECT_EQ(ReadSetting("Settings", "LoadOnStartup"), "1");
}

// Another program holding the file locked for longer than the store waits:
// the read fails rather than returning the default.
TEST(StoreErrors, AStoreLockedTooLongFails) {
    testsupport::TempHome home;
    WriteSetting("Brindlemoor", "Load", "FirstTime");
    SettingsBackend::setCurrent(home.settingsFile(), std::chrono::milliseconds(100));

    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(home.settingsFile().c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "UPDATE setting SET value = 'x' WHERE key = 'Load';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(locker);

    expectStoreError([] { ReadSetting("Brindlemoor", "Load", ""); }, home.settingsFile(), "read");
    expectStoreError([] { WriteSetting("Brindlemoor", "Load", "FirstTime"); }, home.settingsFile(), "write");

    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    EXPECT_EQ(ReadSetting("Brindlemoor", "Load"), "FirstTime");
}

}  // namespace
}  // namespace brindlemoor
