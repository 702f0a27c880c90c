#include "support/picture_files.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

namespace testsupport {

namespace {

// One image written as a one-image icon file by Qt: its 16-byte directory
// entry and its data, taken apart again to be joined with the others.
struct Entry {
    QByteArray directory;
    QByteArray data;
};

Entry iconEntry(const IconImage& image) {
    QImage picture(image.size, image.size, QImage::Format_ARGB32);
    picture.fill(image.color);
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    if (!writer.write(picture))
        throw std::runtime_error("cannot write an icon: " + writer.errorString().toStdString());
    const quint32 size = qFromLittleEndian<quint32>(file.constData() + 6 + 8);
    const quint32 offset = qFromLittleEndian<quint32>(file.constData() + 6 + 12);
    return Entry{file.mid(6, 16), file.mid(offset, size)};
}

}  // namespace

void writeIconFile(const std::filesystem::path& file, const std::vector<IconImage>& images) {
    std::vector<Entry> entries;
    for (const IconImage& image : images) entries.push_back(iconEntry(image));
    QByteArray out;
    const quint16 header[3] = {0, 1, static_cast<quint16>(entries.size())};
    for (quint16 h : header) out.append(reinterpret_cast<const char*>(&h), 2);  // little-endian hosts only
    quint32 offset = 6 + 16 * static_cast<quint32>(entries.size());
    for (Entry& e : entries) {
        qToLittleEndian<quint32>(offset, e.directory.data() + 12);
        offset += static_cast<quint32>(e.data.size());
        out += e.directory;
    }
    for (const Entry& e : entries) out += e.data;
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size())
        throw std::runtime_error("cannot write " + file.string());
}

void writeBitmapFile(const std::filesystem::path& file, int width, int height, QColor color) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    if (!picture.save(QString::fromStdString(file.string()), "BMP"))
        throw std::runtime_error("cannot write " + file.string());
}

void writePngFile(const std::filesystem::path& file, int width, int height, QColor color) {
    std::filesystem::create_directories(file.parent_path());
    // One bit a pixel keeps a huge picture cheap for the test to make.
    QImage picture(width, height, QImage::Format_Mono);
    picture.setColorTable({color.rgb(), qRgb(0, 0, 0)});
    picture.fill(0);
    if (!picture.save(QString::fromStdString(file.string()), "PNG"))
        throw std::runtime_error("cannot write " + file.string());
}

const char* describe(BadPicture kind) {
    switch (kind) {
    case BadPicture::Fifo: return "a FIFO";
    case BadPicture::Folder: return "a folder";
    case BadPicture::Device: return "a device";
    case BadPicture::Truncated: return "a truncated bitmap";
    case BadPicture::BadCrc: return "a PNG with a bad checksum";
    case BadPicture::LyingHeader: return "a bitmap whose header lies";
    case BadPicture::CutJpeg: return "the first tenth of a JPEG";
    case BadPicture::CutGif: return "half a GIF";
    case BadPicture::CutRleBitmap: return "half a run-length bitmap";
    case BadPicture::CutTopDownBitmap: return "half a top-down bitmap";
    case BadPicture::CutRleOddRuns: return "half a run-length bitmap of odd runs";
    case BadPicture::CutRle4OddRuns: return "half a 4-bit run-length bitmap of odd runs";
    case BadPicture::CutLargeRle4: return "a 4-bit run-length bitmap over 64 KB, cut";
    case BadPicture::JpegStoppedEarly: return "a JPEG whose data stops early, its end mark kept";
    case BadPicture::CostlyGifScreen: return "a GIF of one pixel on a screen of 7000 x 7000";
    case BadPicture::HugeBitmapHeader: return "a bitmap header of the largest sizes";
    case BadPicture::GifTablePastEnd: return "a GIF whose colour table runs past its end";
    case BadPicture::JpegSegmentPastEnd: return "a JPEG whose segment runs past its end";
    }
    return "?";
}

std::string testName(BadPicture kind) {
    std::string name = describe(kind);
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

namespace {
QByteArray fileBytes(const std::filesystem::path& file) {
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + file.string());
    return f.readAll();
}
void putBytes(const std::filesystem::path& file, const QByteArray& bytes) {
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.string());
}
// A pattern of four colours, so that the coded data is not trivial.
int shade(int x, int y) { return ((x / 3) ^ (y / 2) ^ (x * y)) & 3; }
constexpr int kWidth = 96;
constexpr int kHeight = 64;

