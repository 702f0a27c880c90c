// DOS wildcard patterns, declared in drives.hpp.
#include "platform/dos_text.hpp"
#include "platform/drives.hpp"

namespace platform {
namespace {

// "*" any run of characters, "?" exactly one; both sides already folded.
bool globMatch(std::u32string_view p, std::u32string_view n) {
    std::size_t pi = 0, ni = 0;
    std::size_t starP = std::u32string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == U'?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == U'*') {
            starP = pi++;
            starN = ni;
        } else if (starP != std::u32string_view::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*') ++pi;
    return pi == p.size();
}

bool matchOne(std::u32string_view p, std::u32string_view n) {
    if (globMatch(p, n)) return true;
    const bool nameHasDot = n.find(U'.') != std::u32string_view::npos;
    if (nameHasDot) return false;
    // A trailing ".*" also takes names without an extension ("*.*" lists
    // every file, "readme.*" finds "readme"); a trailing "." asks for names
    // without one ("*." lists "readme" but not "readme.txt").
    if (p.size() >= 2 && p.substr(p.size() - 2) == U".*") return globMatch(p.substr(0, p.size() - 2), n);
    if (!p.empty() && p.back() == U'.') return globMatch(p.substr(0, p.size() - 1), n);
    return false;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && dos::isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && dos::isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    const std::u32string folded = dos::foldCase(name);
    std::size_t i = 0;
    while (i <= pattern.size()) {
        std::size_t j = pattern.find(';', i);
        if (j == std::string_view::npos) j = pattern.size();
        const std::string_view alternative = trimBlanks(pattern.substr(i, j - i));
        if (!alternative.empty() && matchOne(dos::foldCase(alternative), folded)) return true;
        i = j + 1;
    }
    return false;
}

}  // namespace platform
