/*
 * Turns errno values into lower-case clauses, and clauses into standalone sentences for when a
 * reason is shown by itself.
 */
#include "platform/plain_reason.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace platform {

std::string plainReason(int errnoValue) {
    switch (errnoValue) {
    case ENOENT: return "it was not found";
    case ENOTDIR: return "a part of its path is not a folder";
    case EISDIR: return "it is a folder, not a file";
    case EEXIST: return "a file or folder of that name is already there";
    case EACCES:
    case EPERM: return "permission to use it was refused";
    case EROFS: return "the disk is read-only";
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the space allowed to you on the disk is used up";
    case EFBIG: return "the file would grow beyond the largest size allowed";
    case ENAMETOOLONG: return "its name is too long";
    case ELOOP: return "its path goes round in a loop of links";
    case EIO: return "the disk could not be read or written";
    case EBUSY:
    case ETXTBSY: return "it is in use";
    case EMFILE:
    case ENFILE: return "too many files are open";
    case ENXIO:
    case ENODEV: return "the device is not there";
    default: break;
    }
    // Any other code falls back to the system's own message, its first letter lowered so it still
    // reads mid-clause.
    std::string said = std::strerror(errnoValue);
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    if (!said.empty()) said[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(said[0])));
    return "the system refused it (" + said + ")";
}

std::string asSentence(const std::string& clause) {
    // Empty input returns as is: out[0] and back() need a character.
    if (clause.empty()) return clause;
    std::string out = clause;
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    // No second stop is added: "the disk is full" becomes "The disk is full.".
    if (out.back() != '.') out += '.';
    return out;
}

}  // namespace platform
