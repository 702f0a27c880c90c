// An icon file with several images on a graphical button: the image that
// suits the button's room is shown, not whichever the file lists first.
#include <filesystem>

#include "support/picture_files.hpp"
#include "view/graphical_button.hpp"
#include "view_fixture.hpp"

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
    EXPECT_EQ(b->picture().size(), QSize(c.shownSize, c.shownSize));
    EXPECT_EQ(b->picture().toImage().pixelColor(c.shownSize / 2, c.shownSize / 2), c.shownColor);
}

INSTANTIATE_TEST_SUITE_P(Rooms, IconSizes, ::testing::ValuesIn(kRooms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewtest
