#pragma once
// What a picture file's own layout promises, checked against its bytes
// before anything decodes them: the decoders call a bitmap, a JPEG or a GIF
// cut short a picture, with only a warning. Pure functions over bytes: no
// file, no decoder, no state.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

using PictureBytes = std::basic_string_view<unsigned char>;

// Whether the walk must see every byte of the file (a JPEG, a GIF, a
// run-length bitmap), or only its start and its size (any other bitmap, and
// the formats whose decoders refuse a cut file themselves). `start` is at
// least the file's first 64 bytes, or the whole file when it is shorter.
bool structureNeedsEveryByte(PictureBytes start);

// Whether a file of `fileSize` bytes, of which `bytes` are the first (all of
// them when structureNeedsEveryByte says so), holds everything its layout
// promises: a bitmap every row (or its run-length data up to its end), a
// JPEG its end mark, a GIF each block up to its trailer. Every size it
// computes is checked: a header whose sizes overflow holds nothing. True for
// formats it does not know.
bool holdsItsWhole(PictureBytes bytes, std::uint64_t fileSize);

}  // namespace platform
