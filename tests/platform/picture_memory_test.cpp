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
    const auto extent = platform::decodedExtent(header);
    ASSERT_TRUE(extent);
    const QSize target = QSize(int(extent->width), int(extent->height)).scaled(256, 256, Qt::KeepAspectRatio);
    const auto cost = platform::decodePeakBytes(
        header, {static_cast<std::uint32_t>(target.width()), static_cast<std::uint32_t>(target.height())});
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
            EXPECT_NEAR(at.red(), p.color.red(), 12);
            EXPECT_NEAR(at.green(), p.color.green(), 12);
            EXPECT_NEAR(at.blue(), p.color.blue(), 12);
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

// Two decodes that cannot both hold the budget take turns: the second
// starts when the first lets its part go, and both answer.
TEST(PictureBudget, TwoDecodesThatTogetherPassItBothAnswer) {
    TempDrives t;
    fs::create_directories(t.host("pics"));
    for (const char* name : {"pics/one.png", "pics/two.png"}) {
        // 4000 x 4200 at 6 bytes a pixel: 100 MB each of 160.
        const QByteArray bytes = onePng(4000, 4200, QImage::Format_Indexed8, Qt::blue);
        std::ofstream(t.host(name), std::ios::binary).write(bytes.constData(), bytes.size());
    }
    platform::setPictureWaitLimit(20);
    std::atomic<int> answered{0};
    std::vector<std::thread> askers;
    for (const char* dos : {"c:\\pics\\one.png", "c:\\pics\\two.png"})
        askers.emplace_back([&answered, dos] {
            if (platform::probePicture(dos).problem == platform::PictureProblem::None) ++answered;
        });
    for (std::thread& asker : askers) asker.join();
    platform::setPictureWaitLimit(30);
    EXPECT_EQ(answered, 2) << "a decode waiting for the budget was not woken when it was let go";
}

}  // namespace
