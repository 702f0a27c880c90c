#pragma once
// What a picture file's own layout promises, checked against its bytes
// before anything decodes them: the decoders call a bitmap, a JPEG or a GIF
// cut short a picture, with only a warning. Pure functions over bytes: no
// file, no decoder, no state.
#include <cstddef>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

using PictureBytes = std::basic_string_view<unsigned char>;

// Whether the walk must see every byte of the file (a JPEG, a GIF, a
// run-length bitmap, an icon file, whose images may lie anywhere in it, and
// a portable bitmap whose header runs past `start`: its comments may be of
// any length), or only its start and its size (any other bitmap, and the
// formats whose decoders refuse a cut file themselves). `start` is at least
// the file's first 64 bytes, or the whole file when it is shorter.
bool structureNeedsEveryByte(PictureBytes start);

// Whether a file of `fileSize` bytes, of which `bytes` are the first (all of
// them when structureNeedsEveryByte says so), holds everything its layout
// promises: a bitmap every row (or its run-length data up to its end), a
// JPEG its end mark, a GIF each block up to its trailer, a portable bitmap
// its whole header (and, stored raw, every row). Every size it
// computes is checked: a header whose sizes overflow holds nothing. True for
// formats it does not know.
bool holdsItsWhole(PictureBytes bytes, std::uint64_t fileSize);

// An icon or cursor file: its directory first.
bool isIconFile(PictureBytes start);

// The header of a portable bitmap (P1, P4), grey map (P2, P5) or pixmap
// (P3, P6): its kind's digit, its size, its largest value (1 for a bitmap)
// and where its pixels start; nullopt when it is not one, or its header
// does not end within `bytes` (or is malformed).
struct PortableHeader {
    char kind = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t largest = 1;
    std::size_t pixelsAt = 0;
};
bool isPortable(PictureBytes start);
std::optional<PortableHeader> portableHeader(PictureBytes bytes);

// The masks of the colour channels (red, green, blue, alpha; 0 for none) of
// the bitmap whose start is `b`, when its pixels are of 16 or 32 bits and
// some channel is narrower than 8 bits, which the decoder widens by a shift
// alone (a 5-bit white becomes 248); nullopt for any other picture.
std::optional<std::array<std::uint32_t, 4>> narrowBitmapChannels(PictureBytes b);

}  // namespace platform