void appendLittle(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A GIF of `frames` frames whose codes are all plain pixels, with a clear
// code often enough that the code width stays at 9 bits: no compressor
// needed. Its colour table holds 256 colours.
QByteArray plainGif(int width, int height, int frames, const std::function<int(int, int, int)>& colorAt) {
    QByteArray out("GIF89a");
    appendLittle(out, static_cast<quint32>(width), 2);
    appendLittle(out, static_cast<quint32>(height), 2);
    out.append(char(0xF7)).append(char(0)).append(char(0));  // a table of 256 colours
    for (int i = 0; i < 256; ++i) out.append(char(i * 60)).append(char(255 - i * 60)).append(char(i * 20));
    for (int frame = 0; frame < frames; ++frame) {
        out.append(char(0x2C));
        appendLittle(out, 0, 2);
        appendLittle(out, 0, 2);
        appendLittle(out, static_cast<quint32>(width), 2);
        appendLittle(out, static_cast<quint32>(height), 2);
        out.append(char(0)).append(char(8));  // no local table; 8-bit codes
        QByteArray codes;
        quint32 bits = 0;
        int held = 0;
        const auto put = [&](quint32 code) {
            bits |= code << held;
            held += 9;
            while (held >= 8) {
                codes.append(static_cast<char>(bits & 0xFF));
                bits >>= 8;
                held -= 8;
            }
        };
        int sinceClear = 0;
        put(256);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (sinceClear++ == 100) {
                    put(256);
                    sinceClear = 1;
                }
                put(static_cast<quint32>(colorAt(x, y, frame) & 255));
            }
        }
        put(257);
        if (held > 0) codes.append(static_cast<char>(bits & 0xFF));
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            out.append(static_cast<char>(block.size())).append(block);
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}

QByteArray gifBytes() {
    return plainGif(kWidth, kHeight, 1, [](int x, int y, int) { return shade(x, y); });
}

// A run-length bitmap (8 or 4 bits a pixel) of the colours around its rows'
// runs.
QByteArray runLengthBitmapOf(const QByteArray& rows, int width, int height, int bits,
                             const std::vector<quint32>& colors) {
    const auto count = static_cast<quint32>(colors.size());
    const quint32 pixelsAt = 14 + 40 + 4 * count;
    QByteArray out("BM");
    appendLittle(out, pixelsAt + static_cast<quint32>(rows.size()), 4);
    appendLittle(out, 0, 4);
    appendLittle(out, pixelsAt, 4);
    for (quint32 v : {40u, quint32(width), quint32(height)}) appendLittle(out, v, 4);
    appendLittle(out, 1, 2);
    appendLittle(out, static_cast<quint32>(bits), 2);
    const quint32 compression = bits == 8 ? 1 : 2;
    for (quint32 v : {compression, quint32(rows.size()), 2835u, 2835u, count, count}) appendLittle(out, v, 4);
    for (quint32 color : colors) appendLittle(out, color, 4);
    return out + rows;
}

// An 8-bit run-length bitmap of four colours around its rows' runs, the
// end of the picture added.
QByteArray rleBitmapOf(QByteArray rows) {
    rows.append(char(0)).append(char(1));
    return runLengthBitmapOf(rows, kWidth, kHeight, 8, {0x0000FFu, 0x00FF00u, 0xFF0000u, 0xFFFF00u});
}

// An 8-bit bitmap compressed by runs: each row a few runs of one colour.
QByteArray rleBitmapBytes() {
    QByteArray rows;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; x += 8) rows.append(char(8)).append(static_cast<char>(shade(x, y)));
        rows.append(char(0)).append(char(0));
    }
    return rleBitmapOf(rows);
}

// An 8-bit bitmap compressed by runs whose rows are literal runs of three
// pixels, each padded to a word: a walk that forgets the padding reads each
// pad and the next run's start as a row's end, and finds every row long
// before the data ends.
QByteArray rleOddRunsBytes() {
    QByteArray rows;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; x += 3) {
            rows.append(char(0)).append(char(3));
            // Colours 0 and 3 only: a 1 or a 2 read as a command would end
            // the walk or move it.
            for (int i = 0; i < 3; ++i) rows.append(char(((x / 3 + y) & 1) * 3));
            rows.append(char(0));  // the pad
        }
        rows.append(char(0)).append(char(0));
    }
    return rleBitmapOf(rows);
}

QByteArray wholePicture(BadPicture cutKind);

}  // namespace

