#include "platform/settings_snapshot.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

char foldedChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Up to eight bytes of a name as one word, ASCII capitals made small in all
// eight at once.
std::uint64_t foldedWord(const char* bytes, std::size_t count) {
    std::uint64_t w = 0;
    if (count >= 8) {
        std::memcpy(&w, bytes, 8);
    } else {
        for (std::size_t i = 0; i < count; ++i) w |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const std::uint64_t low7 = w & (0x7f * kOnes);
    const std::uint64_t atLeastA = low7 + (0x80 - 'A') * kOnes;
    const std::uint64_t aboveZ = low7 + (0x7f - 'Z') * kOnes;
    const std::uint64_t capital = (atLeastA ^ aboveZ) & ~w & (0x80 * kOnes);
    return w | (capital >> 2);
}

// A name is taken by its length and its first and last eight bytes, folded:
// that tells the store's names apart (Command1 ... Command63, the keys of a
// slot) at a few steps each.
std::size_t hashOf(std::string_view section, std::string_view key) {
    std::uint64_t h = 0;
    const auto mix = [&h](std::uint64_t v) {
        h = (h ^ v) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    for (std::string_view name : {section, key}) {
        mix(name.size());
        mix(foldedWord(name.data(), name.size()));
        if (name.size() > 8) mix(foldedWord(name.data() + name.size() - 8, 8));
    }
    return static_cast<std::size_t>(h);
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a == b) return true;  // as the program wrote them, mostly
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && foldedChar(a[i]) != foldedChar(b[i])) return false;
    }
    return true;
}

}  // namespace

SettingsSnapshot::SettingsSnapshot() {
    // Room for a full store (some 550 rows) without growing.
    bytes_.reserve(32 * 1024);
    rows_.reserve(768);
    slots_.assign(2048, 0);
}

std::size_t SettingsSnapshot::slotOf(std::string_view s, std::string_view k, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::size_t row = slots_[i];
        if (row == 0) return i;
        const Row& r = rows_[row - 1];
        if (r.hash == hash && sameName(section(r), s) && sameName(key(r), k)) return i;
    }
}

void SettingsSnapshot::grow() {
    slots_.assign(slots_.size() * 2, 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t n = 0; n < rows_.size(); ++n) {
        std::size_t i = rows_[n].hash & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = n + 1;
    }
}

void SettingsSnapshot::add(std::string_view s, std::string_view k, std::string_view value) {
    // Kept at most half full, so that a probe ends soon.
    if (2 * (rows_.size() + 1) > slots_.size()) grow();
    const std::size_t hash = hashOf(s, k);
    const std::size_t slot = slotOf(s, k, hash);
    if (slots_[slot] != 0) return;
    rows_.push_back(Row{bytes_.size(), s.size(), k.size(), value.size(), hash});
    bytes_.append(s).append(k).append(value);
    slots_[slot] = rows_.size();
}

std::optional<std::string_view> SettingsSnapshot::find(std::string_view s, std::string_view k) const {
    const std::size_t row = slots_[slotOf(s, k, hashOf(s, k))];
    if (row == 0) return std::nullopt;
    const Row& r = rows_[row - 1];
    return std::string_view(bytes_.data() + r.at + r.sectionSize + r.keySize, r.valueSize);
}

}  // namespace platform
