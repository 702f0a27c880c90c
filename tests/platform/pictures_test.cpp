// Which DOS paths name a picture: a file that decodes as one, judged anew
// whenever the file has changed.
#include "platform/picture_decoder.hpp"
#include "platform/pictures.hpp"
#include "support/picture_files.hpp"
#include "support/temp_drives.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <cctype>
#include <string>

namespace {
namespace fs = std::filesystem;
using testsupport::TempDrives;

std::string picture() {
    std::ifstream in(std::string(BM_SOURCE_DIR) + "/resources/joystick.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Pictures, AFileNamesAPictureWhileItHoldsOne) {
    TempDrives t;
    const std::string dos = "c:\\pics\\game.png";
    const struct {
        const char* what;
        std::string bytes;  // empty: no file
        bool picture;
    } states[] = {
        {"missing", "", false},
        {"not a picture", "just some text, no picture at all", false},
        {"a picture", picture(), true},
        {"overwritten, same size", std::string(picture().size(), 'x'), false},
        {"a picture again", picture(), true},
        {"removed", "", false},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.what);
        std::error_code ignored;
        fs::remove(t.host("pics/game.png"), ignored);
        if (!state.bytes.empty()) t.makeFile("pics/game.png", state.bytes);
        for (int again = 0; again < 2; ++again) {
            const auto source = platform::pictureSource(dos);
            EXPECT_EQ(source.has_value(), state.picture);
            if (source) {
                EXPECT_EQ(fs::path(*source), t.host("pics/game.png"));
            }
        }
    }
    EXPECT_TRUE(platform::pictureSource(platform::resource::programIcon));
    EXPECT_FALSE(platform::pictureSource(":/brindlemoor/none.png"));
}

// The same DOS path on another drive c: names another file.
TEST(Pictures, APathIsLookedUpAgainUnderAnotherDriveMapping) {
    TempDrives first;
    first.makeFile("pics/game.png", picture());
    ASSERT_TRUE(platform::pictureSource("c:\\pics\\game.png"));
    TempDrives second;
    second.makeFile("pics/game.png", "no picture here");
    EXPECT_FALSE(platform::pictureSource("c:\\pics\\game.png"));
}

// Files a header probe would pass, or that would hang its open: none is a
// picture, and none is opened unless it is a regular file.
class BadPictures : public ::testing::TestWithParam<testsupport::BadPicture> {};

TEST_P(BadPictures, AreNoPictureAndSaySo) {
    using testsupport::BadPicture;
    TempDrives t;
    const fs::path file = t.host("pics/bad.bmp");
    testsupport::makeBadPicture(file, GetParam());
    testsupport::FifoRelease release(file);
    const platform::PictureProbe probe = platform::probePicture("c:\\pics\\bad.bmp");
    EXPECT_FALSE(release.blocked()) << "the probe opened the FIFO";
    EXPECT_FALSE(probe.source);
    const bool notAFile =
        GetParam() == BadPicture::Fifo || GetParam() == BadPicture::Folder || GetParam() == BadPicture::Device;
    EXPECT_EQ(probe.problem, notAFile ? platform::PictureProblem::NotAFile : platform::PictureProblem::NotAPicture);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadPictures, ::testing::ValuesIn(testsupport::kBadPictures),
                         [](const auto& info) { return testsupport::testName(info.param); });

// The same pictures whole are pictures: only the cut is refused.
class CutPictures : public ::testing::TestWithParam<testsupport::BadPicture> {};

TEST_P(CutPictures, AreWholeBeforeTheCut) {
    TempDrives t;
    testsupport::writeWholePicture(t.host("pics/whole"), GetParam());
    EXPECT_EQ(platform::probePicture("c:\\pics\\whole").problem, platform::PictureProblem::None);
    testsupport::makeBadPicture(t.host("pics/cut"), GetParam());
    EXPECT_EQ(platform::probePicture("c:\\pics\\cut").problem, platform::PictureProblem::NotAPicture);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CutPictures, ::testing::ValuesIn(testsupport::kCutPictures),
                         [](const auto& info) { return testsupport::testName(info.param); });

TEST(Pictures, AMissingFileIsSaidAsMissingAndAHugeOneIsAPicture) {
    TempDrives t;
    EXPECT_EQ(platform::probePicture("c:\\pics\\none.bmp").problem, platform::PictureProblem::Missing);
    testsupport::writePngFile(t.host("pics/huge.png"), 5600, 5600, Qt::white);
    const platform::PictureProbe huge = platform::probePicture("c:\\pics\\huge.png");
    EXPECT_EQ(huge.problem, platform::PictureProblem::None);
    EXPECT_TRUE(huge.source);
}

// A large picture is decoded once per change of its file, not at every
// start: a small copy is kept where the desktop keeps its thumbnails.
TEST(Pictures, ALargePictureIsKeptSmallAcrossStartsWhileItsFileIsUnchanged) {
    TempDrives t;
    const fs::path file = t.host("pics/large.png");
    const char* const dos = "c:\\pics\\large.png";
    const auto shownColour = [&] {
        const platform::DecodedPicture shown = platform::decodedPicture(dos);
        EXPECT_EQ(shown.state, platform::DecodedPicture::State::Ready) << "decoded again";
        return shown.images.empty() ? QColor() : shown.images.front().pixelColor(10, 10);
    };
    const auto write = [&](QColor colour) {
        QImage picture(2400, 1200, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
    };
    fs::create_directories(file.parent_path());
    write(Qt::red);
    ASSERT_EQ(platform::probePicture(dos).problem, platform::PictureProblem::None);
    const fs::path kept = t.driveC().parent_path() / "cache" / "thumbnails" / "large";
    ASSERT_EQ(std::distance(fs::directory_iterator(kept), fs::directory_iterator()), 1);

    platform::forgetDecodedPictures();  // the next start
    EXPECT_TRUE(platform::glancePicture(dos).source);
    EXPECT_EQ(shownColour(), QColor(Qt::red));
    EXPECT_EQ(platform::decodedPicture(dos).images.front().size(), QSize(256, 128));

    // Changed, even to the same size: what was kept no longer counts.
    write(Qt::blue);
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
    platform::forgetDecodedPictures();
    ASSERT_EQ(platform::probePicture(dos).problem, platform::PictureProblem::None);
    EXPECT_EQ(shownColour(), QColor(Qt::blue));
}

}  // namespace
