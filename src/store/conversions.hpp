#pragma once
// Turning stored text into the values the system works with, and back.
//
// The system writes every value in a form its readers convert, but the store
// can be mended by hand, so a reader must expect anything: each conversion
// returns nullopt for text that does not convert, and never throws. Numbers
// are read and written the same way whatever the locale (always "." before
// a fraction).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brindlemoor {

// A decimal number: optional sign, digits with an optional fraction, an
// optional exponent, blanks (spaces, tabs) around it allowed. "01", "1.0",
// " 1 ", "-2.5e3", ".5" convert; "", "abc", "1x", "0x10", "inf" do not.
std::optional<double> ToNumber(std::string_view text);

// A flag as a confirmation window reads it: the text as a number, equal to 1
// or not. nullopt when the text is not a number.
std::optional<bool> ToFlag(std::string_view text);

// "True" and "False" in any case, or a number: anything but 0 is true.
std::optional<bool> ToBoolean(std::string_view text);
// "True" or "False".
std::string BooleanText(bool value);

// A colour 0x00BBGGRR stored as the decimal text of a 32-bit signed integer.
// Whole numbers only: no fraction, no exponent, nothing outside the range.
std::optional<std::int32_t> ToColor(std::string_view text);
std::string ColorText(std::int32_t color);

// A font's point size: a positive finite number.
std::optional<double> ToPointSize(std::string_view text);
// The size as a single-precision number, to seven digits, as the old
// runtime stored its font sizes: "9.75" stays "9.75", 9.1000003 becomes "9.1".
std::string SinglePointSizeText(double size);

}  // namespace brindlemoor