QByteArray rle4BitmapBytes(int width, int height, bool endMark) {
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        const int groups = width / 13;
        if (width > groups * 13) rows.append(static_cast<char>(width - groups * 13)).append(char(0x00));
        for (int g = 0; g < groups; ++g) {
            // Eight pixels of one pair, then five in three bytes and a pad,
            // the row's end right after the last. The last byte and the pad,
            // read as a command by a walk that counts the run short, end a
            // row; a walk that counts it long eats the row's end.
            rows.append(char(8)).append(char(0x33));
            rows.append(char(0)).append(char(5));
            rows.append(((g + y) & 1) ? char(0x30) : char(0x03)).append(char(0x33)).append(char(0));
            rows.append(char(0));
        }
        rows.append(char(0)).append(char(0));
    }
    if (endMark) rows.append(char(0)).append(char(1));
    std::vector<quint32> colors(16, 0x00FF00u);
    colors[0] = 0xFFFFFFu;
    colors[3] = 0x0000FFu;
    return runLengthBitmapOf(rows, width, height, 4, colors);
}

QByteArray stoppedEarly(const QByteArray& jpeg) {
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    const qsizetype data =
        scan + 2 + ((static_cast<unsigned char>(jpeg[scan + 2]) << 8) | static_cast<unsigned char>(jpeg[scan + 3]));
    const qsizetype end = jpeg.lastIndexOf("\xFF\xD9");
    QByteArray cut = jpeg.left(data + (end - data) / 2);
    // A stuffed byte's first half would join the end mark.
    if (cut.endsWith('\xFF')) cut.chop(1);
    return cut + QByteArray("\xFF\xD9", 2);
}

namespace {

QByteArray wholePicture(BadPicture cutKind) {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) picture.setPixel(x, y, qRgb(shade(x, y) * 80, x * 2, y * 3));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (cutKind) {
    case BadPicture::CutJpeg: picture.save(&buffer, "JPG", 95); return bytes;
    case BadPicture::CutGif: return gifBytes();
    case BadPicture::CutRleBitmap: return rleBitmapBytes();
    case BadPicture::CutRleOddRuns: return rleOddRunsBytes();
    case BadPicture::CutRle4OddRuns: return rle4BitmapBytes(kWidth, kHeight, true);
    case BadPicture::CutLargeRle4: return rle4BitmapBytes(1000, 200, true);
    case BadPicture::JpegStoppedEarly: picture.save(&buffer, "JPG", 95); return bytes;
    case BadPicture::CutTopDownBitmap:
        picture.save(&buffer, "BMP");
        // The same rows read top row first: only the height's sign says so.
        qToLittleEndian<qint32>(-kHeight, bytes.data() + 22);
        return bytes;
    default: throw std::logic_error("not a cut kind");
    }
}

}  // namespace

void writeWholePicture(const std::filesystem::path& file, BadPicture cutKind) {
    std::filesystem::create_directories(file.parent_path());
    putBytes(file, wholePicture(cutKind));
}

void makeBadPicture(const std::filesystem::path& file, BadPicture kind) {
    std::filesystem::create_directories(file.parent_path());
    switch (kind) {
    case BadPicture::Fifo:
        if (::mkfifo(file.c_str(), 0644) != 0) throw std::runtime_error("cannot make a FIFO " + file.string());
        return;
    case BadPicture::Folder: std::filesystem::create_directory(file); return;
    case BadPicture::Device: std::filesystem::create_symlink("/dev/zero", file); return;
    case BadPicture::Truncated: {
        writeBitmapFile(file, 64, 48, Qt::blue);
        const QByteArray whole = fileBytes(file);
        putBytes(file, whole.left(whole.size() / 2));
        return;
    }
    case BadPicture::BadCrc: {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        // The checksum follows the chunk's type and data: flip its last byte.
        const int at = png.indexOf("IDAT");
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at - 4);
        const int crcEnd = at + 4 + static_cast<int>(length) + 4;
        png[crcEnd - 1] = static_cast<char>(png[crcEnd - 1] ^ 0x5A);
        putBytes(file, png);
        return;
    }
    case BadPicture::LyingHeader: {
        // A 1-bit bitmap's header and colour table, 62 bytes, then 92 of rows.
        QImage picture(32, 23, QImage::Format_Mono);
        picture.fill(0);
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        bmp = bmp.left(154);
        qToLittleEndian<quint32>(154, bmp.data() + 2);
        qToLittleEndian<qint32>(30000, bmp.data() + 18);
        qToLittleEndian<qint32>(30000, bmp.data() + 22);
        putBytes(file, bmp);
        return;
    }
    case BadPicture::CutJpeg: {
        const QByteArray whole = wholePicture(kind);
        putBytes(file, whole.left(whole.size() / 10));
        return;
    }
    default: putBytes(file, badPictureBytes(kind)); return;
    }
}

