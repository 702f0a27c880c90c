// The structure walk as the pure function it is: bytes in, an answer out,
// for every picture of the bad-picture table that has bytes of its own.
#include "platform/picture_structure.hpp"
#include "support/picture_files.hpp"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace {

using testsupport::BadPicture;

platform::PictureBytes bytesOf(const QByteArray& b) {
    return {reinterpret_cast<const unsigned char*>(b.constData()), static_cast<std::size_t>(b.size())};
}

bool holds(const QByteArray& b) { return platform::holdsItsWhole(bytesOf(b), static_cast<std::uint64_t>(b.size())); }

class StructureOfCutPictures : public ::testing::TestWithParam<BadPicture> {};

TEST_P(StructureOfCutPictures, TheWholeHoldsItsLayoutAndTheCutDoesNot) {
    const QByteArray whole = testsupport::wholePictureBytes(GetParam());
    EXPECT_TRUE(holds(whole));
    EXPECT_TRUE(platform::structureNeedsEveryByte(bytesOf(whole.left(64))) ||
                GetParam() == BadPicture::CutTopDownBitmap);
    EXPECT_FALSE(holds(testsupport::badPictureBytes(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StructureOfCutPictures,
                         ::testing::Values(BadPicture::CutGif, BadPicture::CutRleBitmap,
                                           BadPicture::CutTopDownBitmap, BadPicture::CutRleOddRuns,
                                           BadPicture::CutRle4OddRuns, BadPicture::CutLargeRle4),
                         [](const auto& info) { return testsupport::testName(info.param); });

// A run-length bitmap holds its whole once every row has ended, its end
// mark or not; without the mark, a missing row is a cut.
TEST(PictureStructure, ARunLengthBitmapWithoutItsEndMarkHoldsItsRows) {
    const QByteArray unmarked = testsupport::rle4BitmapBytes(96, 64, false);
    EXPECT_TRUE(holds(unmarked));
    // The last row's runs and its end gone: the header still says 64 rows.
    const qsizetype lastRow = unmarked.lastIndexOf(QByteArray("\0\0", 2), unmarked.size() - 3);
    EXPECT_FALSE(holds(unmarked.left(lastRow + 2)));
}

// Headers whose sizes overflow or run past the end hold nothing, and the
// walk computes them without overflowing (the sanitizers' build runs these).
class CraftedHeaders : public ::testing::TestWithParam<BadPicture> {};

TEST_P(CraftedHeaders, HoldNothing) {
    const QByteArray bytes = testsupport::badPictureBytes(GetParam());
    EXPECT_FALSE(holds(bytes));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CraftedHeaders,
                         ::testing::Values(BadPicture::HugeBitmapHeader, BadPicture::GifTablePastEnd,
                                           BadPicture::JpegSegmentPastEnd),
                         [](const auto& info) { return testsupport::testName(info.param); });

// An uncompressed bitmap is judged from its header and the file's size: its
// rows need not be read.
TEST(PictureStructure, AnUncompressedBitmapIsJudgedFromItsStartAndItsSize) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "BMP"));
    const QByteArray start = bmp.left(64);
    EXPECT_FALSE(platform::structureNeedsEveryByte(bytesOf(start)));
    const auto size = static_cast<std::uint64_t>(bmp.size());
    EXPECT_TRUE(platform::holdsItsWhole(bytesOf(start), size));
    EXPECT_FALSE(platform::holdsItsWhole(bytesOf(start), size - 1));
    // A format it does not know is left to its decoder.
    EXPECT_TRUE(holds(QByteArray("\x89PNG\r\n\x1a\n", 8)));
}

// A portable bitmap's header is read to its end however long its comments:
// a file whose header runs past its start is walked whole, and one whose
// header or raw rows never end holds nothing.
TEST(PictureStructure, APortableBitmapsHeaderIsReadWhateverItsComments) {
    const QByteArray commented = testsupport::portableBitmapBytes('4', 64, 48, 70 << 10, {});
    EXPECT_TRUE(platform::structureNeedsEveryByte(bytesOf(commented.left(64 << 10))));
    EXPECT_TRUE(holds(commented));
    const auto header = platform::portableHeader(bytesOf(commented));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 64u);
    EXPECT_EQ(header->height, 48u);
    EXPECT_EQ(commented.size() - qsizetype(header->pixelsAt), 8 * 48);
    // The comment runs to the end of the file: no size after it.
    EXPECT_FALSE(holds(commented.left(60 << 10)));
    // Raw rows cut short.
    EXPECT_FALSE(holds(commented.left(commented.size() - 1)));
    const QByteArray pixmap = testsupport::portableBitmapBytes('6', 30, 20, 10, Qt::red);
    EXPECT_FALSE(platform::structureNeedsEveryByte(bytesOf(pixmap.left(64))));
    EXPECT_TRUE(holds(pixmap));
    EXPECT_FALSE(holds(pixmap.left(pixmap.size() - 1)));
    EXPECT_FALSE(holds(QByteArray("P6 30 20", 8)));
}

}  // namespace
