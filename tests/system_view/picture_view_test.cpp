// The board's pictures through the real Qt view, offscreen: the board is
// built without waiting for any picture's decode, each picture shows once
// it is decoded, one found to be none gives way to the layout's icon, and a
// picture of 16 bits a channel is drawn as its 8-bit twin is, decoded or
// from its kept small copy.
#include <QColor>
#include <QFile>
#include <QImage>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/picture_decoder.hpp"
#include "support/picture_files.hpp"
#include "ui/board.hpp"
#include "view/graphical_button.hpp"
#include "view_support/modal_watch.hpp"
#include "view_system_fixture.hpp"

namespace systemtest {
namespace {

namespace fs = std::filesystem;

class PicturesThroughTheView : public ViewSystemTest {
protected:
    void SetUp() override {
        firstRunDone();
        brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
        fs::create_directories(home.driveC() / "pics");
    }
    void putPictureGame(int slot, const std::string& file) {
        putGame(slot, "Game " + std::to_string(slot));
        brindlemoor::WriteSetting(brindlemoor::SlotSection(slot), "Picture", "c:\\pics\\" + file);
    }
    view::GraphicalButton* gameButton(int slot) { return widget<view::GraphicalButton>(board(), "Command", slot); }
    QImage drawn(int slot) {
        view::GraphicalButton* button = gameButton(slot);
        return button ? button->picture().toImage() : QImage();
    }
    bool allDrawn(std::initializer_list<int> games) {
        for (int slot : games)
            if (drawn(slot).isNull()) return false;
        return true;
    }
};

// A small file that is no picture: the board does not wait for it, and once
// its decode says so the button shows the layout's icon, as a game without
// a picture of its own does, while a good picture beside it shows itself.
TEST_F(PicturesThroughTheView, ABadSmallPictureEndsWithTheLayoutsIcon) {
    fs::copy_file(std::string(BM_SOURCE_DIR) + "/resources/joystick.png", home.driveC() / "pics" / "maze.png");
    testsupport::makeBadPicture(home.driveC() / "pics" / "bad.bmp", testsupport::BadPicture::Truncated);
    putPictureGame(1, "maze.png");
    putPictureGame(2, "bad.bmp");
    putGame(3, "No Picture Of Its Own");
    start();
    const QImage icon = drawn(3);
    ASSERT_FALSE(icon.isNull());
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return drawn(2) == icon; }, "the layout's icon on the bad picture's button"));
    EXPECT_EQ(board().Command[2]->picture(), platform::resource::programIcon);
    EXPECT_EQ(brindlemoor::ReadSetting("Command2", "Picture", ""), "c:\\pics\\bad.bmp");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !drawn(1).isNull(); }, "the good picture on its button"));
    EXPECT_NE(drawn(1), icon);
}

// Red at half alpha, 16 and 8 bits a channel, large (shrunk at its decode
// and kept small) and small (drawn as it is): each 16-bit picture is
// drawn as its twin, on the first start and from the kept copies.
TEST_F(PicturesThroughTheView, SixteenBitPicturesAreDrawnAsTheirEightBitTwins) {
    const QColor halfRed(255, 0, 0, 128);
    const auto write = [&](const std::string& name, QSize size, QImage::Format format) {
        QImage image(size, format);
        image.fill(halfRed);
        const fs::path file = home.driveC() / "pics" / name;
        ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
        QFile written(QString::fromStdString(file.string()));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        ASSERT_EQ(int(written.read(25).at(24)), format == QImage::Format_RGBA64 ? 16 : 8) << name;
    };
    struct Twins {
        int deep, eightBit;
    };
    const Twins twins[] = {{1, 2}, {3, 4}};
    write("large16.png", QSize(1600, 1200), QImage::Format_RGBA64);
    write("large8.png", QSize(1600, 1200), QImage::Format_ARGB32);
    write("small16.png", QSize(96, 96), QImage::Format_RGBA64);
    write("small8.png", QSize(96, 96), QImage::Format_ARGB32);
    putPictureGame(1, "large16.png");
    putPictureGame(2, "large8.png");
    putPictureGame(3, "small16.png");
    putPictureGame(4, "small8.png");

    const auto expectTwinsAlike = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(testsupport::waitUntil([&] { return allDrawn({1, 2, 3, 4}); }, "the four pictures"));
        for (const Twins& t : twins) {
            const QImage deep = drawn(t.deep);
            const QImage eightBit = drawn(t.eightBit);
            ASSERT_EQ(deep.size(), eightBit.size()) << "game " << t.deep;
            const QPoint middle(deep.width() / 2, deep.height() / 2);
            const QColor d = deep.pixelColor(middle);
            const QColor e = eightBit.pixelColor(middle);
            EXPECT_NEAR(e.alpha(), 128, 2) << "game " << t.eightBit;
            EXPECT_NEAR(d.alpha(), e.alpha(), 2) << "game " << t.deep;
            EXPECT_NEAR(d.red(), e.red(), 2) << "game " << t.deep;
            EXPECT_NEAR(d.green(), e.green(), 2) << "game " << t.deep;
            EXPECT_NEAR(d.blue(), e.blue(), 2) << "game " << t.deep;
        }
    };
    start();
    expectTwinsAlike("decoded at the first start");

    // The next start: the large pictures come from the copies kept of them,
    // which are read, not written again.
    const fs::path kept = home.root() / "cache" / "thumbnails" / "large";
    std::map<fs::path, ino_t> copies;
    for (const auto& entry : fs::directory_iterator(kept)) {
        struct stat st{};
        ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
        copies[entry.path()] = st.st_ino;
    }
    ASSERT_EQ(copies.size(), 2u);
    platform::forgetDecodedPictures();
    forms::dispatch([] { brindlemoor::RebuildBoard(); });
    settle();
    expectTwinsAlike("from the kept copies");
    for (const auto& [copy, inode] : copies) {
        struct stat st{};
        ASSERT_EQ(::stat(copy.c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, inode) << copy << " was written again: the copy was not used";
    }
}

}  // namespace
}  // namespace systemtest