QByteArray wholePictureBytes(BadPicture cutKind) { return wholePicture(cutKind); }

QByteArray badPictureBytes(BadPicture kind) {
    switch (kind) {
    case BadPicture::CutGif:
    case BadPicture::CutRleBitmap:
    case BadPicture::CutTopDownBitmap:
    case BadPicture::CutRleOddRuns:
    case BadPicture::CutRle4OddRuns:
    case BadPicture::CutLargeRle4: {
        const QByteArray whole = wholePicture(kind);
        return whole.left(whole.size() / 2);
    }
    case BadPicture::JpegStoppedEarly: return stoppedEarly(wholePicture(kind));
    case BadPicture::HugeBitmapHeader: {
        // A 14-byte file header and a 40-byte info header, then ten bytes of
        // "rows": (width x 16 bits) x height is 2^63, past a signed 64 bits.
        QByteArray out("BM");
        appendLittle(out, 64, 4);
        appendLittle(out, 0, 4);
        appendLittle(out, 54, 4);
        // The height is the most negative: a top-down bitmap of 2^31 rows.
        for (quint32 v : {40u, 0x7FFFFFFFu, 0x80000000u}) appendLittle(out, v, 4);
        appendLittle(out, 1, 2);
        appendLittle(out, 16, 2);
        for (quint32 v : {0u, 0u, 2835u, 2835u, 0u, 0u}) appendLittle(out, v, 4);
        return out + QByteArray(10, char(0x55));
    }
    case BadPicture::GifTablePastEnd: {
        // The screen's flags promise a table of 256 colours; 7 bytes follow.
        QByteArray out("GIF89a");
        appendLittle(out, 16, 2);
        appendLittle(out, 16, 2);
        out.append(char(0xF7)).append(char(0)).append(char(0));
        return out + QByteArray(7, char(0x33));
    }
    case BadPicture::CostlyGifScreen: {
        // One pixel of a 2-colour frame on a screen of 7000 x 7000: the
        // decoder makes the whole screen, 196 MB.
        QByteArray out("GIF89a");
        appendLittle(out, 7000, 2);
        appendLittle(out, 7000, 2);
        out.append(char(0)).append(char(0)).append(char(0)).append(char(0x2C));
        for (quint32 v : {0u, 0u, 1u, 1u}) appendLittle(out, v, 2);
        out.append(char(0x80)).append(QByteArray("\xFF\x00\x00\x00\x00\xFF", 6));
        return out + QByteArray("\x02\x02\x44\x01\x00\x3B", 6);
    }
    case BadPicture::JpegSegmentPastEnd: {
        // A start, then a segment whose length runs 64 KB past the end.
        QByteArray out("\xFF\xD8\xFF\xE0\xFF\xFF", 6);
        return out + QByteArray(40, char(0x11)) + QByteArray("\xFF\xD9", 2);
    }
    default: throw std::logic_error("not a kind of bytes");
    }
}

namespace {

QByteArray encodedAs(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, format).write(image)) throw std::runtime_error("cannot encode a picture");
    return bytes;
}

quint32 crc32Of(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBig(QByteArray& out, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((value >> shift) & 0xFF));
}

