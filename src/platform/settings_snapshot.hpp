#pragma once
// The settings table's rows as one read found them, looked up by section and
// key the way the table's NOCASE collation matches names: ASCII letters
// without regard to case, every other byte as it is. A board build fills one
// and drops it at every build, so every byte of it is kept in one buffer and
// the index holds places in that buffer: a few allocations for 550 rows.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SettingsSnapshot {
public:
    SettingsSnapshot();

    // Adds a row. A name that matches one added before can only come from a
    // table mended by hand: the row added first stands.
    void add(std::string_view section, std::string_view key, std::string_view value);
    // The value stored under the name; valid until the next add().
    std::optional<std::string_view> find(std::string_view section, std::string_view key) const;

private:
    struct Row {
        std::size_t at;  // section, key and value follow one another here
        std::size_t sectionSize, keySize, valueSize;
        std::size_t hash;
    };
    std::string_view section(const Row& r) const { return {bytes_.data() + r.at, r.sectionSize}; }
    std::string_view key(const Row& r) const { return {bytes_.data() + r.at + r.sectionSize, r.keySize}; }
    // The slot that holds the name's row, or the empty one where it would go.
    std::size_t slotOf(std::string_view section, std::string_view key, std::size_t hash) const;
    void grow();

    std::string bytes_;
    std::vector<Row> rows_;
    std::vector<std::size_t> slots_;  // open addressing: a row's number + 1, or 0
};

}  // namespace platform
