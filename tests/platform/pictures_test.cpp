// Which DOS paths name a picture: a file that decodes as one, judged anew
// whenever the file has changed.
#include "platform/picture_decoder.hpp"
#include "platform/pictures.hpp"
#include "support/picture_files.hpp"
#include "support/temp_drives.hpp"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>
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
    const platform::PictureProblem expected = notAFile ? platform::PictureProblem::NotAFile
                                              : GetParam() == BadPicture::CostlyGifScreen
                                                  ? platform::PictureProblem::TooLarge
                                                  : platform::PictureProblem::NotAPicture;
    EXPECT_EQ(probe.problem, expected);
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

// A valid picture whose decoded image is over Qt's own allocation limit (a
// 16-bit PNG of 4200 x 4200 decodes to 141 MB before it is shrunk) shows.
TEST(Pictures, AValidPictureOverQtsOwnImageLimitShows) {
    TempDrives t;
    fs::create_directories(t.host("pics"));
    {
        QImage deep(4200, 4200, QImage::Format_RGBX64);
        deep.fill(QColor(Qt::darkGreen));
        ASSERT_TRUE(deep.save(QString::fromStdString(t.host("pics/deep.png").string()), "PNG", 90));
    }
    const platform::PictureProbe probe = platform::probePicture("c:\\pics\\deep.png");
    EXPECT_EQ(probe.problem, platform::PictureProblem::None);
    const platform::DecodedPicture shown = platform::decodedPicture("c:\\pics\\deep.png");
    ASSERT_FALSE(shown.images.empty());
    EXPECT_EQ(shown.images.front().size(), QSize(256, 256));
    EXPECT_EQ(shown.images.front().pixelColor(5, 5).rgb(), QColor(Qt::darkGreen).rgb());
}

