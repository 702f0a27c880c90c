// The board's pictures through the real Qt view, offscreen: the board is
// built without waiting for any picture's decode, each picture shows once
// it is decoded, and one found to be none gives way to the layout's icon.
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

}  // namespace
}  // namespace systemtest
