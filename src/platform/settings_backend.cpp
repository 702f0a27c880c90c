#include "platform/settings_backend.hpp"

#include "platform/plain_reason.hpp"

#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS setting("
    "section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, value TEXT, "
    "PRIMARY KEY(section, key))";

// The statements the store runs, in the order of the members they fill.
constexpr const char* kSelectSql = "SELECT value FROM setting WHERE section = ?1 AND key = ?2";
constexpr const char* kUpsertSql =
    "INSERT INTO setting(section, key, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(section, key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSectionSql = "DELETE FROM setting WHERE section = ?1";
constexpr const char* kSelectAllSql = "SELECT section, key, value FROM setting";

// The first thing wrong when the store's statements are run against a copy
// of the file's layout (its tables with their indexes and triggers, without
// their rows) in memory: the table must
// take the rows the program writes, keep each value as the very text given,
// find a name whatever its letter case, hold one value per name and give the
// rows back. Empty when all of it holds. The file itself is never written.
std::string layoutFault(sqlite3* file) {
    sqlite3* trial = nullptr;
    if (sqlite3_open_v2(":memory:", &trial, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(trial);
        return "it could not be looked at";
    }
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(trial, sqlite3_close_v2);
    std::vector<std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> held;
    const auto prepare = [&](sqlite3* db, const char* sql) -> sqlite3_stmt* {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        held.emplace_back(statement, sqlite3_finalize);
        return rc == SQLITE_OK ? statement : nullptr;
    };
    const auto said = [&] { return std::string(" (") + sqlite3_errmsg(trial) + ")"; };

    // The whole layout is copied, without rows: a trigger of the table may
    // write to a table of the user's own. Tables come first, then what is
    // built on them. Only what belongs to the table of settings must copy;
    // anything else that does not (a virtual table's own tables) is left out.
    sqlite3_stmt* schema = prepare(file,
                                   "SELECT sql, tbl_name = 'setting' COLLATE NOCASE FROM sqlite_master "
                                   "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                   "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'view' THEN 1 "
                                   "WHEN 'index' THEN 2 ELSE 3 END, rowid");
    if (!schema) return "its layout could not be read";
    while (sqlite3_step(schema) == SQLITE_ROW) {
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema, 0));
        const bool settings = sqlite3_column_int(schema, 1) != 0;
        if (sqlite3_exec(trial, sql, nullptr, nullptr, nullptr) != SQLITE_OK && settings)
            return "its table of settings could not be copied to be tried" + said();
    }

    std::string unprepared;
    const auto trialStatement = [&](const char* sql) {
        sqlite3_stmt* prepared = prepare(trial, sql);
        if (!prepared && unprepared.empty()) unprepared = said();
        return prepared;
    };
    sqlite3_stmt* upsert = trialStatement(kUpsertSql);
    sqlite3_stmt* select = trialStatement(kSelectSql);
    sqlite3_stmt* erase = trialStatement(kDeleteSectionSql);
    sqlite3_stmt* all = trialStatement(kSelectAllSql);
    if (!upsert || !select || !erase || !all)
        return "the program's statements cannot be run on its table of settings" + unprepared;

    const auto text = [](sqlite3_stmt* statement, int index, const char* value) {
        sqlite3_bind_text(statement, index, value, -1, SQLITE_STATIC);
    };
    const auto run = [&](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    };
    // A value that a number-typed column would change, written twice under
    // names that differ only in letter case: one row must hold the second.
    for (const char* section : {"Section", "SECTION"}) {
        text(upsert, 1, section);
        text(upsert, 2, section[1] == 'e' ? "Key" : "key");
        text(upsert, 3, section[1] == 'e' ? "first" : "08.50");
        if (!run(upsert)) return "a setting cannot be written to its table of settings" + said();
    }
    text(select, 1, "section");
    text(select, 2, "KEY");
    std::string found = "<none>";
    if (sqlite3_step(select) == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        found = sqlite3_column_type(select, 0) == SQLITE_TEXT && value ? value : "<changed>";
    }
    sqlite3_reset(select);
    int rows = 0;
    while (sqlite3_step(all) == SQLITE_ROW) ++rows;
    sqlite3_reset(all);
    if (found != "08.50" || rows != 1)
        return "its table of settings does not keep a setting as it was written, or not under its name "
               "whatever the letter case";
    text(erase, 1, "section");
    if (!run(erase) || sqlite3_step(all) != SQLITE_DONE)
        return "settings cannot be removed from its table of settings" + said();
    return {};
}

