#pragma once
// One stored option, given once: its section, its key and the text read
// when it is absent. Each option of the program is one such object
// (options.hpp); its users read and write through it and never spell the
// names again. An option whose text stands for a value (a flag, a colour, a
// point size, one of a few choices) is a TypedOption of its kind (below),
// which converts in one place; the text on disk stays as it always was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/conversions.hpp"
#include "store/settings_store.hpp"
#include "store/stored_values.hpp"

namespace brindlemoor {

// A name (or absent text) an option only looks at: a literal, a view, or a
// string that outlives the option. A temporary string is refused where the
// option is written, since the option would look at text already gone.
class OptionText {
public:
    constexpr OptionText(const char* text) : text_(text) {}
    constexpr OptionText(std::string_view text) : text_(text) {}
    OptionText(const std::string& text) : text_(text) {}
    OptionText(std::string&&) = delete;
    constexpr operator std::string_view() const { return text_; }

private:
    std::string_view text_;
};

class StoredOption {
public:
    constexpr StoredOption(OptionText section, OptionText key, OptionText absent = "")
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

// The kinds of value an option's text stands for, one for each way the
// store spells a value: each reads text (nullopt for text that does not
// convert) and writes the text that reads back. A key's kind is given where
// the key is declared, and every read and write goes through it.
namespace stored {
struct Flag {  // "1" on, "0" off; read as a number, on only when it is 1
    using Value = bool;
    static std::optional<bool> parse(std::string_view t) { return ToFlag(t); }
    static std::string text(bool v) { return v ? "1" : "0"; }
};
// A flag as a menu item's mark reads it: any Boolean text ("True", "2" and
// "0" as well as the flag's own), written as the flag is.
struct FlagMark {
    using Value = bool;
    static std::optional<bool> parse(std::string_view t) { return ToBoolean(t); }
    static std::string text(bool v) { return Flag::text(v); }
};
struct Boolean {  // "True" / "False", or a number
    using Value = bool;
    static std::optional<bool> parse(std::string_view t) { return ToBoolean(t); }
    static std::string text(bool v) { return BooleanText(v); }
};
struct Color {  // 0x00BBGGRR, or a system colour
    using Value = std::uint32_t;
    static std::optional<std::uint32_t> parse(std::string_view t) { return StoredColor(t); }
    static std::string text(std::uint32_t v) { return ColorText(static_cast<std::int32_t>(v)); }
};
// A font's size as the old runtime stored its single-precision sizes: 9.75
// stays "9.75", a size from a dialog's arithmetic loses the digits a single
// cannot hold.
struct PointSize {
    using Value = double;
    static std::optional<double> parse(std::string_view t) { return StoredPointSize(t); }
    static std::string text(double v) { return SinglePointSizeText(v); }
};
// One of the first `count` values of an enum, stored as its number; only
// the number's own text ("2", not "02") reads back.
template <class E, int count>
struct Choice {
    using Value = E;
    static std::optional<E> parse(std::string_view t) {
        for (int i = 0; i < count; ++i)
            if (t == std::to_string(i)) return static_cast<E>(i);
        return std::nullopt;
    }
    static std::string text(E v) { return std::to_string(static_cast<int>(v)); }
};
}  // namespace stored

template <class Kind>
class TypedOption {
public:
    using Value = typename Kind::Value;
    constexpr TypedOption(OptionText section, OptionText key, OptionText absent = "")
        : text_(section, key, absent) {}

    // The stored value, nullopt for text that does not convert (the caller
    // keeps what its window shows).
    std::optional<Value> read() const { return Kind::parse(text_.read()); }
    // The same with `absent` for an absent value.
    std::optional<Value> read(Value absent) const { return Kind::parse(text_.read(Kind::text(absent))); }
    void write(Value v) const { text_.write(Kind::text(v)); }
    void write(WriteBatch& batch, Value v) const { text_.write(batch, Kind::text(v)); }
    void writeIfAbsent(WriteBatch& batch, Value v) const { text_.writeIfAbsent(batch, Kind::text(v)); }
    // True when the store holds exactly the text `v` is written as: other
    // text that reads as `v` does not count.
    bool isStoredAs(Value v) const { return text_.read() == Kind::text(v); }

private:
    StoredOption text_;
};

}  // namespace brindlemoor
