#pragma once
// Character helpers shared by the DOS-flavoured layers: names on disk are
// UTF-8, but DOS compared them without regard to letter case.
#include <string>
#include <string_view>

namespace platform::dos {

// UTF-8 to code points; a byte that is not part of a valid sequence becomes
// U+FFFD so that odd names on disk still compare and list.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// Lower case for the letters of ASCII and Windows-1252, the letters DOS
// names were written in.
char32_t foldCase(char32_t c);
std::u32string foldCase(std::string_view utf8);

bool equalNoCase(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, on folded code points.
int compareNoCase(std::string_view a, std::string_view b);

inline bool isSeparator(char c) { return c == '\\' || c == '/'; }
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Text that shows nothing to the eye: empty, or only spaces of any kind
// (Unicode's white space, the no-break and ideographic spaces among them,
// and the zero-width ones), line breaks and tabs. Every test for a blank
// entry goes through it.
bool isBlankText(std::string_view utf8);

}  // namespace platform::dos
