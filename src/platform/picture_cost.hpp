#pragma once
// What decoding a picture holds at its peak, told from its header before
// anything is decoded. The figures follow what Qt's decoders do: a
// progressive JPEG keeps every coefficient of the whole picture whatever the
// scale, a GIF is drawn on its whole logical screen, a PNG that is not 8-bit
// colour without interlacing is decoded whole and converted before it is
// shrunk, and an icon file's images are each decoded whole, by what each
// image's own header says, whatever its directory says. Pure functions over
// bytes: no file, no decoder, no state.
#include <cstdint>
#include <optional>

#include "platform/picture_structure.hpp"

namespace platform {

struct PictureExtent {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The image a decoder makes before any shrink, when the header is one this
// knows and lies within `start`: a GIF's logical screen, whatever its first
// frame's size (or that frame's extent, for a GIF without a screen), an
// icon file's largest image, any other picture's own size. An icon file's
// images may lie anywhere in it: `start` is then the whole file, and an
// image past its end is one the decoder cannot read either.
std::optional<PictureExtent> decodedExtent(PictureBytes start);

// The bytes a decode of the picture holds at its peak, the file's own bytes
// apart, when each image larger than `box` is shrunk to fit it, its
// proportions kept (0 x 0: decoded whole, not shrunk); nullopt when the
// header is not one this knows or not within `start`. Saturates instead of
// overflowing: a crafted header costs more than any budget.
std::optional<std::uint64_t> decodePeakBytes(PictureBytes start, PictureExtent box);

}  // namespace platform
