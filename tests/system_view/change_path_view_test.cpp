// Change Path/Filename through the real Qt view, offscreen: a game on the
// board is pointed at another program by typing, and the next click on its
// button starts that program.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <filesystem>

#include "paths/change_path_filename.hpp"
#include "paths/change_path_filename_confirm.hpp"
#include "view_system_fixture.hpp"
#include "view/form_window.hpp"

namespace systemtest {
namespace {

namespace fs = std::filesystem;
using brindlemoor::ChangePathFilename;
using brindlemoor::ChangePathFilenameConfirm;
using brindlemoor::form;

class ChangePathThroughTheView : public ViewSystemTest {};

TEST_F(ChangePathThroughTheView, NextClickStartsTheNewCommandLine) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    const fs::path oldRan = script("old");
    const fs::path newRan = script("new");
    putGame(1, "Maze", "c:\\games\\old.sh");

    start();
    auto& board = form<brindlemoor::Brindlemoor>();
    ASSERT_TRUE(renderer.window(board)->isVisible());

    // Change Path/Filename, as the menu will run it.
    forms::dispatch([] { form<ChangePathFilename>().load(); });
    settle();
    QComboBox* list = widget<QComboBox>(form<ChangePathFilename>(), "GameName");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), "Maze");
    type(form<ChangePathFilename>(), "PathFilename", "c:\\games\\new.sh");
    click(form<ChangePathFilename>(), "OK");
    EXPECT_FALSE(form<ChangePathFilename>().isLoaded());
    QLabel* changed = widget<QLabel>(form<ChangePathFilenameConfirm>(), "ChangedGame");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->text(), "Maze");
    click(form<ChangePathFilenameConfirm>(), "OK");
    EXPECT_FALSE(form<ChangePathFilenameConfirm>().isLoaded());

    // The board looks the same; its button now starts the new script.
    EXPECT_EQ(widget<QAbstractButton>(board, "Command", 1)->text(), "Maze");
    click(board, "Command", 1);
    EXPECT_TRUE(fs::exists(newRan));
    EXPECT_FALSE(fs::exists(oldRan));
    ASSERT_NE(renderer.window(board), nullptr);
    EXPECT_TRUE(renderer.window(board)->isVisible());
}

}  // namespace
}  // namespace systemtest
