/*
 * Reads and rewrites single key=value entries of an INI text held whole in memory. splitLines cuts
 * the text into Line spans, classify gives each span a Meaning, and find walks those meanings to
 * locate the first matching section and key as offsets into the same string. writeProfileString
 * makes one edit at those offsets and hands the whole result to AtomicFile, while
 * readProfileString only reads. Line offsets and Meaning views point into the text, so they are
 * valid only until it changes.
 */
#include "platform/profile_string.hpp"

#include "platform/atomic_file.hpp"
#include "platform/dos_text.hpp"
#include "platform/file_read.hpp"
#include "platform/files.hpp"

#include <vector>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Blanks are whatever dos::isBlank accepts; an all-blank view becomes empty.
std::string_view trim(std::string_view s) {
    while (!s.empty() && dos::isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && dos::isBlank(s.back())) s.remove_suffix(1);
    return s;
}

struct Line {
    std::size_t begin = 0;
    std::size_t contentEnd = 0;  // before the line's CR LF or LF
    std::size_t end = 0;         // after it
};

// A last line without a newline still gets a span ending at the text's end, and an empty text
// gives no lines at all; for "a\r\nb" the spans are {0,1,3} and {3,4,4}.
std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t nl = text.find('\n', i);
        Line line;
        line.begin = i;
        if (nl == std::string::npos) {
            line.contentEnd = line.end = text.size();
        } else {
            line.end = nl + 1;
            // The nl > i test keeps an empty "\n" line from looking at the character before its
            // own start.
            line.contentEnd = (nl > i && text[nl - 1] == '\r') ? nl - 1 : nl;
        }
        lines.push_back(line);
        i = line.end;
    }
    return lines;
}

// What a line means to the INI reader.
struct Meaning {
    enum Kind { Other, Header, Key } kind = Other;
    std::string_view name;        // section or key name, trimmed
    std::size_t valueBegin = 0;   // for keys: offset in the text of the value
};

Meaning classify(const std::string& text, const Line& line, bool first) {
    std::string_view content(text.data() + line.begin, line.contentEnd - line.begin);
    std::size_t offset = line.begin;
    // Only the first line can carry the mark; offset moves past it so valueBegin stays an offset
    // into the whole text.
    if (first && content.substr(0, 3) == "\xEF\xBB\xBF") {  // a UTF-8 byte-order mark
        content.remove_prefix(3);
        offset += 3;
    }
    const std::string_view t = trim(content);
    Meaning m;
    // Blank lines and lines whose first non-blank is ';' are Other, so they neither end nor name a
    // section.
    if (t.empty() || t.front() == ';') return m;
    if (t.front() == '[') {
        const std::size_t close = t.find(']');
        m.kind = Meaning::Header;
        // A header without ']' takes the rest of the line as its name; "[ Boot ]" gives "Boot".
        m.name = trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return m;
    }
    // The '=' is found in the untrimmed content so v is an offset within it; blanks after '=' are
    // skipped, so for "shell = x" valueBegin points at "x".
    const std::size_t eq = content.find('=');
    if (eq == std::string_view::npos) return m;
    m.kind = Meaning::Key;
    m.name = trim(content.substr(0, eq));
    std::size_t v = eq + 1;
    while (v < content.size() && dos::isBlank(content[v])) ++v;
    m.valueBegin = offset + v;
    return m;
}

// Indexes into the lines and offsets into the text passed to find; keyLine and valueBegin mean
// something only when key is true.
struct Found {
    bool section = false;
    std::size_t lastLine = 0;   // last non-blank line of the section (its header at least)
    bool key = false;
    std::size_t keyLine = 0;
    std::size_t valueBegin = 0;
};

// The first section of that name and the first key of that name in it.
Found find(const std::string& text, const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Found f;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Meaning m = classify(text, lines[i], i == 0);
        if (m.kind == Meaning::Header) {
            // The section ends at the next header, so a later section of the same name is never
            // searched.
            if (inSection) break;
            if (dos::equalNoCase(m.name, section)) {
                inSection = f.section = true;
                f.lastLine = i;
            }
            continue;
        }
        if (!inSection) continue;
        const std::string_view content(text.data() + lines[i].begin, lines[i].contentEnd - lines[i].begin);
        // Any non-blank line moves lastLine, comments included, so a new key lands after a
        // section's last comment but before its trailing blank lines.
        if (!trim(content).empty()) f.lastLine = i;
        // Only the first matching key counts; later duplicates stay untouched.
        if (m.kind == Meaning::Key && !f.key && dos::equalNoCase(m.name, key)) {
            f.key = true;
            f.keyLine = i;
            f.valueBegin = m.valueBegin;
        }
    }
    return f;
}

