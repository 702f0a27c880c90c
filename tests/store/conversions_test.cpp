// Stored text can come from anywhere (the store may be mended by hand), so each
// conversion is checked over text that converts and text that must not.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "store/conversions.hpp"
#include "store/stored_option.hpp"

namespace brindlemoor {
namespace {

// One case for a conversion: the stored text and what converting it must give, where std::nullopt
// means the text must be refused.
template <typename T>
struct Row {
    std::string text;
    std::optional<T> expected;
};

// Names only the text in a failure message; EXPECT_EQ already prints both optionals.
template <typename T>
std::string describe(const Row<T>& row) {
    return "text \"" + row.text + "\"";
}

// Spaces and tabs around the number, a sign, an exponent and a bare leading or trailing point are
// all taken. Hex forms, inf and nan, a comma for the point, an overflowing exponent such as 1e999,
// and a trailing newline are all refused.
TEST(Conversions, ToNumber) {
    const Row<double> rows[] = {
        {"1", 1.0},
        {"01", 1.0},
        {"1.0", 1.0},
        {" 1 ", 1.0},
        {"\t-2.5\t", -2.5},
        {"+3", 3.0},
        {"1e3", 1000.0},
        {"1E-2", 0.01},
        {".5", 0.5},
        {"5.", 5.0},
        {"2147483648", 2147483648.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1x", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"&H10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e999", std::nullopt},
        {"1,5", std::nullopt},
        {"True", std::nullopt},
        {"--1", std::nullopt},
        {"1\n", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(ToNumber(row.text), row.expected) << describe(row);
}

// A flag is true only for text whose number is exactly one, so "1e0" and "1.0" count. "2" and "-1"
// are false, and text that is no number, "True" included, gives nothing.
TEST(Conversions, FlagIsTheNumberOne) {
    const Row<bool> rows[] = {
        {"1", true},           {"01", true},           {"1.0", true},        {" 1 ", true},  {"1e0", true},
        {"0", false},          {"2", false},           {"-1", false},        {"0.5", false}, {"", std::nullopt},
        {"abc", std::nullopt}, {"True", std::nullopt}, {"1a", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(ToFlag(row.text), row.expected) << describe(row);
}

// The words True and False match in any letter case and may have spaces around them. Any other
// text must be a number: zero, "0.0" or "00" is false and any other number is true. "yes", "T" and
// "Truex" are refused.
TEST(Conversions, ToBoolean) {
    const Row<bool> rows[] = {
        {"True", true},        {"true", true},        {"TRUE", true},
        {" True ", true},      {"False", false},      {"false", false},
        {"FALSE", false},      {"1", true},           {"2", true},
        {"-1", true},          {"0.5", true},         {"0", false},
        {"0.0", false},        {"00", false},         {"", std::nullopt},
        {"abc", std::nullopt}, {"yes", std::nullopt}, {"Truex", std::nullopt},
        {"T", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(ToBoolean(row.text), row.expected) << describe(row);
}

// A color must be a whole decimal that fits in std::int32_t. One past either end is refused, as is
// "1.0", which ToNumber takes, along with exponents and both hex spellings.
TEST(Conversions, ToColor) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const Row<std::int32_t> rows[] = {
        {"16777215", 16777215},
        {"0", 0},
        {"-1", -1},
        {"01", 1},
        {"+5", 5},
        {" 255 ", 255},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1.0", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"&HFFFFFF", std::nullopt},
        {"0x10", std::nullopt},
        {"-", std::nullopt},
        {"12 34", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(ToColor(row.text), row.expected) << describe(row);
}

// 0x00FF8000 is 255 * 65536 + 128 * 256 = 16744448. Colors above 0x7FFFFFFF are not in these rows,
// so every text is written signed.
TEST(Conversions, ColorTextIsSignedDecimalAndReadsBack) {
    const struct {
        std::int32_t color;
        std::string text;
    } rows[] = {
        {0, "0"},
        {16777215, "16777215"},
        {0x00FF8000, "16744448"},
        {-1, "-1"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ColorText(row.color), row.text);
        // Every written color must convert back to itself, the two int32 extremes included.
        EXPECT_EQ(ToColor(ColorText(row.color)), row.color) << row.text;
    }
}

// Only a positive number is a size: 0 and -8 are refused, as are a unit suffix and a value that
// overflows.
TEST(Conversions, ToPointSize) {
    const Row<double> rows[] = {
        {"8", 8.0},
        {"9.75", 9.75},
        {" 12 ", 12.0},
        {"8.25", 8.25},
        {"0", std::nullopt},
        {"-8", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1e999", std::nullopt},
        {"8pt", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(ToPointSize(row.text), row.expected) << describe(row);
}

// The size is written as single precision, so 9.1000003 becomes "9.1" and not the digits of the
// double.
TEST(Conversions, PointSizeTextIsTheSizeInSinglePrecision) {
    const struct {
        double size;
        std::string text;
    } rows[] = {
        {8.0, "8"}, {9.75, "9.75"}, {8.25, "8.25"}, {10.5, "10.5"}, {72.0, "72"}, {0.1, "0.1"}, {9.1000003, "9.1"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SinglePointSizeText(row.size), row.text);
        // The written text must convert to exactly the double that std::stod gives for the
        // expected text.
        EXPECT_EQ(ToPointSize(SinglePointSizeText(row.size)), std::stod(row.text)) << row.text;
    }
    // Any size a font dialog may give reads back as the same single-precision size.
    for (double size = 1.0; size < 100.0; size += 0.37) {
        const auto back = ToPointSize(SinglePointSizeText(size));
        // ASSERT stops at the first size that gives nothing, before *back would be read from an
        // empty optional.
        ASSERT_TRUE(back) << SinglePointSizeText(size);
        EXPECT_EQ(static_cast<float>(*back), static_cast<float>(size)) << SinglePointSizeText(size);
    }
}

}  // namespace
// A choice stored as its number reads back only from the number's own
// text: anything else names no choice, and the caller does nothing.
TEST(Conversions, AChoiceReadsOnlyItsOwnNumbers) {
    // Only "0", "1" and "2" name a choice of three. "3" and "-1" are out of range, and "02", " 1"
    // and "1.0" are refused although ToNumber takes them.
    enum class Pick { None, One, Two };
    using Kind = stored::Choice<Pick, 3>;
    EXPECT_EQ(Kind::parse("0"), Pick::None);
    EXPECT_EQ(Kind::parse("2"), Pick::Two);
    for (const char* text : {"3", "-1", "02", " 1", "1.0", "", "One"})
        EXPECT_EQ(Kind::parse(text), std::nullopt) << text;
    // A choice is written as the bare number of its enumerator.
    EXPECT_EQ(Kind::text(Pick::One), "1");
}

// An option only looks at its names: one built from a temporary string
// would read and write under text already gone, so it is refused where it
// is written; literals, views and strings that outlive it are taken.
static_assert(!std::is_constructible_v<StoredOption, std::string, std::string_view>);
static_assert(!std::is_constructible_v<StoredOption, std::string_view, std::string>);
static_assert(!std::is_constructible_v<StoredOption, const char*, const char*, std::string>);
// TypedOption keeps the same rule: a temporary std::string in the first place is refused.
static_assert(!std::is_constructible_v<TypedOption<stored::Flag>, std::string, const char*>);
static_assert(std::is_constructible_v<StoredOption, const std::string&, std::string_view>);
// Lvalue strings, const or not, mixed with a literal, are taken in each place.
static_assert(std::is_constructible_v<TypedOption<stored::Flag>, std::string&, const char*, const std::string&>);

}  // namespace brindlemoor
