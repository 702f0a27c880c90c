#include "store/directory_exists.hpp"

#include "platform/drives.hpp"

#include <cctype>
#include <exception>
#include <string>

namespace brindlemoor {

bool DirectoryExists(std::string_view path) {
    try {
        const std::string pattern = std::string(path) + "*.*";
        // The listing's folder is everything up to the last separator; the
        // rest is the name pattern.
        std::string folder, names;
        const auto cut = pattern.find_last_of("\\/");
        if (cut != std::string::npos) {
            folder = pattern.substr(0, cut + 1);
            names = pattern.substr(cut + 1);
        } else if (pattern.size() >= 2 && pattern[1] == ':') {
            folder = pattern.substr(0, 2);
            names = pattern.substr(2);
        } else {
            return false;  // no drive, no folder: nothing to list
        }
        const platform::Drives& drives = platform::Drives::current();
        if (!drives.list(folder, names, true).empty()) return true;
        // Windows lists "." and ".." in every folder but a drive's root, so an
        // empty folder still answers a pattern those names match.
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(folder[0])));
        const bool atRoot = drives.resolve(folder) == drives.root(letter);
        return !atRoot && (platform::wildcardMatch(names, ".") || platform::wildcardMatch(names, ".."));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace brindlemoor
