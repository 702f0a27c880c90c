#pragma once
// The per-user settings store on disk: one SQLite file, settings.db, holding
// the table
//   setting(section TEXT COLLATE NOCASE, key TEXT COLLATE NOCASE, value TEXT,
//           PRIMARY KEY(section, key))
// so that a user can inspect and mend it with the sqlite3 tool. Section and
// key names match without regard to (ASCII) case; values are kept byte for
// byte. Every write is committed (and synced) before it returns; the file is
// in WAL mode so a reader never waits for a writer, and a busy file is waited
// for rather than failed.
//
// Reads between beginReading() and endReading() see the store as one read
// transaction found it: the whole table is read with one query at the first
// read and serves every read after it, until this process writes (its own
// writes are seen at once) or the outermost endReading(). Nothing is kept
// after that, so a value another program wrote is seen at the next read.
//
// Nothing here ever fails quietly: a store that cannot be opened, read or
// written throws StoreError. An unreadable store must never look empty,
// because an empty store makes the launcher write its first-run defaults over
// every game.
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/settings_snapshot.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The store cannot be opened, read or written. The message names the file and
// the reason; reason() is the reason alone, as a clause ("the disk is full"),
// for a step that words the failure as its own.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message, std::string reason = {})
        : std::runtime_error(message), reason_(std::move(reason)) {}
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// Another program kept the store locked for longer than the wait. The message
// is written for the user as it stands: what could not be done, why, and
// what to do about it.
class StoreInUse : public StoreError {
public:
    using StoreError::StoreError;
    static constexpr const char* kReason = "another program is using it";
    static constexpr const char* kAdvice = "Close that program, or wait until it has finished, and try again.";
};

class SettingsBackend {
public:
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };

    // How long a store locked by another process is waited for before the
    // operation fails with StoreInUse. The wait holds the window still, so it
    // is kept short: the user is told instead.
    static constexpr std::chrono::milliseconds kDefaultBusyWait{3'000};

    // Opens (creating the folder and the file when missing) the store at
    // `file`. Throws StoreError.
    explicit SettingsBackend(std::filesystem::path file, std::chrono::milliseconds busyWait = kDefaultBusyWait);
    ~SettingsBackend();
    SettingsBackend(const SettingsBackend&) = delete;
    SettingsBackend& operator=(const SettingsBackend&) = delete;

    // $BRINDLEMOOR_HOME if set and not empty, else $XDG_CONFIG_HOME/brindlemoor,
    // else ~/.config/brindlemoor.
    static std::filesystem::path defaultFolder();
    static std::filesystem::path defaultFile();  // defaultFolder()/settings.db

    // The process-wide store. Opened on first use: the file given to
    // setCurrent(), else defaultFile() as the environment says at that moment.
    // A failed open is not remembered, so the next call tries again. The
    // reference lasts until setCurrent() or resetCurrent().
    static SettingsBackend& current();
    // Closes the current store; the next current() opens `file`.
    static void setCurrent(std::filesystem::path file, std::chrono::milliseconds busyWait = kDefaultBusyWait);
    // Closes the current store; the next current() reads the environment again.
    static void resetCurrent();

    const std::filesystem::path& file() const { return file_; }

    // The stored value, or nullopt when the key (or its whole section) is absent.
    std::optional<std::string> read(std::string_view section, std::string_view key);
    // Creates or replaces one value.
    void write(std::string_view section, std::string_view key, std::string_view value);
    // Creates or replaces all values in one transaction: after a crash either
    // every one of them is stored or none is.
    void writeAll(const std::vector<Entry>& entries);
    // Removes every key of the section; an absent section is no error.
    void deleteSection(std::string_view section);

    // Reads from here to the matching endReading() see one snapshot of the
    // store (see above). Pairs nest; the outermost one counts.
    void beginReading();
    void endReading() noexcept;

private:
    // What the store was doing when SQLite failed; the user is told that,
    // in these words, then why.
    enum class Step {
        Open,    // opening the file and looking at it
        SetUp,   // readying a file for use: its log, its table
        Read,    // reading settings
        Change,  // storing a change
    };

    SettingsSnapshot readAll();

    [[noreturn]] void fail(Step step, int rc) const;
    void exec(const char* sql, Step step);
    void bind(sqlite3_stmt* statement, int index, std::string_view text, Step step);
    void runToEnd(sqlite3_stmt* statement, Step step);
    void upsert(std::string_view section, std::string_view key, std::string_view value);
    void closeAll() noexcept;
    // The open's steps: refuse what is not a regular file in a writable
    // folder, refuse a damaged file, and look at the table without writing.
    void refuseUnusablePlace(const std::filesystem::path& folder) const;
    // Looks at a file already there on a connection of its own that leaves
    // it, its log and its index as found, and refuses one the program cannot
    // use. False when there is no store yet (no file, or no schema in it).
    bool lookAtFile();
    // The look's verdict on the connection just opened (rc its open's
    // result); on a refusal, `onRefusal` undoes what the look made.
    bool judgeLook(int rc, const std::function<void()>& onRefusal);
    std::optional<std::string> firstRow(const char* sql);
    void prepareStatements();
    // A file that is not a store the program can use: said plainly, the
    // file untouched.
    [[noreturn]] void refuseFile(const std::string& fault) const;

    std::filesystem::path file_;
    std::chrono::milliseconds busyWait_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteSection_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    std::mutex mutex_;
    int readingDepth_ = 0;
    std::optional<SettingsSnapshot> snapshot_;
};

}  // namespace platform