// A large picture is decoded once per change of its file, not at every
// start: a small copy is kept where the desktop keeps its thumbnails, in
// folders of the user's alone, written whole beside and renamed over.
TEST(Pictures, ALargePictureIsKeptSmallAcrossStartsWhileItsFileIsUnchanged) {
    TempDrives t;
    // A bitmap's size does not change with its colour.
    const fs::path file = t.host("pics/large.bmp");
    const char* const dos = "c:\\pics\\large.bmp";
    const auto shownColor = [&] {
        EXPECT_EQ(platform::probePicture(dos).problem, platform::PictureProblem::None);
        const platform::DecodedPicture shown = platform::decodedPicture(dos);
        EXPECT_EQ(shown.state, platform::DecodedPicture::State::Ready);
        return shown.images.empty() ? QColor() : shown.images.front().pixelColor(10, 10);
    };
    fs::create_directories(file.parent_path());
    const auto write = [&](QColor color) { testsupport::writeBitmapFile(file, 2400, 1200, color); };
    write(Qt::red);
    ASSERT_EQ(platform::probePicture(dos).problem, platform::PictureProblem::None);
    const fs::path thumbnails = t.driveC().parent_path() / "cache" / "thumbnails";
    const fs::path kept = thumbnails / "large";
    ASSERT_EQ(std::distance(fs::directory_iterator(kept), fs::directory_iterator()), 1);
    const fs::path copy = fs::directory_iterator(kept)->path();
    struct stat st{};
    for (const fs::path& folder : {thumbnails, kept}) {
        ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << folder;
    }
    ASSERT_EQ(::lstat(copy.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    platform::forgetDecodedPictures();  // the next start
    EXPECT_TRUE(platform::glancePicture(dos).source);
    EXPECT_EQ(shownColor(), QColor(Qt::red));
    EXPECT_EQ(platform::decodedPicture(dos).images.front().size(), QSize(256, 128));

    // A temporary file that a killed run of the program left is swept.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ::waitpid(gone, nullptr, 0);
    const fs::path left = kept / (".brindlemoor.tmp" + std::to_string(gone) + "_0");
    std::ofstream(left) << "half a copy";
    // ... and one an earlier version, which wrote its copies by hand, left.
    const fs::path leftEarlier = kept / (copy.filename().string() + ".brindlemoor" + std::to_string(gone) + "_1234");
    std::ofstream(leftEarlier) << "half a copy";
    // Held open, the first copy shows whether the next is written over it.
    const int first = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(first, 0);
    struct stat before{};
    ASSERT_EQ(::fstat(first, &before), 0);

    // Changed to the same size: only the modification time tells.
    const auto size = fs::file_size(file);
    write(Qt::blue);
    ASSERT_EQ(fs::file_size(file), size);
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
    platform::forgetDecodedPictures();
    ASSERT_EQ(platform::probePicture(dos).problem, platform::PictureProblem::None);
    EXPECT_EQ(shownColor(), QColor(Qt::blue));
    struct stat after{};
    ASSERT_EQ(::stat(copy.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the copy was written in place";
    QFile held;
    ASSERT_TRUE(held.open(first, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    QImage firstCopy;
    EXPECT_TRUE(firstCopy.loadFromData(held.readAll(), "PNG")) << "the first copy was written over";
    EXPECT_EQ(firstCopy.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_FALSE(fs::exists(left)) << "the temporary left by a killed run stays";
    EXPECT_FALSE(fs::exists(leftEarlier)) << "the temporary left by an earlier version's killed run stays";
}

// Copies planted in the thumbnail folder: only one this program wrote, for
// this version of this file, as small as a copy is, in folders nobody else
// could write to, is shown in place of the picture.
enum class Plant {
    Trusted,            // everything as the program writes it
    OtherProgram,       // another program's copy, with the right tags
    OtherTime,          // the file's size, but another modification time
    OtherNanosecond,    // the same second, another nanosecond
    OtherSize,          // the modification time, but another size
    OtherPicture,       // the right tags for another file
    Oversized,          // 4000 x 4000 with the right tags
    Truncated,          // half of a right copy
    Link,               // a link to a right copy elsewhere
    LinkedFolder,       // the folder a link to a folder holding a right copy
    OpenFolder,         // a folder anyone may write to
    GroupFolder,        // a folder the user's group may write to
    OpenThumbnails,     // the thumbnails folder above it open to anyone
    OtherOwner,         // a right copy of another user's
    OtherFolderOwner,   // a folder of another user's
    SixteenBits,        // 16 bits a channel, as an earlier version wrote it
};

struct PlantCase {
    const char* name;
    Plant plant;
};

class PlantedCopies : public ::testing::TestWithParam<PlantCase> {};

TEST_P(PlantedCopies, AreTrustedOnlyAsThisProgramWritesThem) {
    const Plant plant = GetParam().plant;
    TempDrives t;
    const fs::path file = t.host("pics/large.png");
    const char* const dos = "c:\\pics\\large.png";
    fs::create_directories(file.parent_path());
    QImage picture(2400, 1200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    const std::int64_t modified = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;

    const fs::path cache = t.driveC().parent_path() / "cache";
    fs::path kept = cache / "thumbnails" / "large";
    fs::create_directories(kept);
    fs::permissions(cache / "thumbnails", fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(kept, fs::perms::owner_all, fs::perm_options::replace);
    if (plant == Plant::LinkedFolder) {
        fs::remove(kept);
        const fs::path real = cache / "elsewhere";
        fs::create_directory(real);
        fs::permissions(real, fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directory_symlink(real, kept);
        kept = real;
    }
    const auto uriOf = [](const fs::path& f) {
        return QString::fromLatin1(QUrl::fromLocalFile(QString::fromStdString(f.string())).toEncoded());
    };
    const QString uri = uriOf(file);
    const fs::path copy =
        kept / (QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex().toStdString() + ".png");

    const int side = plant == Plant::Oversized ? 4000 : 256;
    QImage planted(side, side / 2, plant == Plant::SixteenBits ? QImage::Format_RGBX64 : QImage::Format_RGB32);
    planted.fill(Qt::blue);
    planted.setText("Software", plant == Plant::OtherProgram ? "Another Viewer" : "Brindlemoor");
    planted.setText("Thumb::URI", plant == Plant::OtherPicture ? uriOf(t.host("pics/other.png")) : uri);
    planted.setText("Thumb::MTime", QString::number(modified / 1'000'000'000 - (plant == Plant::OtherTime ? 5 : 0)));
    planted.setText("X-Brindlemoor::MTime-ns",
                    QString::number((modified + (plant == Plant::OtherNanosecond ? 1 : 0)) % 1'000'000'000));
    planted.setText("Thumb::Size", QString::number(st.st_size + (plant == Plant::OtherSize ? 1 : 0)));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(planted.save(&buffer, "PNG"));
    if (plant == Plant::Truncated) png = png.left(png.size() / 2);
    ASSERT_EQ(int(png.at(24)), plant == Plant::SixteenBits ? 16 : 8);
    const fs::path written = plant == Plant::Link ? cache / "planted.png" : copy;
    {
        std::ofstream out(written, std::ios::binary);
        out.write(png.constData(), png.size());
    }
    fs::permissions(written, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    if (plant == Plant::Link) fs::create_symlink(written, copy);
    if (plant == Plant::OpenFolder) fs::permissions(kept, fs::perms::all, fs::perm_options::replace);
    if (plant == Plant::GroupFolder)
        fs::permissions(kept, fs::perms::owner_all | fs::perms::group_all, fs::perm_options::replace);
    if (plant == Plant::OpenThumbnails)
        fs::permissions(cache / "thumbnails", fs::perms::all, fs::perm_options::replace);
    const fs::path owned = plant == Plant::OtherOwner ? copy : kept;
    if ((plant == Plant::OtherOwner || plant == Plant::OtherFolderOwner) &&
        ::chown(owned.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "cannot give a file to another user here";

    platform::forgetDecodedPictures();
    ASSERT_EQ(platform::probePicture(dos).problem, platform::PictureProblem::None);
    const platform::DecodedPicture shown = platform::decodedPicture(dos);
    ASSERT_FALSE(shown.images.empty());
    EXPECT_EQ(shown.images.front().pixelColor(10, 10), plant == Plant::Trusted ? QColor(Qt::blue) : QColor(Qt::red));
    EXPECT_LE(shown.images.front().width(), 256);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlantedCopies,
    ::testing::Values(PlantCase{"Trusted", Plant::Trusted}, PlantCase{"OtherProgram", Plant::OtherProgram},
                      PlantCase{"OtherTime", Plant::OtherTime}, PlantCase{"OtherNanosecond", Plant::OtherNanosecond},
                      PlantCase{"OtherSize", Plant::OtherSize}, PlantCase{"OtherPicture", Plant::OtherPicture},
                      PlantCase{"Oversized", Plant::Oversized}, PlantCase{"Truncated", Plant::Truncated},
                      PlantCase{"Link", Plant::Link}, PlantCase{"LinkedFolder", Plant::LinkedFolder},
                      PlantCase{"OpenFolder", Plant::OpenFolder}, PlantCase{"GroupFolder", Plant::GroupFolder},
                      PlantCase{"OpenThumbnails", Plant::OpenThumbnails}, PlantCase{"OtherOwner", Plant::OtherOwner},
                      PlantCase{"OtherFolderOwner", Plant::OtherFolderOwner},
                      PlantCase{"SixteenBits", Plant::SixteenBits}),
    [](const auto& info) { return std::string(info.param.name); });

// A link where a copy is to be written is nobody's copy: nothing is written
// through it, and the link stays as it was.
TEST(Pictures, NoCopyIsWrittenThroughALinkInItsPlace) {
    TempDrives t;
    const fs::path file = t.host("pics/large.bmp");
    fs::create_directories(file.parent_path());
    testsupport::writeBitmapFile(file, 2400, 1200, Qt::red);
    const fs::path cache = t.driveC().parent_path() / "cache";
    const fs::path kept = cache / "thumbnails" / "large";
    fs::create_directories(kept);
    fs::permissions(cache / "thumbnails", fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(kept, fs::perms::owner_all, fs::perm_options::replace);
    const QString uri = QString::fromLatin1(QUrl::fromLocalFile(QString::fromStdString(file.string())).toEncoded());
    const fs::path copy =
        kept / (QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex().toStdString() + ".png");
    const fs::path elsewhere = cache / "elsewhere.png";
    std::ofstream(elsewhere) << "someone else's";
    fs::create_symlink(elsewhere, copy);

    platform::forgetDecodedPictures();
    ASSERT_EQ(platform::probePicture("c:\\pics\\large.bmp").problem, platform::PictureProblem::None);
    EXPECT_TRUE(fs::is_symlink(copy));
    std::ifstream in(elsewhere);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's");
}

// A large JPEG whose coded data stops half-way, its end mark after, is a
// cut picture: no picture, and no small copy of its grey rows kept.
TEST(Pictures, AJpegThatStopsEarlyIsNoPictureAndIsNotKept) {
    TempDrives t;
    QImage photo(2000, 1500, QImage::Format_RGB32);
    photo.fill(Qt::red);
    for (int y = 0; y < photo.height(); y += 3) photo.setPixel(y % photo.width(), y, qRgb(0, 0, 255));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPG", 90));
    const QByteArray cut = testsupport::stoppedEarly(jpeg);
    fs::create_directories(t.host("pics"));
    std::ofstream(t.host("pics/cut.jpg"), std::ios::binary).write(cut.constData(), cut.size());
    EXPECT_EQ(platform::probePicture("c:\\pics\\cut.jpg").problem, platform::PictureProblem::NotAPicture);
    const fs::path kept = t.driveC().parent_path() / "cache" / "thumbnails" / "large";
    EXPECT_TRUE(!fs::exists(kept) || fs::is_empty(kept)) << "a copy of the cut picture was kept";
}

// Whether this process holds the file open (a worker reading it).
bool heldOpen(const fs::path& file) {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd", ec))
        if (fs::read_symlink(fd.path(), ec) == file) return true;
    return false;
}

// A file rewritten in place while it is decoded, its size and modification
// time put back as a copying tool does: the read was torn, so nothing of it
// is kept; the picture is decoded again, and its copy is the new one whole.
TEST(Pictures, APictureRewrittenWhileItIsReadIsNotKeptFromThatRead) {
    TempDrives t;
    fs::create_directories(t.host("pics"));
    QByteArray blue;
    {
        QImage picture(6000, 4000, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QBuffer buffer(&blue);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "BMP"));
    }
    for (int attempt = 0;; ++attempt) {
        ASSERT_LT(attempt, 5) << "the rewrite never came while the picture was read";
        const std::string name = "pics/torn" + std::to_string(attempt) + ".bmp";
        const fs::path file = t.host(name);
        testsupport::writeBitmapFile(file, 6000, 4000, Qt::red);
        ASSERT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(blue.size()));
        struct stat st{};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        const std::string dos = "c:\\pics\\torn" + std::to_string(attempt) + ".bmp";
        std::thread asker([&] { EXPECT_EQ(platform::probePicture(dos).problem, platform::PictureProblem::None); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!heldOpen(file) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        bool during = false;
        if (heldOpen(file)) {
            const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            // From the end back, so that the reader, from the start on,
            // meets the new rows half-way.
            constexpr qsizetype kChunk = 1 << 20;
            for (qsizetype at = (blue.size() - 1) / kChunk * kChunk; at >= 0; at -= kChunk) {
                const auto length = static_cast<std::size_t>(std::min(kChunk, blue.size() - at));
                ASSERT_EQ(::pwrite(fd, blue.constData() + at, length, at), static_cast<ssize_t>(length));
            }
            const timespec times[2] = {st.st_atim, st.st_mtim};
            ASSERT_EQ(::futimens(fd, times), 0);
            ::close(fd);
            during = heldOpen(file);
        }
        asker.join();
        if (!during) continue;
        platform::forgetDecodedPictures();  // the next start
        EXPECT_EQ(platform::probePicture(dos).problem, platform::PictureProblem::None);
        const platform::DecodedPicture shown = platform::decodedPicture(dos);
        ASSERT_FALSE(shown.images.empty());
        const QImage& image = shown.images.front();
        EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(10, image.height() - 10), QColor(Qt::blue));
        return;
    }
}

// A file another program rewrites in place passes through versions cut
// short: the picture accepted from it stays on the button until a newer
// version is judged a picture, never a blank.
TEST(Pictures, AFileRewrittenInPlaceShowsItsLastWholeVersion) {
    TempDrives t;
    const fs::path file = t.host("pics/rewritten.bmp");
    const char* const dos = "c:\\pics\\rewritten.bmp";
    fs::create_directories(file.parent_path());
    const auto shownColor = [&] {
        const platform::DecodedPicture shown = platform::decodedPicture(dos);
        return shown.images.empty() ? QColor() : shown.images.front().pixelColor(5, 5);
    };
    testsupport::writeBitmapFile(file, 64, 48, Qt::red);
    ASSERT_EQ(platform::probePicture(dos).problem, platform::PictureProblem::None);
    EXPECT_EQ(shownColor(), QColor(Qt::red));
    // Truncated and half written again, as the button asks what to show.
    testsupport::makeBadPicture(file, testsupport::BadPicture::Truncated);
    ASSERT_EQ(platform::probePicture(dos).problem, platform::PictureProblem::NotAPicture);
    EXPECT_EQ(shownColor(), QColor(Qt::red)) << "the button was left blank by a version cut short";
    // Written whole: shown once judged.
    testsupport::writeBitmapFile(file, 64, 48, Qt::blue);
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
    EXPECT_EQ(shownColor(), QColor(Qt::red)) << "the button was left blank while the new version was decoded";
    ASSERT_EQ(platform::probePicture(dos).problem, platform::PictureProblem::None);
    EXPECT_EQ(shownColor(), QColor(Qt::blue));
}

// Large pictures the user did not ask for wait: the one asked for is judged
// before the 63 a board queued, and a version of a file superseded before
// its decode began is never decoded.
class HeldDecodes : public ::testing::Test {
protected:
    ~HeldDecodes() override {
        platform::holdPictureDecodes(false);
        platform::setPictureReadyHandler(nullptr);
    }
};

TEST_F(HeldDecodes, ThePictureTheUserWaitsForIsJudgedFirst) {
    TempDrives t;
    const fs::path first = t.host("pics/board1.bmp");
    fs::create_directories(first.parent_path());
    testsupport::writeBitmapFile(first, 1600, 1000, Qt::green);
    // 63 names of one large file: 63 decodes, one file on disk.
    std::vector<std::string> board;
    for (int n = 1; n <= 63; ++n) {
        if (n > 1) fs::create_hard_link(first, t.host("pics/board" + std::to_string(n) + ".bmp"));
        board.push_back("c:\\pics\\board" + std::to_string(n) + ".bmp");
    }
    testsupport::writeBitmapFile(t.host("pics/chosen.bmp"), 1600, 1000, Qt::red);
    platform::holdPictureDecodes(true);
    for (const std::string& p : board) EXPECT_TRUE(platform::glancePicture(p).source);
    EXPECT_FALSE(platform::probePictureWithin("c:\\pics\\chosen.bmp", 0));
    platform::holdPictureDecodes(false);
    const auto chosen = platform::probePictureWithin("c:\\pics\\chosen.bmp", 20);
    ASSERT_TRUE(chosen) << "the chosen picture was not judged within 20 s";
    EXPECT_EQ(chosen->problem, platform::PictureProblem::None);
    int ready = 0;
    for (const std::string& p : board)
        ready += platform::decodedPicture(p).state == platform::DecodedPicture::State::Ready;
    EXPECT_LT(ready, 32) << "the chosen picture waited behind the board's";
    for (const std::string& p : board) EXPECT_EQ(platform::probePicture(p).problem, platform::PictureProblem::None);
}

TEST_F(HeldDecodes, AVersionSupersededBeforeItsDecodeIsNeverDecoded) {
    TempDrives t;
    const fs::path file = t.host("pics/touched.bmp");
    fs::create_directories(file.parent_path());
    testsupport::writeBitmapFile(file, 1600, 1000, Qt::red);
    std::atomic<int> decodes{0};
    platform::setPictureReadyHandler([&] { ++decodes; });
    platform::holdPictureDecodes(true);
    EXPECT_FALSE(platform::probePictureWithin("c:\\pics\\touched.bmp", 0));
    // Another program writes the file again meanwhile.
    testsupport::writeBitmapFile(file, 1600, 1000, Qt::blue);
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
    EXPECT_FALSE(platform::probePictureWithin("c:\\pics\\touched.bmp", 0));
    platform::holdPictureDecodes(false);
    ASSERT_EQ(platform::probePicture("c:\\pics\\touched.bmp").problem, platform::PictureProblem::None);
    EXPECT_EQ(platform::decodedPicture("c:\\pics\\touched.bmp").images.front().pixelColor(5, 5), QColor(Qt::blue));
    // Every decode asked for ended, a decode of the first version too were
    // one under way.
    ASSERT_TRUE(platform::pictureDecodesSettle(10)) << "decodes still queued or under way after 10 s";
    EXPECT_EQ(decodes.load(), 1);
}

// A board asks for all its pictures at once and waits for none, however
// small the file: each counts as a picture until its decode says, the
// workers decode them side by side, and each is judged without being asked
// for again.
TEST_F(HeldDecodes, ABoardWaitsForNoPictureAndAsksForAllAtOnce) {
    TempDrives t;
    fs::create_directories(t.host("pics"));
    std::vector<std::string> board;
    for (int n = 1; n <= 8; ++n) {
        testsupport::writeBitmapFile(t.host("pics/small" + std::to_string(n) + ".bmp"), 64, 48, Qt::red);
        board.push_back("c:\\pics\\small" + std::to_string(n) + ".bmp");
    }
    testsupport::makeBadPicture(t.host("pics/bad.bmp"), testsupport::BadPicture::Truncated);
    board.push_back("c:\\pics\\bad.bmp");
    std::atomic<int> decodes{0};
    platform::setPictureReadyHandler([&] { ++decodes; });
    platform::holdPictureDecodes(true);
    const auto began = std::chrono::steady_clock::now();
    for (const std::string& p : board) {
        const platform::PictureProbe glance = platform::glancePicture(p);
        EXPECT_TRUE(glance.source) << p;
        EXPECT_FALSE(glance.judged) << p;
        EXPECT_EQ(platform::decodedPicture(p).state, platform::DecodedPicture::State::Pending) << p;
    }
    // Each wait of a second, as there once was, would take 18 s.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(4))
        << "the board waited for its pictures' decodes";
    platform::holdPictureDecodes(false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (decodes < int(board.size()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(decodes.load(), int(board.size())) << "not every picture was decoded within 20 s";
    for (const std::string& p : board) {
        const platform::PictureProbe glance = platform::glancePicture(p);
        EXPECT_TRUE(glance.judged) << p;
        EXPECT_EQ(glance.source.has_value(), p != board.back()) << p;
    }
}

// With no worker to answer, a wait ends at its bound, unanswered.
TEST_F(HeldDecodes, AWaitWithNoAnswerEndsAtItsBound) {
    TempDrives t;
    fs::create_directories(t.host("pics"));
    testsupport::writeBitmapFile(t.host("pics/slow.bmp"), 64, 48, Qt::red);
    platform::holdPictureDecodes(true);
    const double limit = platform::pictureWaitLimit();
    platform::setPictureWaitLimit(0.3);
    const auto started = std::chrono::steady_clock::now();
    const platform::PictureProbe probe = platform::probePicture("c:\\pics\\slow.bmp");
    platform::setPictureWaitLimit(limit);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(probe.problem, platform::PictureProblem::Unanswered);
    EXPECT_FALSE(probe.source);
}

}  // namespace