// An input or output error in plain words: a write that failed is said to
// be one (a file size limit makes even a look at the store write), with the
// system's reason where SQLite kept it.
std::string ioReason(int rc, int systemError) {
    switch (rc) {
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
    case SQLITE_IOERR_SHMSIZE:
    case SQLITE_IOERR_SHMMAP:
    case SQLITE_IOERR_DELETE: break;
    default:
        // A file grown past a limit is a write refused, whatever SQLite was at.
        if (systemError != EFBIG && systemError != ENOSPC && systemError != EDQUOT)
            return systemError != 0 ? plainReason(systemError) : "the disk could not be read or written";
    }
    return "it could not be written (" +
           (systemError != 0 ? plainReason(systemError) : std::string("the disk refused it")) + ")";
}

// Whether a log holds a header's worth of bytes that are not a header
// SQLite reads: its magic number, version, page size and checksum (SQLite's
// own sum over 32-bit words, taken big-endian when the magic's last bit is
// set). SQLite takes such a log as empty; read-only, it cannot tell so.
bool logWrittenOver(const std::string& log) {
    // A regular file: the open has made sure of it.
    std::ifstream in(log, std::ios::binary);
    std::array<char, 32> header{};
    if (!in.read(header.data(), header.size())) return false;  // new, or emptied: read as it is
    // The 32-bit word at `at`, its bytes taken from the first or the last.
    const auto word = [&](std::size_t at, bool bigEndian) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto byte = static_cast<unsigned char>(header[at + (bigEndian ? i : 3 - i)]);
            value = value << 8 | byte;
        }
        return value;
    };
    const std::uint32_t magic = word(0, true);
    const std::uint32_t pageSize = word(8, true);
    if ((magic & ~1U) != 0x377f0682U || word(4, true) != 3007000U) return true;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return true;
    const bool bigWords = (magic & 1U) != 0;
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    for (std::size_t at = 0; at < 24; at += 8) {
        s1 += word(at, bigWords) + s2;
        s2 += word(at + 4, bigWords) + s1;
    }
    return s1 != word(24, true) || s2 != word(28, true);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Resets a statement on every way out, so that a failed or abandoned step never
// keeps a transaction (and the locks that go with it) open.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Bytes of a column as stored; NULL gives the empty text. The view lasts
// until the statement steps on.
std::string_view columnView(sqlite3_stmt* statement, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return data ? std::string_view(data, static_cast<std::size_t>(size)) : std::string_view();
}

bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite's busy handler waits for most locks, but some (changing the journal
// mode while another process creates the same file, a snapshot gone stale)
// come back busy at once. Those are tried again here, sleeping between the
// tries, until `wait` has passed.
int retryWhileBusy(std::chrono::milliseconds wait, const std::function<int()>& attempt) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    std::chrono::milliseconds pause(1);
    for (;;) {
        const int rc = attempt();
        if (!isBusy(rc) || Clock::now() >= deadline) return rc;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

// The file as an SQLite URI with `query`: every byte that is not plainly
// safe in a path is escaped, so that a '?', '#' or '%' stays part of it.
std::string fileUri(const std::filesystem::path& file, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char ch : file.string()) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || std::strchr("/-._~", ch)) {
            uri += ch;
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

struct CurrentStore {
    std::mutex mutex;
    std::unique_ptr<SettingsBackend> store;
    std::optional<std::filesystem::path> file;
    std::chrono::milliseconds busyWait = SettingsBackend::kDefaultBusyWait;
};

CurrentStore& currentStore() {
    static CurrentStore state;
    return state;
}

}  // namespace

SettingsBackend::SettingsBackend(std::filesystem::path file, std::chrono::milliseconds busyWait)
    : file_(std::move(file)), busyWait_(busyWait) {
    const std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw StoreError("Brindlemoor cannot make the folder of its settings file " + file_.string() + ": " +
                             plainReason(error.value()) + ".");
        }
    }

    refuseUnusablePlace(folder.empty() ? std::filesystem::path(".") : folder);

    // Everything is looked at before anything is written: a store refused
    // here is left byte for byte as it was.
    const bool fresh = !lookAtFile();

    // Every use of the connection holds mutex_, so SQLite's own locking of
    // it would only be paid for again at every call.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    try {
        if (rc != SQLITE_OK) fail(Step::Open, rc);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, static_cast<int>(busyWait_.count()));
        if (!fresh) prepareStatements();
        // WAL lets a reader go on while another process writes. FULL syncs the
        // log at every commit, so a stored value outlives a power cut too.
        exec("PRAGMA journal_mode=WAL", Step::SetUp);
        exec("PRAGMA synchronous=FULL", Step::SetUp);
        if (fresh) {
            exec(kSchema, Step::SetUp);
            prepareStatements();
        }
    } catch (...) {
        closeAll();
        throw;
    }
}