bool hasLineBreak(std::string_view s) {
    // The explicit length keeps the NUL in the set; a plain literal would end at it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

void writeProfileString(const fs::path& file, std::string_view sectionIn, std::string_view keyIn,
                        std::string_view value) {
    const std::string name = file.string();
    const std::string_view section = trim(sectionIn);
    const std::string_view key = trim(keyIn);
    // The checks run on trimmed names, so a section of only blanks counts as empty.
    if (section.empty() || key.empty()) throw FileError(name, "Empty section or key name");
    if (hasLineBreak(sectionIn) || hasLineBreak(keyIn) || hasLineBreak(value))
        throw FileError(name, "A line break cannot be written into a profile line");
    if (section.find(']') != std::string_view::npos) throw FileError(name, "\"]\" in a section name");
    // key is not empty here, so front() is defined; a leading '[' would read back as a header and
    // a leading ';' as a comment.
    if (key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';')
        throw FileError(name, "Key name would not read back as a key");

    std::error_code ec;
    const bool exists = fs::exists(file, ec);
    // A missing file starts as empty text, which takes the new-section branch below.
    std::string text = exists ? readWholeFile(file, name) : std::string();

    const std::size_t firstNewline = text.find('\n');
    // No newline at all gives CR LF; otherwise the first line's ending decides, so "a\nb\r\n"
    // gives LF.
    const std::string eol =
        (firstNewline == std::string::npos || (firstNewline > 0 && text[firstNewline - 1] == '\r')) ? "\r\n" : "\n";
    const std::vector<Line> lines = splitLines(text);
    const Found f = find(text, lines, section, key);
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    // Exactly one edit is made, so the offsets from find are still valid when it is applied.
    if (f.key) {
        const Line& line = lines[f.keyLine];
        // Only the text from valueBegin to the line's end is replaced, so "shell = old\r\n" set to
        // "new" becomes "shell = new\r\n", keeping the blanks and the ending.
        text.replace(f.valueBegin, line.contentEnd - f.valueBegin, value);
    } else if (f.section) {
        const Line& after = lines[f.lastLine];
        const bool terminated = after.end != after.contentEnd;
        // When lastLine is the file's unterminated last line, an eol goes first so the key starts
        // a line of its own.
        text.insert(after.end, (terminated ? "" : eol) + keyLine + eol);
    } else {
        if (!text.empty() && text.back() != '\n') text += eol;
        text += "[" + std::string(section) + "]" + eol + keyLine + eol;
    }

    AtomicFile out(file, name);
    out.write(text);
    out.commit();
}

std::optional<std::string> readProfileString(const fs::path& file, std::string_view section, std::string_view key) {
    std::string text;
    try {
        // A file that cannot be read is answered like a missing key.
        text = readWholeFile(file, file.string());
    } catch (const FileError&) {
        return std::nullopt;
    }
    const std::vector<Line> lines = splitLines(text);
    const Found f = find(text, lines, trim(section), trim(key));
    if (!f.key) return std::nullopt;
    std::string_view v(text.data() + f.valueBegin, lines[f.keyLine].contentEnd - f.valueBegin);
    v = trim(v);
    // The size check keeps a lone '"' from counting as both quotes; only one pair is removed, so
    // "\"a\"" gives a.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
}

fs::path profileFilePath(const Drives& drives, std::string_view fileName) {
    // Any backslash, slash or colon makes it a path: "System.ini" becomes "c:\windows\System.ini",
    // while "d:win.ini" is kept as given.
    const bool bare = fileName.find_first_of("\\/:") == std::string_view::npos;
    const std::string dosPath = bare ? "c:\\windows\\" + std::string(fileName) : std::string(fileName);
    return hostPath(drives, dosPath);
}

}  // namespace platform
