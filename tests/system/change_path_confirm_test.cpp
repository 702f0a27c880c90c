// "Path/Filename Changed": shown by its flag while the change goes on in any
// case, naming the game chosen in the dialog while the dialog still holds
// the choice, and keeping its first name while it stays open.
#include "paths/change_path_filename.hpp"
#include "paths/change_path_filename_confirm.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::ChangePathFilename;
using brindlemoor::ChangePathFilenameConfirm;
using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::WriteSetting;
using Text = std::optional<std::string>;

class ChangePathConfirm : public SystemTest {
protected:
    void SetUp() override {
        firstRunDone();
        putGame(1, "Pong", "pong.exe");
        putGame(5, "Maze", "maze.exe");
        putGame(8, "Chess", "chess.exe");
        forms::dispatch([] { brindlemoor::ShowBoard(); });
    }
    ChangePathFilename& dialog() { return form<ChangePathFilename>(); }
    ChangePathFilenameConfirm& confirm() { return form<ChangePathFilenameConfirm>(); }
    void change(const std::string& name, const std::string& path) {
        forms::dispatch([] { form<ChangePathFilename>().load(); });
        forms::gesture::changeText(dialog().GameName, name);
        forms::gesture::changeText(dialog().PathFilename, path);
        forms::gesture::click(dialog().OK);
    }
};

// The confirmation reads the dialog's list while the dialog is still open:
// read after it had closed, the list would have been filled afresh with
// slot 1's game, and the dialog would be back on screen.
TEST_F(ChangePathConfirm, NamesTheGameChosenInTheOpenDialog) {
    change("Maze", "c:\\new.exe");
    ASSERT_TRUE(confirm().isShown());
    EXPECT_EQ(confirm().ChangedGame->caption(), "Maze");
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_EQ(ReadSetting("Command5", "Path", ""), "c:\\new.exe");
    EXPECT_EQ(ReadSetting("ChangePathFilenameConfirm", "ShowWindow", ""), "1");
}

TEST_F(ChangePathConfirm, OpenWindowKeepsItsFirstName) {
    change("Maze", "c:\\maze2.exe");
    change("Chess", "c:\\chess2.exe");
    EXPECT_EQ(confirm().ChangedGame->caption(), "Maze");
    EXPECT_EQ(ReadSetting("Command8", "Path", ""), "c:\\chess2.exe");
    forms::gesture::click(confirm().OK);
    EXPECT_FALSE(confirm().isLoaded());
    change("Chess", "c:\\chess3.exe");
    EXPECT_EQ(confirm().ChangedGame->caption(), "Chess");
}

TEST_F(ChangePathConfirm, BoxSetsTheMenuMarkAndOkStoresIt) {
    change("Maze", "c:\\new.exe");
    boardItem("mnuChangePathFilenameConfirmation")->setChecked(true);
    forms::gesture::click(confirm().ShowWindow);
    EXPECT_FALSE(boardItem("mnuChangePathFilenameConfirmation")->checked());
    EXPECT_EQ(ReadSetting("ChangePathFilenameConfirm", "ShowWindow", ""), "1");
    forms::gesture::click(confirm().OK);
    EXPECT_EQ(ReadSetting("ChangePathFilenameConfirm", "ShowWindow", ""), "0");
    // Switched off: the next change shows nothing and still stores its path.
    change("Pong", "c:\\pong2.exe");
    EXPECT_TRUE(confirm().isLoaded());
    EXPECT_FALSE(confirm().isShown());
    EXPECT_EQ(ReadSetting("Command1", "Path", ""), "c:\\pong2.exe");
}

struct FlagCase {
    Text flag;
    bool shown;
    Text storedAfter;
};

class ChangePathConfirmFlag : public ChangePathConfirm, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ChangePathConfirmFlag, ShowsByItsFlagAndThePathChangesEitherWay) {
    if (GetParam().flag) WriteSetting("ChangePathFilenameConfirm", "ShowWindow", *GetParam().flag);
    else brindlemoor::DeleteSection("ChangePathFilenameConfirm");
    change("Maze", "c:\\new.exe");
    EXPECT_TRUE(confirm().isLoaded());
    EXPECT_EQ(confirm().isShown(), GetParam().shown);
    EXPECT_EQ(confirm().ChangedGame->caption(), GetParam().shown ? "Maze" : "");
    EXPECT_EQ(ReadSetting("ChangePathFilenameConfirm", "ShowWindow", "<absent>"),
              GetParam().storedAfter.value_or("<absent>"));
    EXPECT_EQ(ReadSetting("Command5", "Path", ""), "c:\\new.exe");
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_TRUE(rt.boxes().empty());
}

// Text that is no number counts as an absent flag: the window shows and the
// store is mended.
INSTANTIATE_TEST_SUITE_P(Cases, ChangePathConfirmFlag,
                         ::testing::Values(FlagCase{std::nullopt, true, "1"}, FlagCase{"1", true, "1"},
                                           FlagCase{"01", true, "1"}, FlagCase{"0", false, "0"},
                                           FlagCase{"2", false, "2"}, FlagCase{"abc", true, "1"},
                                           FlagCase{"", true, "1"}),
                         [](const auto& info) { return caseName(info.param.flag); });

}  // namespace
}  // namespace systemtest