bool SettingsBackend::lookAtFile() {
    struct stat st{};
    if (::stat(file_.c_str(), &st) != 0) return false;  // a new store
    const std::string log = file_.string() + "-wal";
    const std::string index = file_.string() + "-shm";
    const bool logThere = ::access(log.c_str(), F_OK) == 0;
    const bool indexThere = ::access(index.c_str(), F_OK) == 0;

    // A log that a program left behind (ended without closing) holds part of
    // the store: it is read, never folded into the file by this look. With
    // its index there too, the look is read-only, the index included; with
    // the index missing, SQLite has to make one, which a refusal takes away
    // again (no program has the store open without its index).
    if (logThere && indexThere) {
        // A log written over holds nothing SQLite will read, and read-only
        // SQLite waits for it seconds on end before it gives up; the file
        // alone is the store then, looked at as it stands, no companion file
        // opened. No program has the store open with such a log.
        const char* how = logWrittenOver(log) ? "immutable=1" : "readonly_shm=1";
        const int rc = sqlite3_open_v2(fileUri(file_, how).c_str(), &db_,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        return judgeLook(rc, [] {});
    }
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK && logThere) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return judgeLook(rc, [&] {
        if (logThere && !indexThere) ::unlink(index.c_str());
    });
}

bool SettingsBackend::judgeLook(int rc, const std::function<void()>& onRefusal) {
    try {
        if (rc != SQLITE_OK) fail(Step::Open, rc);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, static_cast<int>(busyWait_.count()));
        if (const auto verdict = firstRow("PRAGMA quick_check"); verdict != "ok")
            refuseFile("the file is damaged (" + verdict.value_or("") + ")");
        // Only a file with no schema at all is a new store. A file that has
        // one is ours only with a table `setting` (names match without regard
        // to case) that the store's statements work on as they must.
        if (!firstRow("SELECT 1 FROM sqlite_master LIMIT 1")) {
            closeAll();
            return false;
        }
        const auto kind = firstRow("SELECT type FROM sqlite_master WHERE name = 'setting' COLLATE NOCASE");
        std::string fault;
        if (!kind) fault = "it holds no table of settings";
        else if (kind != "table")
            fault = "what should be its table of settings is " + std::string(*kind == "index" ? "an " : "a ") +
                    *kind + " instead";
        else fault = layoutFault(db_);
        if (!fault.empty()) refuseFile(fault);
    } catch (...) {
        closeAll();
        onRefusal();
        throw;
    }
    closeAll();
    return true;
}

void SettingsBackend::refuseUnusablePlace(const std::filesystem::path& folder) const {
    const std::string prefix = "Brindlemoor cannot open its settings file " + file_.string() + ": ";
    // A FIFO or a device would hang the open or the first read; so would one
    // in the place of a companion file, which SQLite opens to look for a
    // journal left by a crash.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const std::filesystem::path path = file_.string() + suffix;
        struct stat st{};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            const std::string what = *suffix ? "its companion file " + path.filename().string() : std::string("it");
            throw StoreError(prefix + what + (S_ISDIR(st.st_mode) ? " is a folder." : " is not a regular file."));
        }
    }
    // The store keeps its log beside the file, so it needs a folder it can write.
    if (::access(folder.c_str(), W_OK) != 0) {
        throw StoreError(prefix + "the folder " + folder.string() + " cannot be written (" + plainReason(errno) +
                         ").");
    }
}

std::optional<std::string> SettingsBackend::firstRow(const char* sql) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &query, nullptr);
    if (rc != SQLITE_OK) fail(Step::Open, rc);
    rc = retryWhileBusy(busyWait_, [&] {
        sqlite3_reset(query);
        return sqlite3_step(query);
    });
    std::optional<std::string> row;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        row = text ? text : "";
    }
    sqlite3_finalize(query);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(Step::Open, rc);
    return row;
}

