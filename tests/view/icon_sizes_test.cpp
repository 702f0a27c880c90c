// An icon file with several images on a graphical button: the image that
// suits the button's room is shown, not whichever the file lists first.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QScreen>

#include "platform/picture_decoder.hpp"
#include "platform/pictures.hpp"
#include "support/picture_files.hpp"
#include "view/renderer.hpp"
#include "view/host_look.hpp"
#include "view/graphical_button.hpp"
#include "view_fixture.hpp"
#include "view_support/modal_watch.hpp"

namespace viewtest {
namespace {

struct RoomCase {
    const char* name;
    int width, height;     // of the button, twips
    double fontSize;       // of its caption, points
    int shownSize;         // of the image shown, pixels
    QColor shownColor;
};

const RoomCase kRooms[] = {
    {"GameButtonTakesTheLargestThatFits", 1215, 855, 8.25, 32, Qt::red},
    {"ALargeCaptionLeavesRoomForASmallerOne", 1215, 855, 14, 16, Qt::green},
    {"WideButtonTakesALargerOne", 2400, 1800, 8.25, 48, Qt::blue},
    {"ButtonTooSmallForAnyTakesTheSmallest", 300, 300, 8.25, 16, Qt::green},
};

class IconSizes : public ViewTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(IconSizes, TheButtonShowsTheImageThatSuitsItsRoom) {
    const RoomCase& c = GetParam();
    std::filesystem::create_directories(home.driveC() / "pics");
    testsupport::writeIconFile(home.driveC() / "pics" / "sizes.ico",
                               {{256, Qt::yellow}, {16, Qt::green}, {48, Qt::blue}, {32, Qt::red}});
    TestForm form("Board", [&](TestForm&, forms::Layout& l) {
        l.window().size(6000, 4500);
        l.add<forms::CommandButton>("Command1")
            .caption("Maze")
            .style(forms::ButtonStyle::Graphical)
            .bounds(0, 0, c.width, c.height)
            .font("MS Sans Serif", c.fontSize)
            .picture("c:\\pics\\sizes.ico");
    });
    showForm(form);
    auto* b = widget<view::GraphicalButton>(form, "Command1");
    ASSERT_NE(b, nullptr);
    // Shown once its decode, apart from the window, is done.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !b->picture().isNull(); }, "the icon on the button"));
    EXPECT_EQ(b->picture().size(), QSize(c.shownSize, c.shownSize));
    EXPECT_EQ(b->picture().toImage().pixelColor(c.shownSize / 2, c.shownSize / 2), c.shownColor);
}

INSTANTIATE_TEST_SUITE_P(Rooms, IconSizes, ::testing::ValuesIn(kRooms),
                         [](const auto& info) { return std::string(info.param.name); });

// A huge picture is decoded no larger than it can be drawn: shrunk to the
// button's room, and for a window's background to the screen. A picture
// that fits is decoded as it is, and a small one larger than its room is
// still cut, not shrunk.
TEST_F(ViewTest, AHugePictureIsDecodedAtTheSizeItIsDrawn) {
    std::filesystem::create_directories(home.driveC() / "pics");
    testsupport::writePngFile(home.driveC() / "pics" / "huge.png", 5600, 2800, Qt::white);
    testsupport::writeBitmapFile(home.driveC() / "pics" / "small.bmp", 200, 100, Qt::blue);
    TestForm form("Board", [&](TestForm&, forms::Layout& l) {
        l.window().size(6000, 4500).picture("c:\\pics\\huge.png");
        l.add<forms::CommandButton>("Command1")
            .style(forms::ButtonStyle::Graphical)
            .bounds(0, 0, 1215, 855)
            .picture("c:\\pics\\huge.png");
        l.add<forms::CommandButton>("Command2")
            .style(forms::ButtonStyle::Graphical)
            .bounds(1215, 0, 1215, 855)
            .picture("c:\\pics\\small.bmp");
    });
    showForm(form);
    auto* huge = widget<view::GraphicalButton>(form, "Command1");
    ASSERT_NE(huge, nullptr);
    const QSize room = huge->size() - QSize(10, 10);
    // Decoded apart: each button shows its picture once it is ready.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !huge->picture().isNull(); }, "the huge picture on its button"));
    EXPECT_EQ(huge->picture().width(), room.width());  // half as high as wide, shrunk to the width
    EXPECT_LE(huge->picture().height(), room.height());
    auto* small = widget<view::GraphicalButton>(form, "Command2");
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return !small->picture().isNull(); }, "the small picture on its button"));
    EXPECT_EQ(small->picture().size(), QSize(200, 100));
    QPixmap background;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !(background = view::loadPicture("c:\\pics\\huge.png")).isNull(); }, "the huge picture"));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_LE(background.width(), screen.width());
    EXPECT_LE(background.height(), screen.height());
    EXPECT_FALSE(background.isNull());
}

// Pictures go on decoding when a renderer ends: its handler is no longer
// called once it is gone (under the sanitizers, a call into it would be
// caught), and the renderer left draws them.
TEST_F(ViewTest, PictureDecodesCallNoRendererAfterItEnds) {
    std::filesystem::create_directories(home.driveC() / "pics");
    std::vector<std::string> paths;
    for (int n = 0; n < 8; ++n) {
        const std::string name = "large" + std::to_string(n) + ".bmp";
        testsupport::writeBitmapFile(home.driveC() / "pics" / name, 1600, 1000, QColor::fromHsv(n * 40, 255, 255));
        paths.push_back("c:\\pics\\" + name);
    }
    auto second = std::make_unique<view::Renderer>();  // the handler is its own now
    for (const std::string& p : paths) (void)platform::decodedPicture(p);
    second.reset();
    for (const std::string& p : paths)
        EXPECT_EQ(platform::probePicture(p).problem, platform::PictureProblem::None) << p;
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace viewtest
