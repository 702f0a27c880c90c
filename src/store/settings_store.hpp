#pragma once
// The system's settings store: text values under the application Brindlemoor,
// addressed by section and key. Names match without regard to case ("/" in a
// key is part of its name); values come back exactly as written, the empty
// text included. Every read goes to the store (inside a ReadScope, to the
// store as one read transaction found it), and every write is on disk before
// it returns.
//
// All of these throw platform::StoreError when the store cannot be opened,
// read or written; a failure never reads as an absent key.
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_backend.hpp"

namespace brindlemoor {

// The stored text, or `defaultValue` when the key or its section is absent.
std::string ReadSetting(std::string_view section, std::string_view key, std::string_view defaultValue = "");

// Creates the section and key as needed and stores the text, replacing any
// value stored before.
void WriteSetting(std::string_view section, std::string_view key, std::string_view value);

// Removes the section with all its keys.
void DeleteSection(std::string_view section);

// While one lives, reads see one consistent store, taken by one query at the
// first read: the hundreds of reads of a board build cost one. Writes made
// meanwhile are seen by the reads after them. Scopes nest; once the
// outermost has ended nothing of it is kept, and the next read sees what
// other programs wrote. The current store must stay open while one lives.
class ReadScope {
public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    platform::SettingsBackend& store_;
};

// Writes gathered with add() and stored together by commit(), in one
// transaction: a crash or a kill in the middle leaves all of them or none.
// Later writes to the same key win, as with WriteSetting one after another.
class WriteBatch {
public:
    void add(std::string_view section, std::string_view key, std::string_view value);
    // Gathers the write only when the store holds no value at that key now
    // (the empty text is a value).
    void addIfAbsent(std::string_view section, std::string_view key, std::string_view value);
    // Stores every gathered write, then starts empty again. Throws
    // platform::StoreError, in which case nothing of the batch is stored and
    // the writes stay gathered.
    void commit();

    std::size_t size() const { return entries_.size(); }

private:
    std::vector<platform::SettingsBackend::Entry> entries_;
};

}  // namespace brindlemoor
