/*
 * Converts stored setting text into numbers, flags, booleans, colours and font sizes, and back,
 * the same way whatever the locale. Each reader trims spaces and tabs, checks the text's shape by
 * hand, and only then hands it to std::from_chars with any leading "+" removed. As a result
 * from_chars never sees "inf", "nan" or hex forms. ToFlag, ToBoolean and ToPointSize build on
 * ToNumber; ToColor keeps to whole numbers through its own shape check.
 */
#include "store/conversions.hpp"

#include <charconv>
#include <cmath>

namespace brindlemoor {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Number of digits at the start of `text`.
std::size_t countDigits(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n])) ++n;
    return n;
}

// std::from_chars takes "-" but not "+", and takes "inf", "nan" and hex forms
// that stored text must not have; so the shape is checked here first.
bool isDecimalNumber(std::string_view text, bool allowFractionAndExponent) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    std::size_t digits = countDigits(text);
    text.remove_prefix(digits);
    // Whole numbers need at least one digit and nothing after it: "12" and "-7" pass, "+" and
    // "1.0" fail.
    if (!allowFractionAndExponent) return digits > 0 && text.empty();
    // The fraction's digits count toward the total, so ".5" and "5." both pass, while "." alone
    // leaves zero digits and fails.
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        const std::size_t fraction = countDigits(text);
        text.remove_prefix(fraction);
        digits += fraction;
    }
    if (digits == 0) return false;
    // An exponent needs a digit of its own: "1e" and "1e+" fail, "1e+3" passes.
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
        const std::size_t exponent = countDigits(text);
        if (exponent == 0) return false;
        text.remove_prefix(exponent);
    }
    return text.empty();
}

std::string_view withoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used; any from_chars error, out of range included, gives nullopt.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<double> ToNumber(std::string_view text) {
    text = trimBlanks(text);
    if (!isDecimalNumber(text, true)) return std::nullopt;
    // Out of range ("1e999") does not convert rather than becoming infinity.
    return parseWhole<double>(withoutPlus(text));
}

std::optional<bool> ToFlag(std::string_view text) {
    const std::optional<double> number = ToNumber(text);
    if (!number) return std::nullopt;
    // Only exactly one is true: "1.0" and "01" are true, "2" and "0.5" are false.
    return *number == 1.0;
}

std::optional<bool> ToBoolean(std::string_view text) {
    const std::string_view word = trimBlanks(text);
    if (equalsIgnoringCase(word, "True")) return true;
    if (equalsIgnoringCase(word, "False")) return false;
    const std::optional<double> number = ToNumber(word);
    if (!number) return std::nullopt;
    // Any nonzero number is true, so "-1" and "0.1" read as true, while "0" and "-0" read as
    // false.
    return *number != 0.0;
}

std::optional<std::int32_t> ToColor(std::string_view text) {
    text = trimBlanks(text);
    if (!isDecimalNumber(text, false)) return std::nullopt;
    return parseWhole<std::int32_t>(withoutPlus(text));
}

std::string ColorText(std::int32_t color) {
    // Sixteen bytes hold any int32, whose longest text, "-2147483648", is eleven characters.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, color);
    return std::string(buffer, result.ptr);
}

std::optional<double> ToPointSize(std::string_view text) {
    const std::optional<double> size = ToNumber(text);
    // Zero, negatives and anything non-finite are refused: "0" and "-3" give nullopt.
    if (!size || !std::isfinite(*size) || *size <= 0.0) return std::nullopt;
    return size;
}

std::string SinglePointSizeText(double size) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(size), std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

std::string BooleanText(bool value) { return value ? "True" : "False"; }

}  // namespace brindlemoor
