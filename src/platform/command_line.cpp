#include "platform/command_line.hpp"

#include "platform/dos_text.hpp"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

bool hasDriveLetter(std::string_view s) {
    return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

bool hasFolder(std::string_view s) { return s.find_first_of("\\/") != std::string_view::npos || hasDriveLetter(s); }

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A host path (absolute, or relative to the current directory), matched
// without regard to case through whichever drive covers it.
std::optional<fs::path> findHostPath(const Drives& drives, std::string_view token) {
    std::string slashed(token);
    for (char& c : slashed)
        if (c == '\\') c = '/';
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(slashed), ec);
    if (ec) return std::nullopt;
    if (isRegularFile(absolute)) return absolute.lexically_normal();
    const std::string dos = drives.toDos(absolute);
    if (dos.empty()) return std::nullopt;
    try {
        fs::path resolved = drives.resolve(dos);
        if (isRegularFile(resolved)) return resolved;
    } catch (const std::exception&) {}
    return std::nullopt;
}

std::optional<fs::path> findExact(const Drives& drives, std::string_view token) {
    if (token.empty()) return std::nullopt;
    if (hasDriveLetter(token)) {
        try {
            fs::path p = drives.resolve(token);
            if (isRegularFile(p)) return p;
        } catch (const std::exception&) {}
        return std::nullopt;
    }
    if (!hasFolder(token)) return searchPath(token);
    return findHostPath(drives, token);
}

std::string_view lastName(std::string_view token) {
    const auto cut = token.find_last_of("\\/:");
    return cut == std::string_view::npos ? token : token.substr(cut + 1);
}

}  // namespace

std::optional<fs::path> searchPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    const std::string_view dirs(path);
    std::string candidate;
    std::size_t i = 0;
    while (i <= dirs.size()) {
        std::size_t j = dirs.find(':', i);
        if (j == std::string_view::npos) j = dirs.size();
        const std::string_view dir = dirs.substr(i, j - i);
        // An empty entry would mean the current directory; never search it
        // implicitly, a program planted there must not shadow a real one.
        if (!dir.empty()) {
            // Joined as text and looked at with one stat: a game's click
            // searches here before it starts, and a path object made for
            // each folder cost more than the stat itself.
            candidate.assign(dir);
            if (candidate.back() != '/') candidate += '/';
            candidate += name;
            struct stat st{};
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
                return fs::path(candidate);
        }
        i = j + 1;
    }
    return std::nullopt;
}

CommandLine splitCommandLine(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && dos::isBlank(line[i])) ++i;
    CommandLine out;
    std::size_t end;
    if (i < line.size() && line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        const std::size_t stop = close == std::string_view::npos ? line.size() : close;
        out.program = std::string(line.substr(i + 1, stop - i - 1));
        end = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        end = i;
        while (end < line.size() && !dos::isBlank(line[end])) ++end;
        out.program = std::string(line.substr(i, end - i));
    }
    while (end < line.size() && dos::isBlank(line[end])) ++end;
    out.arguments = std::string(line.substr(end));
    return out;
}

std::vector<std::string> splitArguments(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    for (;;) {
        while (i < s.size() && dos::isBlank(s[i])) ++i;
        if (i >= s.size()) break;
        std::string arg;
        bool quoted = false;
        while (i < s.size() && (quoted || !dos::isBlank(s[i]))) {
            if (s[i] == '\\') {
                std::size_t n = 0;
                while (i < s.size() && s[i] == '\\') {
                    ++n;
                    ++i;
                }
                if (i < s.size() && s[i] == '"') {
                    arg.append(n / 2, '\\');
                    if (n % 2 == 1) {
                        arg.push_back('"');
                        ++i;
                    }
                    // An even run leaves the quote to the branch below.
                } else {
                    arg.append(n, '\\');
                }
            } else if (s[i] == '"') {
                if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
                    arg.push_back('"');
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg.push_back(s[i]);
                ++i;
            }
        }
        out.push_back(std::move(arg));
    }
    return out;
}

std::optional<fs::path> findProgram(const Drives& drives, std::string_view token) {
    if (auto found = findExact(drives, token)) return found;
    if (lastName(token).find('.') == std::string_view::npos && !token.empty() && !dos::isSeparator(token.back()))
        return findExact(drives, std::string(token) + ".exe");
    return std::nullopt;
}

std::optional<ResolvedCommand> resolveCommandLine(const Drives& drives, std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && dos::isBlank(line[start])) ++start;
    if (start >= line.size()) return std::nullopt;

    auto finish = [](fs::path program, std::string_view rest) {
        ResolvedCommand cmd;
        cmd.argv.push_back(program.string());
        for (auto& a : splitArguments(rest)) cmd.argv.push_back(std::move(a));
        cmd.program = std::move(program);
        return cmd;
    };

    if (line[start] == '"') {
        const CommandLine parts = splitCommandLine(line);
        auto program = findProgram(drives, parts.program);
        if (!program) return std::nullopt;
        return finish(std::move(*program), parts.arguments);
    }

    // Unquoted: try the text up to each blank in turn, then the whole line,
    // so "c:\program files\x\y.exe -a" finds "c:\program files\x\y.exe"
    // when no "c:\program" exists. No file has a name longer than NAME_MAX
    // or a path longer than PATH_MAX, and every longer candidate holds such a
    // name too, so the tries stop there: a long line costs its length, not
    // its length squared.
    std::size_t end = start;
    for (;;) {
        while (end < line.size() && !dos::isBlank(line[end])) ++end;
        const std::string_view candidate = line.substr(start, end - start);
        if (candidate.size() > PATH_MAX || lastName(candidate).size() > NAME_MAX) return std::nullopt;
        if (auto program = findProgram(drives, candidate)) return finish(std::move(*program), line.substr(end));
        if (end >= line.size()) return std::nullopt;
        while (end < line.size() && dos::isBlank(line[end])) ++end;
        if (end >= line.size()) return std::nullopt;
    }
}

}  // namespace platform
