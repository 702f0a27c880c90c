// Pictures as cameras, editors and the web make them, at their real sizes,
// decoded through the service: what shows, and what the decode holds at its
// peak against what the budget charged it from its header.
#include "platform/picture_cost.hpp"
#include "platform/picture_decoder.hpp"
#include "platform/pictures.hpp"
#include "support/picture_files.hpp"
#include "support/temp_drives.hpp"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;
using testsupport::TempDrives;

// The process's memory from its status (KiB); nullopt when the kernel
// does not let the peak be reset.
long statusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::strlen(key)));
    return -1;
}

// A sanitizer's own memory grows with what the program touches: the peak
// says nothing of the decode's there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

bool resetPeak() {
    ::malloc_trim(0);
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return out.good();
}

QByteArray encoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (std::strcmp(format, "jpeg") == 0) writer.setQuality(90);
    if (!writer.write(image)) throw std::runtime_error("cannot encode");
    return bytes;
}

// A red photo with a band of fine detail, so that it is no tiny file.
QByteArray photo(int width, int height, bool progressive) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = height * 9 / 10; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] = qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) & 255);
    }
    return encoded(image, "jpeg", progressive);
}

// A GIF of a large screen whose one frame is a single pixel, padded past
// 64 KB by a comment before it.
QByteArray gifOfScreen(int width, int height, int commentBytes) {
    QByteArray out("GIF89a");
    const auto little = [&](int v) { out.append(char(v & 255)).append(char((v >> 8) & 255)); };
    little(width);
    little(height);
    out.append(char(0)).append(char(0)).append(char(0));
    for (int left = commentBytes; left > 0; left -= 255) {
        if (left == commentBytes) out.append(char(0x21)).append(char(0xFE));
        const int block = std::min(left, 255);
        out.append(char(block)).append(QByteArray(block, 'x'));
        if (left <= 255) out.append(char(0));
    }
    out.append(char(0x2C));
    little(0);
    little(0);
    little(1);
    little(1);
    out.append(char(0x80)).append(QByteArray("\xFF\x00\x00\x00\x00\xFF", 6));
    out.append(QByteArray("\x02\x02\x44\x01\x00", 5)).append(char(0x3B));
    return out;
}

QByteArray onePng(int width, int height, QImage::Format format, QColor color) {
    QImage image(width, height, format);
    if (format == QImage::Format_Indexed8) {
        image.setColorTable({color.rgb(), qRgb(0, 0, 0)});
        image.fill(0);
    } else {
        image.fill(color);
    }
    return encoded(image, "png");
}

// A small progressive JPEG whose frame says it is 20000 x 20000.
QByteArray progressiveHeaderOf(int side) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes = encoded(image, "jpeg", true);
    const qsizetype frame = bytes.indexOf("\xFF\xC2");
    qToBigEndian<quint16>(static_cast<quint16>(side), bytes.data() + frame + 5);
    qToBigEndian<quint16>(static_cast<quint16>(side), bytes.data() + frame + 7);
    return bytes;
}

struct RealPicture {
    const char* name;
    std::function<QByteArray()> bytes;
    QSize shown;  // invalid: refused as too large
    QColor color;  // invalid: not looked at
    int tolerance = 12;  // off by at most this in each channel
};

class RealSizePictures : public ::testing::TestWithParam<RealPicture> {};

