#pragma once
// Small decoded copies of large pictures, kept across starts where the
// desktop's file managers keep theirs: $XDG_CACHE_HOME/thumbnails/large/
// <MD5 of the file's URI>.png, valid while the file's modification time and
// size are those written in it. A copy is trusted only where nobody else
// could have put it, and only as small as a copy is; anything wrong with
// one, or with its folders, just means decoding the file again.
#include <QImage>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What tells one state of a file from another, read from its status alone.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;  // ns
    std::int64_t changed = 0;   // ns
    bool operator==(const FileStamp&) const = default;
};

namespace kept {

// The largest side of a kept copy.
inline constexpr int kSide = 256;

// The copy kept for this version of the file; nullopt when there is none
// to trust: its folders are not the user's own or are writable by others,
// it is a link, not a regular file, not the user's, larger than a copy is
// by its header, cut short, or it was not written by this program for
// this file at this modification time and size.
std::optional<QImage> find(const std::string& file, const FileStamp& stamp);

// Keeps `image` (at most kSide a side) as the copy of this version of the
// file, through the atomic writer (mode 0600, in folders made 0700). Kept
// nowhere when the folders are not the user's own. Errors are passed over.
void keep(const std::string& file, const FileStamp& stamp, const QImage& image);

}  // namespace kept
}  // namespace platform
