#include "platform/picture_structure.hpp"

namespace platform {

namespace {

std::uint32_t little(const unsigned char* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

bool isBitmap(PictureBytes b) { return b.size() >= 2 && b[0] == 'B' && b[1] == 'M'; }
bool isJpeg(PictureBytes b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }
bool isGif(PictureBytes b) {
    const PictureBytes gif87(reinterpret_cast<const unsigned char*>("GIF87a"), 6);
    const PictureBytes gif89(reinterpret_cast<const unsigned char*>("GIF89a"), 6);
    return b.starts_with(gif87) || b.starts_with(gif89);
}

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// The fields of a bitmap's header that say how much it holds.
struct BitmapHeader {
    std::uint32_t pixelsAt = 0;
    std::int64_t width = 0;
    std::uint64_t rows = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = kRgb;
    bool known = false;  // a header this walk reads
};

BitmapHeader bitmapHeader(PictureBytes b) {
    BitmapHeader h;
    if (b.size() < 34) return h;
    h.pixelsAt = little(&b[10], 4);
    const std::uint32_t headerSize = little(&b[14], 4);
    std::int64_t height = 0;
    if (headerSize == 12) {  // the old OS/2 header: 16-bit sizes, never compressed
        h.width = little(&b[18], 2);
        height = little(&b[20], 2);
        h.bits = little(&b[24], 2);
    } else if (headerSize >= 40) {
        h.width = static_cast<std::int32_t>(little(&b[18], 4));
        height = static_cast<std::int32_t>(little(&b[22], 4));
        h.bits = little(&b[28], 2);
        h.compression = little(&b[30], 4);
    } else {
        return h;
    }
    // From 32 bits: its magnitude always fits 64.
    h.rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    h.known = true;
    return h;
}

// A run-length bitmap must reach its end mark, or fill its rows, within the
// file.
bool runLengthRowsEnd(PictureBytes b, std::size_t at, std::uint64_t rows, bool fourBits) {
    std::uint64_t row = 0;
    while (at + 1 < b.size()) {
        const unsigned count = b[at], value = b[at + 1];
        at += 2;
        if (count > 0) continue;  // a run of one value
        if (value == 0) {
            ++row;  // end of a row
        } else if (value == 1) {
            return true;  // end of the bitmap
        } else if (value == 2) {
            if (at + 1 >= b.size()) return false;
            row += b[at + 1];  // a move ahead
            at += 2;
        } else {
            const std::size_t bytes = fourBits ? (value + 1) / 2 : value;
            at += bytes + (bytes & 1);  // literal pixels, padded to a word
        }
        if (row >= rows) return true;
    }
    return false;
}

// A bitmap must hold every row its header promises: the decoder would fill
// the missing rows with whatever memory held and call the picture read.
bool bitmapHoldsItsRows(PictureBytes b, std::uint64_t fileSize) {
    if (b.size() < 34) return false;
    const BitmapHeader h = bitmapHeader(b);
    if (!h.known) return true;
    if (h.compression == kRle8 || h.compression == kRle4)
        return h.pixelsAt < b.size() && runLengthRowsEnd(b, h.pixelsAt, h.rows, h.compression == kRle4);
    if (h.compression != kRgb && h.compression != kBitFields && h.compression != kAlphaBitFields) return true;
    if (h.width <= 0 || h.bits == 0) return true;
    // Each size is checked: a crafted header's product overflows 64 bits.
    std::uint64_t rowBits = 0;
    std::uint64_t imageBytes = 0;
    std::uint64_t end = 0;
    if (__builtin_mul_overflow(static_cast<std::uint64_t>(h.width), std::uint64_t{h.bits}, &rowBits) ||
        __builtin_add_overflow(rowBits, std::uint64_t{31}, &rowBits))
        return false;
    const std::uint64_t rowBytes = rowBits / 32 * 4;
    if (__builtin_mul_overflow(rowBytes, h.rows, &imageBytes) ||
        __builtin_add_overflow(imageBytes, std::uint64_t{h.pixelsAt}, &end))
        return false;
    return end <= fileSize;
}

// A JPEG must reach its end mark: segment by segment, through the coded
// data of each scan.
bool jpegReachesItsEnd(PictureBytes b) {
    std::size_t at = 2;
    for (;;) {
        while (at < b.size() && b[at] != 0xFF) ++at;  // stray bytes: the decoder skips them too
        while (at < b.size() && b[at] == 0xFF) ++at;
        if (at >= b.size()) return false;
        const unsigned marker = b[at++];
        if (marker == 0xD9) return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // marks without a length
        if (at + 2 > b.size()) return false;
        const std::size_t length = (std::size_t(b[at]) << 8) | b[at + 1];
        if (length > b.size() - at) return false;
        at += length;
        if (marker != 0xDA) continue;
        // Coded data runs to the next mark that is neither a stuffed byte
        // nor a restart.
        while (at + 1 < b.size() && !(b[at] == 0xFF && b[at + 1] != 0 && !(b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7)))
            ++at;
        if (at + 1 >= b.size()) return false;
    }
}

// A GIF must hold each of its blocks whole, up to its trailer (or end just
// after a whole block).
bool gifHoldsItsBlocks(PictureBytes b) {
    if (b.size() < 13) return false;
    std::size_t at = 13;
    // Each step is checked against what is left, so no position passes the end.
    const auto skip = [&](std::size_t bytes) {
        if (bytes > b.size() - at) return false;
        at += bytes;
        return true;
    };
    if ((b[10] & 0x80) && !skip(std::size_t{3} << ((b[10] & 7) + 1))) return false;
    const auto subBlocks = [&] {
        while (at < b.size()) {
            const std::size_t size = b[at++];
            if (size == 0) return true;
            if (!skip(size)) return false;
        }
        return false;
    };
    bool image = false;
    for (;;) {
        if (at >= b.size()) return image;
        const unsigned kind = b[at];
        if (kind == 0x3B) return image;
        if (kind == 0x21) {
            if (!skip(2)) return false;
        } else if (kind == 0x2C) {
            if (!skip(10)) return false;
            const unsigned flags = b[at - 1];
            if ((flags & 0x80) && !skip(std::size_t{3} << ((flags & 7) + 1))) return false;
            if (!skip(1)) return false;  // the code size
            image = true;
        } else {
            return false;
        }
        if (!subBlocks()) return false;
    }
}

// A portable bitmap stored raw must hold every row.
bool portableHoldsItsRows(PictureBytes b, std::uint64_t fileSize) {
    const auto h = portableHeader(b);
    if (!h) return false;
    if (h->kind < '4') return true;  // written as text: the decoder reads numbers to the end
    const std::uint64_t samples = h->kind == '6' ? 3 : 1;
    const std::uint64_t sampleBytes = h->largest > 255 ? 2 : 1;
    std::uint64_t rowBytes = 0;
    std::uint64_t imageBytes = 0;
    std::uint64_t end = 0;
    if (h->kind == '4') rowBytes = (std::uint64_t{h->width} + 7) / 8;
    else if (__builtin_mul_overflow(std::uint64_t{h->width}, samples * sampleBytes, &rowBytes)) return false;
    if (__builtin_mul_overflow(rowBytes, std::uint64_t{h->height}, &imageBytes) ||
        __builtin_add_overflow(imageBytes, std::uint64_t{h->pixelsAt}, &end))
        return false;
    return end <= fileSize;
}

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool isIconFile(PictureBytes start) {
    return start.size() >= 6 && start[0] == 0 && start[1] == 0 && (start[2] == 1 || start[2] == 2) && start[3] == 0;
}

bool isPortable(PictureBytes start) {
    return start.size() >= 3 && start[0] == 'P' && start[1] >= '1' && start[1] <= '6' &&
           (isBlank(start[2]) || start[2] == '#');
}

std::optional<PortableHeader> portableHeader(PictureBytes b) {
    if (!isPortable(b)) return std::nullopt;
    PortableHeader h;
    h.kind = static_cast<char>(b[1]);
    const bool bitmap = h.kind == '1' || h.kind == '4';
    std::size_t at = 2;
    // Each number after blanks and comments, each comment to its line's
    // end however long; the number ends at the byte after it.
    const auto number = [&](std::uint32_t& value) {
        for (;;) {
            if (at >= b.size()) return false;
            if (b[at] == '#') {
                while (at < b.size() && b[at] != '\n' && b[at] != '\r') ++at;
            } else if (isBlank(b[at])) {
                ++at;
            } else {
                break;
            }
        }
        std::uint64_t v = 0;
        std::size_t digits = 0;
        while (at < b.size() && b[at] >= '0' && b[at] <= '9') {
            v = v * 10 + (b[at++] - '0');
            if (++digits > 10 || v > 0x7FFFFFFF) return false;
        }
        if (digits == 0 || at >= b.size()) return false;
        value = static_cast<std::uint32_t>(v);
        return true;
    };
    if (!number(h.width) || !number(h.height) || (!bitmap && !number(h.largest))) return std::nullopt;
    // One blank (or a comment line) ends the header.
    if (b[at] == '#') {
        while (at < b.size() && b[at] != '\n' && b[at] != '\r') ++at;
        if (at >= b.size()) return std::nullopt;
    }
    h.pixelsAt = at + 1;
    return h;
}

std::optional<std::array<std::uint32_t, 4>> narrowBitmapChannels(PictureBytes b) {
    const BitmapHeader h = bitmapHeader(b);
    if (!h.known || (h.bits != 16 && h.bits != 32)) return std::nullopt;
    const std::uint32_t headerSize = little(&b[14], 4);
    std::array<std::uint32_t, 4> masks{};
    if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
        // After a plain header, or within a larger one at the same place.
        const std::size_t count = h.compression == kAlphaBitFields || headerSize >= 56 ? 4 : 3;
        if (b.size() < 54 + 4 * count) return std::nullopt;
        for (std::size_t i = 0; i < count; ++i) masks[i] = little(&b[54 + 4 * i], 4);
    } else if (h.compression == kRgb && h.bits == 16) {
        masks = {0x7C00, 0x03E0, 0x001F, 0};
    } else {
        return std::nullopt;
    }
    for (const std::uint32_t mask : masks) {
        const int width = __builtin_popcount(mask);
        if (width > 0 && width < 8) return masks;
    }
    return std::nullopt;
}

bool structureNeedsEveryByte(PictureBytes start) {
    if (isJpeg(start) || isGif(start) || isIconFile(start)) return true;
    if (isPortable(start)) return !portableHeader(start);
    if (!isBitmap(start)) return false;
    const BitmapHeader h = bitmapHeader(start);
    return h.known && (h.compression == kRle8 || h.compression == kRle4);
}

bool holdsItsWhole(PictureBytes bytes, std::uint64_t fileSize) {
    if (isBitmap(bytes)) return bitmapHoldsItsRows(bytes, fileSize);
    if (isJpeg(bytes)) return jpegReachesItsEnd(bytes);
    if (isGif(bytes)) return gifHoldsItsBlocks(bytes);
    if (isPortable(bytes)) return portableHoldsItsRows(bytes, fileSize);
    return true;
}

}  // namespace platform
