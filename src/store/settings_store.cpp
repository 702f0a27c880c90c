/*
 * Forwards every call to the current settings backend; WriteBatch keeps its own copies of each
 * entry until commit.
 */
#include "store/settings_store.hpp"

namespace brindlemoor {

using platform::SettingsBackend;

std::string ReadSetting(std::string_view section, std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> value = SettingsBackend::current().read(section, key);
    // The default is copied only when the backend returns nothing.
    return value ? std::move(*value) : std::string(defaultValue);
}

void WriteSetting(std::string_view section, std::string_view key, std::string_view value) {
    SettingsBackend::current().write(section, key, value);
}

void DeleteSection(std::string_view section) { SettingsBackend::current().deleteSection(section); }

ReadScope::ReadScope() : store_(SettingsBackend::current()) { store_.beginReading(); }
ReadScope::~ReadScope() { store_.endReading(); }

void WriteBatch::add(std::string_view section, std::string_view key, std::string_view value) {
    entries_.push_back({std::string(section), std::string(key), std::string(value)});
}

void WriteBatch::addIfAbsent(std::string_view section, std::string_view key, std::string_view value) {
    // Asks the store, not the batch: a key only gathered earlier in this batch still counts as
    // absent.
    if (!SettingsBackend::current().read(section, key)) add(section, key, value);
}

void WriteBatch::commit() {
    SettingsBackend::current().writeAll(entries_);
    // Reached only when writeAll returns, so a throw keeps the entries gathered.
    entries_.clear();
}

}  // namespace brindlemoor
