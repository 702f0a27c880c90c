#pragma once
// The system's settings store: text values under the application Brindlemoor,
// addressed by section and key. Names match without regard to case ("/" in a
// key is part of its name); values come back exactly as written, the empty
// text included. There is no cache: every read goes to the store, and every
// write is on disk before it returns.
//
// All of these throw platform::StoreError when the store cannot be opened,
// read or written; a failure never reads as an absent key.
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_backend.hpp"

namespace brindlemoor {

// The stored text, or `defaultValue` when the key or its section is absent.
std::string ReadSetting(std::string_view section, std::string_view key,
                        std::string_view defaultValue = "");

// Creates the section and key as needed and stores the text, replacing any
// value stored before.
void WriteSetting(std::string_view section, std::string_view key, std::string_view value);

// Removes the section with all its keys.
void DeleteSection(std::string_view section);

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