void SettingsBackend::prepareStatements() {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&select_, kSelectSql},
        {&upsert_, kUpsertSql},
        {&deleteSection_, kDeleteSectionSql},
        {&selectAll_, kSelectAllSql},
    };
    for (const auto& s : statements) {
        const int prc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
        // Preparing reads the layout: a read or a lock that failed is no
        // fault of the layout's.
        if (prc != SQLITE_OK && (prc & 0xff) != SQLITE_ERROR) fail(Step::Open, prc);
        if (prc != SQLITE_OK)
            refuseFile(std::string("its table of settings is not laid out as the program keeps it (") +
                       sqlite3_errmsg(db_) + ")");
    }
}

void SettingsBackend::refuseFile(const std::string& fault) const {
    throw StoreError("Brindlemoor cannot use its settings file " + file_.string() + ": " + fault +
                     ".\n\nThe file has not been changed. Move it elsewhere to start with new settings, or put "
                     "back a copy of it that Brindlemoor made.");
}

SettingsBackend::~SettingsBackend() { closeAll(); }

void SettingsBackend::closeAll() noexcept {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &deleteSection_, &selectAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SettingsBackend::fail(Step step, int rc) const {
    const std::string file = file_.string();
    if (isBusy(rc)) {
        std::string said;
        switch (step) {
        case Step::Open:
        case Step::Read:
            said = "Brindlemoor's settings could not be read: another program is using the settings file " + file;
            break;
        // The words of a first run that cannot store its defaults.
        case Step::SetUp:
            said = "Brindlemoor could not set up its settings file " + file + ": " + StoreInUse::kReason;
            break;
        case Step::Change:
            said = "Your change could not be saved: another program is using the settings file " + file;
            break;
        }
        throw StoreInUse(said + ".\n\n" + StoreInUse::kAdvice, StoreInUse::kReason);
    }
    std::string why;
    switch (rc & 0xff) {
    case SQLITE_FULL: why = "the disk is full"; break;
    case SQLITE_IOERR: why = ioReason(rc, db_ ? sqlite3_system_errno(db_) : 0); break;
    case SQLITE_READONLY: why = "the file cannot be written"; break;
    case SQLITE_CANTOPEN: why = "the file cannot be opened"; break;
    case SQLITE_PERM:
    case SQLITE_AUTH: why = "permission to use it was refused"; break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: why = "the file is damaged, or is not a settings file"; break;
    case SQLITE_NOMEM: why = "there is not enough memory"; break;
    case SQLITE_PROTOCOL: why = "the log of changes beside it cannot be read as it stands"; break;
    case SQLITE_TOOBIG: why = "the text is too long to be stored"; break;
    default: why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc); break;  // a refusal's own words
    }
    std::string said;
    switch (step) {
    case Step::Open: said = "Brindlemoor could not open its settings file "; break;
    case Step::SetUp: said = "Brindlemoor could not set up its settings file "; break;
    case Step::Read: said = "Brindlemoor could not read its settings file "; break;
    case Step::Change: said = "Your change could not be saved in the settings file "; break;
    }
    throw StoreError(said + file + ": " + why + ".", why);
}

void SettingsBackend::exec(const char* sql, Step step) {
    const int rc = retryWhileBusy(busyWait_, [&] { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); });
    if (rc != SQLITE_OK) fail(step, rc);
}

void SettingsBackend::bind(sqlite3_stmt* statement, int index, std::string_view text, Step step) {
    // An empty view may carry a null pointer, which SQLite would store as NULL:
    // the empty text is a value, not an absence.
    const char* data = text.empty() ? "" : text.data();
    const int rc = sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) fail(step, rc);
}

void SettingsBackend::runToEnd(sqlite3_stmt* statement, Step step) {
    ResetOnExit reset(statement);
    const int rc = retryWhileBusy(busyWait_, [&] {
        sqlite3_reset(statement);  // keeps the bindings
        return sqlite3_step(statement);
    });
    if (rc != SQLITE_DONE) fail(step, rc);
}

void SettingsBackend::upsert(std::string_view section, std::string_view key, std::string_view value) {
    bind(upsert_, 1, section, Step::Change);
    bind(upsert_, 2, key, Step::Change);
    bind(upsert_, 3, value, Step::Change);
    runToEnd(upsert_, Step::Change);
}

