#include "platform/picture_cost.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace platform {

namespace {

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

std::uint64_t times(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kMost : product;
}

std::uint64_t plus(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kMost : sum;
}

std::uint64_t pixels(PictureExtent e) { return times(e.width, e.height); }

std::uint32_t big(const unsigned char* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | at[i];
    return value;
}

std::uint32_t little(const unsigned char* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

bool startsWith(PictureBytes b, const char* text, std::size_t length) {
    return b.starts_with(PictureBytes(reinterpret_cast<const unsigned char*>(text), length));
}

std::uint64_t roundedUp(std::uint64_t value, std::uint64_t step) { return (value + step - 1) / step * step; }

// What a header says, as far as the decode's memory goes.
struct Layout {
    PictureExtent extent;
    // Held whatever the scale: a JPEG's coefficients when it is not decoded
    // in one pass (progressive, or its colours in scans of their own).
    std::uint64_t fixed = 0;
    // Bits a pixel of the whole picture when the decoder makes it whole and
    // then shrinks it (its image, and the copy the smooth shrink converts
    // it to); 0 when the decoder shrinks while it decodes.
    std::uint64_t wholeShrunk = 32;
    // Bits a pixel of the picture decoded whole and not shrunk.
    std::uint64_t whole = 32;
    bool jpeg = false;  // scales by 1/2, 1/4 or 1/8 while it decodes
};

// Bytes of `e` at `bits` a pixel, each row padded to four bytes as an
// image's rows are.
std::uint64_t bytesAt(PictureExtent e, std::uint64_t bits) {
    return times(e.height, (plus(times(e.width, bits), 31) / 32) * 4);
}

bool isSof(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isProgressive(unsigned marker) { return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE; }

// libjpeg keeps one 64-coefficient block of 2 bytes for each 8 x 8 of each
// component, its rows and columns rounded up to whole sampling units.
std::uint64_t coefficientBytes(PictureBytes b, std::size_t sof, PictureExtent e) {
    const unsigned components = b[sof + 5];
    unsigned hMax = 1, vMax = 1;
    for (unsigned c = 0; c < components; ++c) {
        const unsigned sampling = b[sof + 7 + 3 * c];
        hMax = std::max(hMax, sampling >> 4);
        vMax = std::max(vMax, sampling & 15u);
    }
    std::uint64_t total = 0;
    for (unsigned c = 0; c < components; ++c) {
        const unsigned sampling = b[sof + 7 + 3 * c];
        const std::uint64_t h = std::max(1u, sampling >> 4), v = std::max(1u, sampling & 15u);
        const std::uint64_t across = roundedUp((std::uint64_t{e.width} * h + hMax * 8 - 1) / (hMax * 8), h);
        const std::uint64_t down = roundedUp((std::uint64_t{e.height} * v + vMax * 8 - 1) / (vMax * 8), v);
        total = plus(total, times(times(across, down), 128));
    }
    return total;
}

std::optional<Layout> jpegLayout(PictureBytes b) {
    std::size_t at = 2;
    std::optional<Layout> found;
    std::size_t sof = 0;
    unsigned frameMarker = 0;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return found;
        const unsigned marker = b[at + 1];
        if (marker == 0xFF) {  // fill bytes before a marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) break;
        const std::size_t length = big(&b[at + 2], 2);
        if (length < 2 || length > b.size() - at - 2) break;
        const std::size_t body = at + 4;
        if (isSof(marker) && !found) {
            if (length < 8) return std::nullopt;
            const unsigned components = b[body + 5];
            if (components == 0 || 8 + 3 * std::size_t{components} > length) return std::nullopt;
            Layout l;
            l.extent = {big(&b[body + 3], 2), big(&b[body + 1], 2)};
            l.jpeg = true;
            found = l;
            sof = body;
            frameMarker = marker;
        } else if (marker == 0xDA) {
            if (!found) return std::nullopt;
            // A first scan that holds fewer colours than the frame: the
            // scans come one after another and every coefficient is kept.
            const unsigned inScan = length >= 3 ? b[body] : 0;
            if (isProgressive(frameMarker) || inScan < b[sof + 5])
                found->fixed = coefficientBytes(b, sof, found->extent);
            return found;
        }
        at = body + length - 2;
    }
    // No scan seen within the bytes: counted as the costlier kind.
    if (found) found->fixed = coefficientBytes(b, sof, found->extent);
    return found;
}

std::optional<Layout> pngLayout(PictureBytes b) {
    if (b.size() < 33 || !startsWith(b, "\x89PNG\r\n\x1a\n", 8) || !startsWith(b.substr(12), "IHDR", 4))
        return std::nullopt;
    Layout l;
    l.extent = {big(&b[16], 4), big(&b[20], 4)};
    const unsigned depth = b[24], type = b[25];
    const bool interlaced = b[28] != 0;
    // A transparent colour given before the pixels makes a grey or palette
    // picture decode with alpha.
    bool transparent = false;
    for (std::size_t at = 33; at + 8 <= b.size();) {
        const std::uint32_t length = big(&b[at], 4);
        const PictureBytes kind = b.substr(at + 4, 4);
        if (startsWith(kind, "tRNS", 4)) transparent = true;
        if (startsWith(kind, "IDAT", 4) || length > b.size() - at - 8) break;
        at += std::size_t{length} + 12;
    }
    constexpr unsigned kGrey = 0, kColour = 2, kPalette = 3, kGreyAlpha = 4, kColourAlpha = 6;
    if (depth == 16) {
        l.whole = 64;
        l.wholeShrunk = type == kGrey ? 96 : type == kColour ? 64 : 128;
    } else if (type == kColour || type == kColourAlpha) {
        l.wholeShrunk = interlaced ? 64 : 0;  // 8 bits a channel, in rows: shrunk as it is read
    } else if (type == kGreyAlpha) {
        l.wholeShrunk = 64;
    } else if (type == kPalette || type == kGrey) {
        // One byte a pixel (an eighth at 1 bit), and the converted copy.
        l.wholeShrunk = transparent ? 64 : depth == 1 ? 40 : 48;
    } else {
        l.wholeShrunk = 128;
    }
    return l;
}

std::optional<Layout> gifLayout(PictureBytes b) {
    if (b.size() < 13 || !(startsWith(b, "GIF87a", 6) || startsWith(b, "GIF89a", 6))) return std::nullopt;
    Layout l;
    l.extent = {little(&b[6], 2), little(&b[8], 2)};
    std::size_t at = 13;
    if (b[10] & 0x80) at += std::size_t{3} << ((b[10] & 7) + 1);
    bool transparent = false;
    // The first frame, and whether it leaves pixels clear (the smooth
    // shrink converts such a picture first).
    while (at < b.size()) {
        if (b[at] == 0x21 && at + 2 < b.size()) {
            if (b[at + 1] == 0xF9 && at + 4 < b.size() && (b[at + 3] & 1)) transparent = true;
            at += 2;
            while (at < b.size() && b[at] != 0) at += std::size_t{b[at]} + 1;
            ++at;
        } else if (b[at] == 0x2C && at + 9 <= b.size()) {
            // Frames are drawn within the screen; one without a screen
            // makes its own.
            if (l.extent.width == 0 || l.extent.height == 0)
                l.extent = {little(&b[at + 1], 2) + little(&b[at + 5], 2),
                            little(&b[at + 3], 2) + little(&b[at + 7], 2)};
            break;
        } else {
            break;
        }
    }
    l.wholeShrunk = transparent ? 64 : 32;
    return l;
}

std::optional<Layout> bitmapLayout(PictureBytes b) {
    if (b.size() < 30 || !startsWith(b, "BM", 2)) return std::nullopt;
    const std::uint32_t headerSize = little(&b[14], 4);
    Layout l;
    std::uint32_t bits = 0;
    if (headerSize == 12) {
        l.extent = {little(&b[18], 2), little(&b[20], 2)};
        bits = little(&b[24], 2);
    } else if (headerSize >= 40) {
        const auto width = static_cast<std::int32_t>(little(&b[18], 4));
        const auto height = static_cast<std::int32_t>(little(&b[22], 4));
        // From 32 bits: each magnitude fits 32 unsigned.
        l.extent = {static_cast<std::uint32_t>(width < 0 ? -std::int64_t{width} : width),
                    static_cast<std::uint32_t>(height < 0 ? -std::int64_t{height} : height)};
        bits = little(&b[28], 2);
    } else {
        return std::nullopt;
    }
    // Few colours decode to one byte a pixel and are converted to shrink;
    // 32 bits may carry alpha, which the shrink converts too.
    l.wholeShrunk = bits <= 8 ? 40 : bits == 32 ? 64 : 32;
    return l;
}

// A portable bitmap is made one bit a pixel, a grey map one byte (two past
// 255), a pixmap four (eight past 255); the smooth shrink converts all but
// an 8-bit pixmap to four bytes a pixel first.
std::optional<Layout> portableLayout(PictureBytes b) {
    const auto h = portableHeader(b);
    if (!h) return std::nullopt;
    Layout l;
    l.extent = {h->width, h->height};
    const bool deep = h->largest > 255;
    switch (h->kind) {
    case '1':
    case '4': l.whole = 1; break;
    case '2':
    case '5': l.whole = deep ? 16 : 8; break;
    default: l.whole = deep ? 64 : 32; break;
    }
    // Each row of one bit a pixel is padded to four bytes.
    l.wholeShrunk = l.whole == 32 ? 32 : l.whole + 33;
    return l;
}

std::optional<Layout> layoutOf(PictureBytes b) {
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return jpegLayout(b);
    if (auto l = pngLayout(b)) return l;
    if (auto l = gifLayout(b)) return l;
    if (auto l = portableLayout(b)) return l;
    return bitmapLayout(b);
}

// The size of `e` shrunk to fit `box`, its proportions kept.
PictureExtent fitted(PictureExtent e, PictureExtent box) {
    if (std::uint64_t{e.width} * box.height >= std::uint64_t{e.height} * box.width)
        return {box.width, static_cast<std::uint32_t>(std::max<std::uint64_t>(
                               1, std::uint64_t{e.height} * box.width / std::max(e.width, 1u)))};
    return {static_cast<std::uint32_t>(
                std::max<std::uint64_t>(1, std::uint64_t{e.width} * box.height / std::max(e.height, 1u))),
            box.height};
}

bool fits(PictureExtent e, PictureExtent box) {
    return box.width == 0 || box.height == 0 || (e.width <= box.width && e.height <= box.height);
}

// What one picture of layout `l` holds at its peak, decoded to fit `box`.
std::uint64_t peakOf(const Layout& l, PictureExtent box) {
    const PictureExtent size = l.extent;
    if (fits(size, box)) return plus(l.fixed, bytesAt(size, l.whole));
    const PictureExtent target = fitted(size, box);
    std::uint64_t made = 0;
    if (l.jpeg) {
        // The JPEG decoder scales by 1/2, 1/4 or 1/8 while it decodes.
        std::uint32_t scale = 1;
        while (scale < 8 && size.width / (scale * 2) >= target.width && size.height / (scale * 2) >= target.height)
            scale *= 2;
        made = times(pixels({size.width / scale + 1, size.height / scale + 1}), 4);
    } else if (l.wholeShrunk == 0) {
        made = times(size.width, 16);  // a few rows
    } else {
        made = bytesAt(size, l.wholeShrunk);
    }
    return plus(plus(l.fixed, made), times(pixels(target), 4));
}

// One image of an icon file: a PNG, or a bitmap without its file header
// whose rows are followed by a one-bit mask (its height counts both).
struct IconImage {
    Layout layout;
    std::uint64_t bytes = 0;  // the image's own bytes, read whole to decode it
};

std::optional<IconImage> iconImage(PictureBytes image) {
    IconImage i;
    i.bytes = image.size();
    if (auto png = pngLayout(image)) {
        // Decoded whole, never in rows; four bytes a pixel are shrunk where
        // they lie.
        i.layout = *png;
        if (i.layout.wholeShrunk == 0) i.layout.wholeShrunk = 32;
        return i;
    }
    if (image.size() < 16) return std::nullopt;
    const auto width = static_cast<std::int32_t>(little(&image[4], 4));
    const auto height = static_cast<std::int32_t>(little(&image[8], 4));
    // Its pixels, the mask, and the copy with the mask as alpha.
    i.layout.extent = {static_cast<std::uint32_t>(width < 0 ? -std::int64_t{width} : width),
                       static_cast<std::uint32_t>((height < 0 ? -std::int64_t{height} : height) / 2)};
    i.layout.whole = 72;
    i.layout.wholeShrunk = 72;
    return i;
}

// The images of an icon file that lie within it, in the directory's order.
std::vector<IconImage> iconImages(PictureBytes b) {
    std::vector<IconImage> images;
    if (!isIconFile(b)) return images;
    const std::uint32_t count = little(&b[4], 2);
    for (std::uint32_t n = 0; n < count && 6 + 16 * (std::size_t{n} + 1) <= b.size(); ++n) {
        const std::size_t entry = 6 + 16 * std::size_t{n};
        const std::size_t size = little(&b[entry + 8], 4), at = little(&b[entry + 12], 4);
        // One the decoder cannot read makes nothing.
        if (at > b.size() || size > b.size() - at) continue;
        if (auto image = iconImage(b.substr(at, size))) images.push_back(*image);
    }
    return images;
}

}  // namespace

std::optional<PictureExtent> decodedExtent(PictureBytes start) {
    if (isIconFile(start)) {
        // The largest of its images.
        PictureExtent largest;
        for (const IconImage& i : iconImages(start))
            if (pixels(i.layout.extent) > pixels(largest)) largest = i.layout.extent;
        return largest;
    }
    const auto l = layoutOf(start);
    if (!l) return std::nullopt;
    return l->extent;
}

std::optional<std::uint64_t> decodePeakBytes(PictureBytes start, PictureExtent box) {
    if (isIconFile(start)) {
        // Its images are decoded in turn and each is kept: all of them
        // kept, and the costliest decode under way.
        std::uint64_t kept = 0;
        std::uint64_t costliest = 0;
        for (const IconImage& i : iconImages(start)) {
            const PictureExtent extent = i.layout.extent;
            kept = plus(kept, times(pixels(fits(extent, box) ? extent : fitted(extent, box)), 4));
            costliest = std::max(costliest, plus(i.bytes, peakOf(i.layout, box)));
        }
        return plus(kept, costliest);
    }
    const auto l = layoutOf(start);
    if (!l) return std::nullopt;
    return peakOf(*l, box);
}

}  // namespace platform
