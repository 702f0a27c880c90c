#pragma once
// Picture files for tests, drawn on the spot: a bitmap, and an icon file
// holding one image per size, each filled with its own colour so a test can
// tell which size is shown.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QColor>

namespace testsupport {

struct IconImage {
    int size = 32;
    QColor color;
};

// Writes a Windows icon file (.ico) with the images in the order given.
void writeIconFile(const std::filesystem::path& file, const std::vector<IconImage>& images);
// Writes a bitmap (.bmp) of the given size and colour.
void writeBitmapFile(const std::filesystem::path& file, int width, int height, QColor color);

// Writes a PNG of the given size in one colour (cheap to write however large).
void writePngFile(const std::filesystem::path& file, int width, int height, QColor color);

// Pictures whose size or colours their first bytes misstate, each in one
// colour: an icon whose one directory entry says 16 x 16 but holds a PNG of
// side x side; a portable bitmap (P4, drawn in black) or pixmap (P6) with a
// `#` comment of `commentBytes` before its size; an interlaced 8-bit RGB PNG;
// a 16-bit bitmap of 5-6-5 (bit fields) or 5-5-5 (plain) channels.
QByteArray lyingIconBytes(int side, QColor color);
QByteArray portableBitmapBytes(char kind, int width, int height, int commentBytes, QColor color);
QByteArray interlacedPngBytes(int width, int height, QColor color);
QByteArray sixteenBitBitmapBytes(int width, int height, QColor color, bool sixFiveFive);
// A GIF of `frames` frames of side x side, each about 1.1 bytes a pixel.
QByteArray animatedGifBytes(int side, int frames);

// Names that are no picture that loads, though a header probe passes most.
enum class BadPicture {
    Fifo,         // a named pipe: opening it waits for a writer
    Folder,       // a folder of the name
    Device,       // a link to /dev/zero: reading it never ends
    Truncated,    // a bitmap cut off half-way through its rows
    BadCrc,       // a PNG whose image data fails its checksum
    LyingHeader,  // a bitmap that claims 30000 x 30000 in 154 bytes
    // Cut short: the decoders return an image for these, with a warning.
    CutJpeg,           // the first tenth of a JPEG
    CutGif,            // half a GIF
    CutRleBitmap,      // half a run-length (RLE8) bitmap
    CutTopDownBitmap,  // half a bitmap stored top row first (negative height)
    CutRleOddRuns,     // half a run-length bitmap of odd literal runs, each padded
    CutRle4OddRuns,    // half a 4-bit run-length bitmap of odd literal runs
    CutLargeRle4,      // a 4-bit run-length bitmap over 64 KB, cut in its rows
    JpegStoppedEarly,  // a JPEG whose coded data stops half-way, its end mark after
    // Crafted headers: sizes that overflow or run past the file's end.
    HugeBitmapHeader,  // 64 bytes: the largest width and height at 16 bits a pixel
    GifTablePastEnd,   // a GIF whose colour table runs past the file's end
    JpegSegmentPastEnd,  // a JPEG whose first segment runs past the file's end
    // Whole, but its decode would take more memory than the program allows.
    CostlyGifScreen,  // a GIF of one pixel on a screen of 7000 x 7000
};
const char* describe(BadPicture kind);
// The description as a test's name: letters and digits only.
std::string testName(BadPicture kind);
// Every kind, for a table of cases.
inline constexpr BadPicture kBadPictures[] = {BadPicture::Fifo,
                                              BadPicture::Folder,
                                              BadPicture::Device,
                                              BadPicture::Truncated,
                                              BadPicture::BadCrc,
                                              BadPicture::LyingHeader,
                                              BadPicture::CutJpeg,
                                              BadPicture::CutGif,
                                              BadPicture::CutRleBitmap,
                                              BadPicture::CutTopDownBitmap,
                                              BadPicture::CutRleOddRuns,
                                              BadPicture::CutRle4OddRuns,
                                              BadPicture::CutLargeRle4,
                                              BadPicture::JpegSegmentPastEnd,
                                              BadPicture::JpegStoppedEarly,
                                              BadPicture::HugeBitmapHeader,
                                              BadPicture::GifTablePastEnd,
                                              BadPicture::CostlyGifScreen};
// The kinds cut short from a whole picture.
inline constexpr BadPicture kCutPictures[] = {
    BadPicture::CutJpeg,       BadPicture::CutGif,         BadPicture::CutRleBitmap, BadPicture::CutTopDownBitmap,
    BadPicture::CutRleOddRuns, BadPicture::CutRle4OddRuns, BadPicture::CutLargeRle4, BadPicture::JpegStoppedEarly};
// A kind's bytes (not for a FIFO, a folder or a device).
QByteArray badPictureBytes(BadPicture kind);
QByteArray wholePictureBytes(BadPicture cutKind);
// The whole picture a cut kind is cut from (a JPEG, a GIF, a bitmap).
void writeWholePicture(const std::filesystem::path& file, BadPicture cutKind);
// A 4-bit run-length bitmap of `width` x `height` in rows of literal runs of
// five pixels (each run's three bytes padded to a word) and runs of one
// colour; with `endMark`, the end of the picture after its last row.
QByteArray rle4BitmapBytes(int width, int height, bool endMark);
// The JPEG with its coded data stopped half-way, its end mark kept.
QByteArray stoppedEarly(const QByteArray& jpeg);
// Makes `file` as the kind says. A FIFO is released by the guard below.
void makeBadPicture(const std::filesystem::path& file, BadPicture kind);

// Keeps a test from hanging on a FIFO it made: past the deadline, any
// reader still stuck opening the FIFO is let through (it reads nothing) and
// `blocked()` says so, so the test fails instead of waiting for ever.
class FifoRelease {
public:
    explicit FifoRelease(std::filesystem::path fifo, std::chrono::seconds deadline = std::chrono::seconds(5));
    ~FifoRelease();
    FifoRelease(const FifoRelease&) = delete;
    FifoRelease& operator=(const FifoRelease&) = delete;
    bool blocked() const;

private:
    std::filesystem::path fifo_;
    mutable std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    bool blocked_ = false;
    std::thread thread_;
};

}  // namespace testsupport
