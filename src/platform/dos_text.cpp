/*
 * Converts names between UTF-8 and code points, lowers the case of ASCII and Windows-1252 letters,
 * and compares names with case ignored. compareNoCase and equalNoCase decode both names through
 * foldCase, which folds each decoded code point, so bytes that are not valid UTF-8 still compare
 * as U+FFFD. isBlankText decodes the same way and tests each code point against a fixed set of
 * spaces. Nothing is shared between calls.
 */
#include "platform/dos_text.hpp"

#include <algorithm>
#include <iterator>

namespace platform::dos {

namespace {

bool isSpace(char32_t c) {
    static constexpr char32_t kSpaces[] = {
        0x0009, 0x000A, 0x000B, 0x000C, 0x000D,  // tab, line breaks
        0x0020, 0x0085, 0x00A0, 0x1680,
        0x180E,                                  // Mongolian vowel separator
        0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF,  // zero-width
        0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
    };
    // The run U+2000..U+200A is tested as a range, so the table only lists the scattered values.
    if (c >= 0x2000 && c <= 0x200A) return true;  // en quad .. hair space
    return std::find(std::begin(kSpaces), std::end(kSpaces), c) != std::end(kSpaces);
}

}  // namespace

// Empty text returns true because the loop never runs. A malformed byte decodes to U+FFFD, which
// is not a space, so it makes the text non-blank.
bool isBlankText(std::string_view utf8) {
    for (char32_t c : decodeUtf8(utf8)) {
        if (!isSpace(c)) return false;
    }
    return true;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so the output never needs more than text.size()
    // entries.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // All continuation bytes must lie inside the text. For a lone "\xC3" at the end, i + 1 < 1
        // is false and it becomes U+FFFD.
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        if (ok && ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) ||
                   cp > 0x10FFFF))
            ok = false;
        // Only the lead byte is consumed, so the bytes after it are read again as new starts. For
        // E2 82 41, the 41 breaks the sequence, 82 then yields its own U+FFFD, and the result is
        // FFFD FFFD 'A'.
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The byte count is chosen by value alone. For example, U+00E9 gives 0xC0|(0xE9>>6)=0xC3, then
// 0x80|0x29=0xA9.
std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

char32_t foldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    // This shifts a letter by 0x20, for example É 0xC9 becomes é 0xE9. ß 0xDF is outside the
    // range, so it is returned unchanged.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À..Þ but not ×
    switch (c) {
    case 0x0152: return 0x0153;  // Œ
    case 0x0160: return 0x0161;  // Š
    case 0x017D: return 0x017E;  // Ž
    // Ÿ folds to 0xFF rather than by 0x20, because its lower case lies in Latin-1.
    case 0x0178: return 0x00FF;  // Ÿ
    default: return c;
    }
}

std::u32string foldCase(std::string_view utf8) {
    std::u32string s = decodeUtf8(utf8);
    for (auto& c : s) c = foldCase(c);
    return s;
}

bool equalNoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

int compareNoCase(std::string_view a, std::string_view b) {
    const std::u32string fa = foldCase(a);
    const std::u32string fb = foldCase(b);
    // The order is by folded code point, not by raw bytes, and the result is clamped to -1, 0 or
    // 1.
    return fa.compare(fb) < 0 ? -1 : (fa == fb ? 0 : 1);
}

}  // namespace platform::dos
