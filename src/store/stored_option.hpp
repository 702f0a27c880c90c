#pragma once
// One stored option, given once: its section, its key and the text read
// when it is absent. Each option of the program is one such object
// (options.hpp); its users read and write through it and never spell the
// names again. Options with a meaning beyond their text wrap one of these
// with the conversion (options.hpp).
#include <string>
#include <string_view>

#include "store/settings_store.hpp"

namespace brindlemoor {

class StoredOption {
public:
    constexpr StoredOption(std::string_view section, std::string_view key, std::string_view absent = "")
        : section_(section), key_(key), absent_(absent) {}

    std::string_view section() const { return section_; }
    std::string_view key() const { return key_; }

    // The stored text, or the option's own text for an absent value.
    std::string read() const { return ReadSetting(section_, key_, absent_); }
    // The same with another text for an absent value, where the caller's
    // window supplies it.
    std::string read(std::string_view absent) const { return ReadSetting(section_, key_, absent); }
    void write(std::string_view value) const { WriteSetting(section_, key_, value); }
    // The same, gathered into a batch.
    void write(WriteBatch& batch, std::string_view value) const { batch.add(section_, key_, value); }
    void writeIfAbsent(WriteBatch& batch, std::string_view value) const { batch.addIfAbsent(section_, key_, value); }

private:
    std::string_view section_;
    std::string_view key_;
    std::string_view absent_;
};

}  // namespace brindlemoor