SettingsSnapshot SettingsBackend::readAll() {
    // One statement is one read transaction: every row as of one moment.
    ResetOnExit reset(selectAll_);
    SettingsSnapshot snapshot;
    int rc = retryWhileBusy(busyWait_, [&] {
        sqlite3_reset(selectAll_);
        return sqlite3_step(selectAll_);
    });
    const auto name = [this](int column) -> std::optional<std::string_view> {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, column));
        if (!text) return std::nullopt;
        return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(selectAll_, column)));
    };
    for (; rc == SQLITE_ROW; rc = sqlite3_step(selectAll_)) {
        // A row mended by hand to a NULL name can match no read.
        const auto section = name(0);
        const auto key = name(1);
        if (!section || !key) continue;
        snapshot.add(*section, *key, columnView(selectAll_, 2));
    }
    if (rc != SQLITE_DONE) fail(Step::Read, rc);
    return snapshot;
}

void SettingsBackend::beginReading() {
    std::lock_guard lock(mutex_);
    ++readingDepth_;
}

void SettingsBackend::endReading() noexcept {
    std::lock_guard lock(mutex_);
    if (readingDepth_ > 0 && --readingDepth_ == 0) snapshot_.reset();
}

std::optional<std::string> SettingsBackend::read(std::string_view section, std::string_view key) {
    std::lock_guard lock(mutex_);
    if (readingDepth_ > 0) {
        if (!snapshot_) snapshot_ = readAll();
        const auto value = snapshot_->find(section, key);
        if (!value) return std::nullopt;
        return std::string(*value);
    }
    ResetOnExit reset(select_);
    bind(select_, 1, section, Step::Read);
    bind(select_, 2, key, Step::Read);
    const int rc = retryWhileBusy(busyWait_, [&] {
        sqlite3_reset(select_);
        return sqlite3_step(select_);
    });
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) fail(Step::Read, rc);
    // A value mended by hand to NULL still marks the key as present.
    return std::string(columnView(select_, 0));
}

void SettingsBackend::write(std::string_view section, std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    snapshot_.reset();  // the next read sees this write
    upsert(section, key, value);
}

void SettingsBackend::writeAll(const std::vector<Entry>& entries) {
    std::lock_guard lock(mutex_);
    snapshot_.reset();
    // IMMEDIATE takes the write lock at once (waiting while another process
    // holds it), so the batch never fails half-way for want of the lock.
    exec("BEGIN IMMEDIATE", Step::Change);
    try {
        for (const Entry& entry : entries) upsert(entry.section, entry.key, entry.value);
        exec("COMMIT", Step::Change);
    } catch (...) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SettingsBackend::deleteSection(std::string_view section) {
    std::lock_guard lock(mutex_);
    snapshot_.reset();
    bind(deleteSection_, 1, section, Step::Change);
    runToEnd(deleteSection_, Step::Change);
}

std::filesystem::path SettingsBackend::defaultFolder() {
    if (std::string home = environment("BRINDLEMOOR_HOME"); !home.empty()) return home;
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as the XDG rules say.
    if (std::filesystem::path config = environment("XDG_CONFIG_HOME"); !config.empty() && config.is_absolute()) {
        return config / "brindlemoor";
    }
    std::string home = environment("HOME");
    if (home.empty()) {
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) home = user->pw_dir;
    }
    if (home.empty())
        throw StoreError("Brindlemoor cannot find its settings: there is no home folder (HOME is not set).");
    return std::filesystem::path(home) / ".config" / "brindlemoor";
}

std::filesystem::path SettingsBackend::defaultFile() { return defaultFolder() / "settings.db"; }

SettingsBackend& SettingsBackend::current() {
    CurrentStore& state = currentStore();
    std::lock_guard lock(state.mutex);
    if (!state.store) {
        state.store = std::make_unique<SettingsBackend>(state.file ? *state.file : defaultFile(), state.busyWait);
    }
    return *state.store;
}

void SettingsBackend::setCurrent(std::filesystem::path file, std::chrono::milliseconds busyWait) {
    CurrentStore& state = currentStore();
    std::lock_guard lock(state.mutex);
    state.store.reset();
    state.file = std::move(file);
    state.busyWait = busyWait;
}

void SettingsBackend::resetCurrent() {
    CurrentStore& state = currentStore();
    std::lock_guard lock(state.mutex);
    state.store.reset();
    state.file.reset();
    state.busyWait = kDefaultBusyWait;
}

}  // namespace platform