TEST_P(RealSizePictures, ShowOrAreRefusedWithinWhatTheyAreCharged) {
    const RealPicture& p = GetParam();
    // The decoders' own code is loaded before anything is measured.
    QImage::fromData(photo(64, 64, true), "jpeg");
    QImage::fromData(onePng(8, 8, QImage::Format_Indexed8, Qt::blue), "png");
    QImage::fromData(gifOfScreen(8, 8, 0), "gif");

    TempDrives t;
    const QByteArray bytes = p.bytes();
    fs::create_directories(t.host("pics"));
    std::ofstream(t.host("pics/real"), std::ios::binary).write(bytes.constData(), bytes.size());
    const platform::PictureBytes header(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size()));
    ASSERT_TRUE(platform::decodedExtent(header)) << "the walk does not know the picture's size";
    // Shrunk to a kept copy's room, the first room a large picture has.
    const auto cost = platform::decodePeakBytes(header, {256, 256});
    ASSERT_TRUE(cost);
    // The bytes are held while they are walked, not while they decode.
    const std::uint64_t charged = p.shown.isValid() ? std::max<std::uint64_t>(*cost, bytes.size()) : bytes.size();

    const bool measured = resetPeak();
    const long before = statusKiB("VmRSS:");
    const platform::PictureProbe probe = platform::probePicture("c:\\pics\\real");
    const long peak = statusKiB("VmHWM:");
    if (!p.shown.isValid()) {
        EXPECT_EQ(probe.problem, platform::PictureProblem::TooLarge);
        EXPECT_GT(*cost, std::uint64_t{160} << 20) << "refused though it fits";
    } else {
        ASSERT_EQ(probe.problem, platform::PictureProblem::None);
        const platform::DecodedPicture shown = platform::decodedPicture("c:\\pics\\real");
        ASSERT_EQ(shown.images.size(), 1u);
        EXPECT_EQ(shown.images.front().size(), p.shown);
        if (p.color.isValid()) {
            const QColor at = shown.images.front().pixelColor(p.shown.width() / 2, 5);
            EXPECT_NEAR(at.red(), p.color.red(), p.tolerance);
            EXPECT_NEAR(at.green(), p.color.green(), p.tolerance);
            EXPECT_NEAR(at.blue(), p.color.blue(), p.tolerance);
        }
    }
    if (kSanitized) GTEST_SKIP() << "a sanitizer's memory hides the decode's";
    if (!measured) GTEST_SKIP() << "the kernel does not let the peak memory be reset";
    // A worker's stack, the kept copy's encoding, the decoders' tables.
    constexpr long kSlackKiB = 6 * 1024;
    EXPECT_LE(peak - before, static_cast<long>(charged / 1024) + kSlackKiB)
        << "charged " << charged / 1024 << " KiB, file " << bytes.size() / 1024 << " KiB";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RealSizePictures,
    ::testing::Values(
        RealPicture{"BaselineJpeg", [] { return photo(3000, 2000, false); }, QSize(256, 170), Qt::red},
        RealPicture{"ProgressiveJpeg", [] { return photo(3000, 2000, true); }, QSize(256, 170), Qt::red},
        RealPicture{"GifOfALargeScreen", [] { return gifOfScreen(3000, 2000, 70 << 10); }, QSize(256, 170), {}},
        RealPicture{"PalettePng", [] { return onePng(4000, 3000, QImage::Format_Indexed8, Qt::blue); },
                    QSize(256, 192), Qt::blue},
        RealPicture{"GreyPng", [] { return onePng(4000, 3000, QImage::Format_Grayscale8, QColor(128, 128, 128)); },
                    QSize(256, 192), QColor(128, 128, 128)},
        RealPicture{"DeepPngWithAlpha",
                    [] { return onePng(2000, 1500, QImage::Format_RGBA64, QColor(255, 0, 0, 128)); },
                    QSize(256, 192),
                    {}},
        // Their first bytes misstate their size: the directory of an icon,
        // a size after a long comment, passes that Qt decodes whole.
        RealPicture{"IconWhoseEntryHoldsALargePng", [] { return testsupport::lyingIconBytes(5000, Qt::blue); },
                    QSize(256, 256), Qt::blue},
        RealPicture{"PortableBitmapWithALongComment",
                    [] { return testsupport::portableBitmapBytes('4', 6000, 6000, 70 << 10, {}); }, QSize(256, 256),
                    Qt::black},
        RealPicture{"PortablePixmapWithALongComment",
                    [] { return testsupport::portableBitmapBytes('6', 3000, 2000, 70 << 10, Qt::red); },
                    QSize(256, 170), Qt::red},
        RealPicture{"InterlacedPng", [] { return testsupport::interlacedPngBytes(3000, 2000, Qt::green); },
                    QSize(256, 170), Qt::green},
        // Each channel widened in full: white is white, not a faint grey.
        RealPicture{"Bitmap565", [] { return testsupport::sixteenBitBitmapBytes(3000, 2000, Qt::white, true); },
                    QSize(256, 170), Qt::white, 0},
        RealPicture{"Bitmap555", [] { return testsupport::sixteenBitBitmapBytes(3000, 2000, Qt::white, false); },
                    QSize(256, 170), Qt::white, 0},
        RealPicture{"ProgressiveJpegHeaderOf20000", [] { return progressiveHeaderOf(20000); }, {}, {}},
        RealPicture{"GifScreenOf7000", [] { return gifOfScreen(7000, 7000, 0); }, {}, {}},
        RealPicture{
            "PalettePngOf7000", [] { return onePng(7000, 7000, QImage::Format_Indexed8, Qt::blue); }, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Headers of the largest sizes cost more than any budget, computed without
// overflowing (the sanitizers' build runs these).
TEST(PictureCost, TheLargestHeadersCostMoreThanAnyBudget) {
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\xff\xff\xff\xff\xff\xff\xff\xff\x10\x06\0\0\0", 29);
    png.append(QByteArray(4, '\0'));
    const QByteArray gif = gifOfScreen(65535, 65535, 0);
    QByteArray jpeg = progressiveHeaderOf(65535);
    for (const QByteArray& bytes : {png, gif, jpeg}) {
        const platform::PictureBytes header(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                            static_cast<std::size_t>(bytes.size()));
        for (const platform::PictureExtent target : {platform::PictureExtent{}, platform::PictureExtent{256, 256}}) {
            const auto cost = platform::decodePeakBytes(header, target);
            ASSERT_TRUE(cost) << bytes.left(4).toHex().toStdString();
            EXPECT_GT(*cost, std::uint64_t{1} << 32) << bytes.left(4).toHex().toStdString();
        }
    }
}

// An icon file is charged by what each image's own header says, whatever
// its directory says: here a 16 x 16 PNG and a bitmap of 3000 x 3000 (its
// height, rows and mask, 6000), both listed as 16 x 16.
TEST(PictureCost, AnIconIsChargedByEachImagesOwnHeader) {
    const QByteArray png = encoded(QImage(16, 16, QImage::Format_ARGB32), "png");
    QByteArray bitmap(40, '\0');
    qToLittleEndian<quint32>(40, bitmap.data());
    qToLittleEndian<qint32>(3000, bitmap.data() + 4);
    qToLittleEndian<qint32>(6000, bitmap.data() + 8);
    qToLittleEndian<quint16>(1, bitmap.data() + 12);
    qToLittleEndian<quint16>(32, bitmap.data() + 14);
    QByteArray icon("\0\0\1\0\2\0", 6);
    quint32 at = 6 + 2 * 16;
    for (const QByteArray* image : {&png, static_cast<const QByteArray*>(&bitmap)}) {
        QByteArray entry("\x10\x10\0\0\1\0\x20\0", 8);
        entry.append(QByteArray(8, '\0'));
        qToLittleEndian<quint32>(static_cast<quint32>(image->size()), entry.data() + 8);
        qToLittleEndian<quint32>(at, entry.data() + 12);
        at += static_cast<quint32>(image->size());
        icon += entry;
    }
    icon += png + bitmap;
    const platform::PictureBytes bytes(reinterpret_cast<const unsigned char*>(icon.constData()),
                                       static_cast<std::size_t>(icon.size()));
    const auto extent = platform::decodedExtent(bytes);
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->width, 3000u);
    EXPECT_EQ(extent->height, 3000u);
    for (const platform::PictureExtent box : {platform::PictureExtent{}, platform::PictureExtent{256, 256}}) {
        const auto cost = platform::decodePeakBytes(bytes, box);
        ASSERT_TRUE(cost);
        EXPECT_GE(*cost, std::uint64_t{3000} * 3000 * 4) << "box " << box.width;
    }
}

// What the decodes leave behind stays for the run: a board of pictures of a
// megapixel keeps each at the size it is drawn, not whole.
TEST(PictureMemory, ABoardOfMegapixelPicturesKeepsThemSmall) {
    TempDrives t;
    fs::create_directories(t.host("pics"));
    const QByteArray bytes = onePng(1000, 1000, QImage::Format_RGB32, Qt::darkCyan);
    std::ofstream(t.host("pics/p0.png"), std::ios::binary).write(bytes.constData(), bytes.size());
    constexpr int kPictures = 24;
    for (int n = 1; n < kPictures; ++n)
        fs::create_hard_link(t.host("pics/p0.png"), t.host("pics/p" + std::to_string(n) + ".png"));
    ::malloc_trim(0);
    const long before = statusKiB("VmRSS:");
    for (int n = 0; n < kPictures; ++n) {
        const std::string dos = "c:\\pics\\p" + std::to_string(n) + ".png";
        ASSERT_EQ(platform::probePicture(dos).problem, platform::PictureProblem::None);
        const platform::DecodedPicture shown = platform::decodedPicture(dos);
        ASSERT_EQ(shown.images.size(), 1u);
        EXPECT_EQ(shown.images.front().size(), QSize(256, 256));
    }
    ::malloc_trim(0);
    if (kSanitized) GTEST_SKIP() << "a sanitizer's memory hides the pictures'";
    // Whole, they would hold 4 MB each.
    EXPECT_LT(statusKiB("VmRSS:") - before, kPictures * 1024L) << "KiB held by " << kPictures << " pictures";
}

// An XPM, a format the walk does not know, of one colour.
QByteArray xpm(int side) {
    QByteArray out("/* XPM */\nstatic const char *picture[] = {\n\"");
    out.append(QByteArray::number(side)).append(' ').append(QByteArray::number(side)).append(" 1 1\",\n");
    out.append("\"a c #0000FF\",\n");
    const QByteArray row = '"' + QByteArray(side, 'a') + "\",\n";
    for (int y = 0; y < side; ++y) out.append(row);
    out.append("};\n");
    return out;
}

struct BudgetPair {
    const char* name;
    std::function<QByteArray()> first;
    std::function<QByteArray()> second;
};

class DecodesThatTogetherPassTheBudget : public ::testing::TestWithParam<BudgetPair> {};

// Two decodes that cannot both hold the budget take turns: the second
// starts when the first lets its part go, both answer, and the memory they
// took at once stays within the budget. A picture whose format the walk
// does not know is charged the whole budget: it decodes alone.
TEST_P(DecodesThatTogetherPassTheBudget, TakeTurnsAndBothAnswer) {
    TempDrives t;
    fs::create_directories(t.host("pics"));
    const std::pair<const char*, QByteArray> pictures[] = {{"pics/one", GetParam().first()},
                                                           {"pics/two", GetParam().second()}};
    for (const auto& [name, bytes] : pictures)
        std::ofstream(t.host(name), std::ios::binary).write(bytes.constData(), bytes.size());
    platform::setPictureWaitLimit(20);
    const bool measured = resetPeak();
    const long before = statusKiB("VmRSS:");
    std::atomic<int> answered{0};
    std::vector<std::thread> askers;
    for (const char* dos : {"c:\\pics\\one", "c:\\pics\\two"})
        askers.emplace_back([&answered, dos] {
            if (platform::probePicture(dos).problem == platform::PictureProblem::None) ++answered;
        });
    for (std::thread& asker : askers) asker.join();
    const long peak = statusKiB("VmHWM:");
    platform::setPictureWaitLimit(30);
    EXPECT_EQ(answered, 2) << "a decode waiting for the budget was not woken when it was let go";
    for (const char* dos : {"c:\\pics\\one", "c:\\pics\\two"})
        EXPECT_EQ(platform::decodedPicture(dos).images.front().width(), 256) << dos;
    if (kSanitized) GTEST_SKIP() << "a sanitizer's memory hides the decodes'";
    if (!measured) GTEST_SKIP() << "the kernel does not let the peak memory be reset";
    constexpr long kBudgetKiB = 160 * 1024;
    constexpr long kSlackKiB = 6 * 1024;
    EXPECT_LE(peak - before, kBudgetKiB + kSlackKiB) << "KiB held at once: the decodes did not take turns";
}

INSTANTIATE_TEST_SUITE_P(Pairs, DecodesThatTogetherPassTheBudget,
                         ::testing::Values(
        // 4600 x 4600 at 6 bytes a pixel: 127 MB each of 160.
                             BudgetPair{"TwoPalettePngs",
                                        [] { return onePng(4600, 4600, QImage::Format_Indexed8, Qt::blue); },
                                        [] { return onePng(4600, 4600, QImage::Format_Indexed8, Qt::blue); }},
                             BudgetPair{"TwoXpms", [] { return xpm(4600); }, [] { return xpm(4600); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