void appendChunk(QByteArray& png, const char* type, const QByteArray& data) {
    appendBig(png, static_cast<quint32>(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    png += body;
    appendBig(png, crc32Of(body));
}

}  // namespace

QByteArray animatedGifBytes(int side, int frames) {
    return plainGif(side, side, frames, [](int x, int y, int frame) { return (x * 7 + y * 13 + frame) & 3; });
}

QByteArray lyingIconBytes(int side, QColor color) {
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(color);
    const QByteArray png = encodedAs(picture, "png");
    picture = QImage();
    QByteArray out;
    appendLittle(out, 0, 2);
    appendLittle(out, 1, 2);  // an icon
    appendLittle(out, 1, 2);  // of one image
    out.append(char(16)).append(char(16)).append(char(0)).append(char(0));  // 16 x 16, no palette
    appendLittle(out, 1, 2);                                                // planes
    appendLittle(out, 32, 2);                                               // bits a pixel
    appendLittle(out, static_cast<quint32>(png.size()), 4);
    appendLittle(out, 22, 4);
    return out + png;
}

QByteArray portableBitmapBytes(char kind, int width, int height, int commentBytes, QColor color) {
    QByteArray out("P");
    out.append(kind).append('\n');
    out.append('#').append(QByteArray(std::max(commentBytes - 2, 0), 'x')).append('\n');
    out.append(QByteArray::number(width)).append(' ').append(QByteArray::number(height)).append('\n');
    if (kind == '4') {
        // One bit a pixel, set for black.
        out.append(QByteArray(qsizetype((width + 7) / 8) * height, char(0xFF)));
    } else {
        out.append("255\n");
        const char rgb[3] = {char(color.red()), char(color.green()), char(color.blue())};
        QByteArray row;
        for (int x = 0; x < width; ++x) row.append(rgb, 3);
        for (int y = 0; y < height; ++y) out.append(row);
    }
    return out;
}

QByteArray interlacedPngBytes(int width, int height, QColor color) {
    QByteArray header;
    appendBig(header, static_cast<quint32>(width));
    appendBig(header, static_cast<quint32>(height));
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(1));  // RGB, Adam7
    // The seven passes, each a picture of every so many pixels: its rows
    // led by their filter byte (none).
    constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const char rgb[3] = {char(color.red()), char(color.green()), char(color.blue())};
    QByteArray rows;
    for (const auto& pass : kPasses) {
        const int across = (width - pass[0] + pass[2] - 1) / pass[2];
        const int down = (height - pass[1] + pass[3] - 1) / pass[3];
        if (across <= 0 || down <= 0) continue;
        QByteArray row(1, '\0');
        for (int x = 0; x < across; ++x) row.append(rgb, 3);
        for (int y = 0; y < down; ++y) rows.append(row);
    }
    // qCompress leads the zlib stream with its length.
    const QByteArray data = qCompress(rows).mid(4);
    rows.clear();
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", data);
    appendChunk(png, "IEND", {});
    return png;
}

QByteArray sixteenBitBitmapBytes(int width, int height, QColor color, bool sixFiveFive) {
    const int rowBytes = (width * 2 + 3) / 4 * 4;
    const int masks = sixFiveFive ? 12 : 0;
    const quint32 pixelsAt = 14 + 40 + static_cast<quint32>(masks);
    QByteArray out("BM");
    appendLittle(out, pixelsAt + static_cast<quint32>(rowBytes * height), 4);
    appendLittle(out, 0, 4);
    appendLittle(out, pixelsAt, 4);
    appendLittle(out, 40, 4);
    appendLittle(out, static_cast<quint32>(width), 4);
    appendLittle(out, static_cast<quint32>(height), 4);
    appendLittle(out, 1, 2);
    appendLittle(out, 16, 2);
    appendLittle(out, sixFiveFive ? 3 : 0, 4);  // bit fields, or plain 5-5-5
    appendLittle(out, static_cast<quint32>(rowBytes * height), 4);
    for (int i = 0; i < 4; ++i) appendLittle(out, 0, 4);
    if (sixFiveFive) {
        appendLittle(out, 0xF800, 4);
        appendLittle(out, 0x07E0, 4);
        appendLittle(out, 0x001F, 4);
    }
    const quint32 pixel =
        sixFiveFive
            ? (quint32(color.red() >> 3) << 11) | (quint32(color.green() >> 2) << 5) | quint32(color.blue() >> 3)
            : (quint32(color.red() >> 3) << 10) | (quint32(color.green() >> 3) << 5) | quint32(color.blue() >> 3);
    QByteArray row;
    for (int x = 0; x < width; ++x) appendLittle(row, pixel, 2);
    row.append(QByteArray(rowBytes - width * 2, '\0'));
    for (int y = 0; y < height; ++y) out.append(row);
    return out;
}

FifoRelease::FifoRelease(std::filesystem::path fifo, std::chrono::seconds deadline)
    : fifo_(std::move(fifo)), thread_([this, deadline] {
          std::unique_lock lock(mutex_);
          auto wait = std::chrono::milliseconds(deadline);
          while (!stop_.wait_for(lock, wait, [this] { return stopping_; })) {
              // A writer that opens without waiting succeeds only while a
              // reader waits; closing it at once gives that reader the end of
              // the file. Done again and again until the test is over.
              const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) {
                  blocked_ = true;
                  ::close(fd);
              }
              wait = std::chrono::milliseconds(100);
          }
      }) {}

FifoRelease::~FifoRelease() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    thread_.join();
}

bool FifoRelease::blocked() const {
    std::lock_guard lock(mutex_);
    return blocked_;
}

}  // namespace testsupport
