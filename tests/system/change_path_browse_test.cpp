// Change Path/Filename's browse window over a small drive tree: the name
// label beside the add road's, the result handed to the dialog (open or
// closed meanwhile), and a drive that is not ready.
#include <filesystem>
#include <fstream>
#include <vector>

#include "games/path_filename_browse_box.hpp"
#include "paths/change_path_filename.hpp"
#include "paths/change_path_filename_browse_box.hpp"
#include "paths/change_path_filename_confirm.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

namespace fs = std::filesystem;
using brindlemoor::ChangePathFilename;
using brindlemoor::ChangePathFilenameBrowseBox;
using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::SlotSection;
using brindlemoor::WriteSetting;

// c:\games holds maze.exe and readme.txt; d: is mapped to a folder that does
// not exist. The lists open at c:\games, the launcher's current directory.
class ChangePathBrowse : public SystemTest {
protected:
    void SetUp() override {
        const fs::path c = home.driveC();
        for (const char* file : {"games/maze.exe", "games/readme.txt"}) {
            fs::create_directories((c / file).parent_path());
            std::ofstream(c / file) << "x";
        }
        platform::Drives::setCurrent(platform::Drives({{'c', c}, {'d', home.root() / "drive_d"}, {'z', "/"}}));
        oldDirectory = fs::current_path();
        fs::current_path(c / "games");
        firstRunDone();
    }
    void TearDown() override { fs::current_path(oldDirectory); }

    void build(const std::vector<std::pair<int, std::string>>& games) {
        for (const auto& [n, name] : games) putGame(n, name, "old.exe");
        forms::dispatch([] { brindlemoor::ShowBoard(); });
    }
    ChangePathFilename& dialog() { return form<ChangePathFilename>(); }
    ChangePathFilenameBrowseBox& browse() { return form<ChangePathFilenameBrowseBox>(); }
    void openDialog() {
        forms::dispatch([] { form<ChangePathFilename>().load(); });
    }
    int fileIndex(const std::string& name) {
        for (int i = 0; i < browse().FileListBox->listCount(); ++i)
            if (browse().FileListBox->list(i) == name) return i;
        ADD_FAILURE() << name << " is not listed";
        return -1;
    }

    fs::path oldDirectory;
};

// The two game-path browse windows name a game by the same walk over the
// buttons; the add road's takes the highest button that carries a game,
// this one only a button that carries the chosen name. The confirmation
// names the game exactly as this window does.
struct LabelCase {
    const char* name;
    std::vector<std::pair<int, std::string>> games;        // on the board when it was built
    std::vector<std::pair<int, std::string>> renamedLater;  // stored Captions changed since
    std::vector<std::pair<int, std::string>> removedLater;  // freed since; the hidden button keeps this caption
    std::string chosen;
    std::string addRoadLabel;
    std::string changePathLabel;
    bool gameOfTheName;  // in the store: OK confirms; otherwise it says there is none
};

// clang-format off
const LabelCase kLabelCases[] = {
    {"NoGame", {}, {}, {}, "", "", "", false},
    {"ChosenNameNotTheHighestGame", {{3, "Maze"}, {12, "Chess"}}, {}, {}, "Maze", "Chess", "Maze", true},
    {"LastMatchWinsTheStoreGivesTheText", {{3, "Maze"}, {9, "Maze"}}, {{9, "Maze II"}}, {}, "Maze", "Maze II", "Maze II", true},
    {"NameOfNoButton", {{5, "Maze"}}, {}, {}, "Tetris", "Maze", "", false},
    {"CaseMatters", {{5, "Maze"}}, {}, {}, "maze", "Maze", "", false},
    {"PlaceholderNeverMatchesItsOwnSlot", {{3, "Command5"}}, {{5, "Five"}}, {}, "Command5", "Command5", "Command5", true},
    {"RemovedGameShowsItsPlaceholder", {{3, "Maze"}}, {}, {{9, "Old"}}, "Old", "Command9", "Command9", false},
};
// clang-format on

class ChangePathNameLabel : public ChangePathBrowse, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ChangePathNameLabel, BesideTheAddRoads) {
    build(GetParam().games);
    for (const auto& [n, name] : GetParam().renamedLater) WriteSetting(SlotSection(n), "Caption", name);
    for (const auto& [n, caption] : GetParam().removedLater) {
        WriteSetting(SlotSection(n), "Caption", SlotSection(n));
        board().Command[n]->setCaption(caption);
        board().Command[n]->setVisible(false);
    }
    openDialog();
    forms::gesture::changeText(dialog().GameName, GetParam().chosen);
    forms::gesture::click(dialog().Browse);
    ASSERT_TRUE(browse().isShown());
    EXPECT_EQ(browse().GameName->caption(), GetParam().changePathLabel);

    forms::dispatch([] { form<brindlemoor::PathFilenameBrowseBox>().load(); });
    EXPECT_EQ(form<brindlemoor::PathFilenameBrowseBox>().GameName->caption(), GetParam().addRoadLabel);

    forms::gesture::changeText(dialog().PathFilename, "c:\\games\\new.exe");
    forms::gesture::click(dialog().OK);
    if (GetParam().gameOfTheName) {
        ASSERT_TRUE(form<brindlemoor::ChangePathFilenameConfirm>().isShown());
        EXPECT_EQ(form<brindlemoor::ChangePathFilenameConfirm>().ChangedGame->caption(), GetParam().changePathLabel);
    } else {
        EXPECT_FALSE(form<brindlemoor::ChangePathFilenameConfirm>().isLoaded());
        EXPECT_EQ(rt.boxes().size(), 1u);
    }
    // The dialog's OK leaves the browse window open.
    EXPECT_TRUE(browse().isShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangePathNameLabel, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangePathBrowse, ResultReachesTheDialogReopenedWithAFreshList) {
    build({{1, "Pong"}, {5, "Maze"}});
    openDialog();
    forms::gesture::changeText(dialog().GameName, "Maze");
    forms::gesture::click(dialog().Browse);
    forms::gesture::click(dialog().Cancel);
    ASSERT_FALSE(dialog().isLoaded());
    ASSERT_TRUE(browse().isShown());

    forms::gesture::selectListItem(browse().FileListBox, fileIndex("maze.exe"));
    forms::gesture::click(browse().OK);
    EXPECT_FALSE(browse().isLoaded());
    ASSERT_TRUE(dialog().isShown());
    EXPECT_EQ(dialog().PathFilename->text(), "c:\\games\\maze.exe");
    EXPECT_EQ(ReadSetting("changepathfilenamebrowsebox", "FILENAMEBOX", ""), "c:\\games\\maze.exe");
    // Reopened, the dialog chose afresh: slot 1's game, not the one before.
    EXPECT_EQ(dialog().GameName->items(), (std::vector<std::string>{"Pong", "Maze"}));
    EXPECT_EQ(dialog().GameName->text(), "Pong");
    forms::gesture::click(dialog().OK);
    EXPECT_EQ(ReadSetting("Command1", "Path", ""), "c:\\games\\maze.exe");
    EXPECT_EQ(ReadSetting("Command5", "Path", ""), "old.exe");
}

TEST_F(ChangePathBrowse, DoubleClickOnAFileHandsItToTheOpenDialog) {
    build({{5, "Maze"}});
    openDialog();
    forms::gesture::changeText(dialog().GameName, "Maze");
    forms::gesture::click(dialog().Browse);
    forms::gesture::doubleClickListItem(browse().FileListBox, fileIndex("maze.exe"));
    EXPECT_FALSE(browse().isLoaded());
    EXPECT_EQ(dialog().PathFilename->text(), "c:\\games\\maze.exe");
    EXPECT_EQ(dialog().GameName->text(), "Maze");
    forms::gesture::click(dialog().OK);
    EXPECT_EQ(ReadSetting("Command5", "Path", ""), "c:\\games\\maze.exe");
    EXPECT_EQ(ReadSetting("BrowseBox", "FileNameBox", ""), "c:\\games\\maze.exe");
}

TEST_F(ChangePathBrowse, CancelWritesNothingAndOkAtOnceEmptiesTheBox) {
    build({{5, "Maze"}});
    openDialog();
    forms::gesture::changeText(dialog().PathFilename, "typed before");
    forms::gesture::click(dialog().Browse);
    forms::gesture::click(browse().Cancel);
    EXPECT_EQ(dialog().PathFilename->text(), "typed before");
    EXPECT_EQ(ReadSetting("ChangePathFilenameBrowseBox", "FileNameBox", "<absent>"), "<absent>");

    forms::gesture::click(dialog().Browse);
    forms::gesture::click(dialog().Browse);  // open already: nothing happens
    forms::gesture::click(browse().OK);
    EXPECT_EQ(dialog().PathFilename->text(), "");
    EXPECT_EQ(ReadSetting("ChangePathFilenameBrowseBox", "FileNameBox", "<absent>"), "");
    EXPECT_TRUE(rt.boxes().empty());
}

TEST_F(ChangePathBrowse, DriveNotReadyIsAskedAgainUntilCancelled) {
    build({{5, "Maze"}});
    openDialog();
    forms::gesture::click(dialog().Browse);
    for (int answer : {forms::vbRetry, forms::vbRetry, forms::vbCancel}) rt.answerBox(answer);
    int d = -1;
    for (int i = 0; i < browse().DriveListBox->listCount(); ++i)
        if (browse().DriveListBox->list(i)[0] == 'd') d = i;
    ASSERT_GE(d, 0);
    forms::gesture::selectListItem(browse().DriveListBox, d);

    ASSERT_EQ(rt.boxes().size(), 3u);
    for (const auto& box : rt.boxes()) {
        EXPECT_EQ(box.text, "The device is not ready");
        EXPECT_EQ(box.title, "Drive Not Ready");
        EXPECT_EQ(box.style, 21);
    }
    // The drive list agrees with the folder list again.
    EXPECT_EQ(browse().DriveListBox->drive(), "c:");
    EXPECT_EQ(browse().DirListBox->path(), "c:\\games");
    forms::gesture::selectListItem(browse().FileListBox, fileIndex("maze.exe"));
    forms::gesture::click(browse().OK);
    EXPECT_EQ(dialog().PathFilename->text(), "c:\\games\\maze.exe");
}

}  // namespace
}  // namespace systemtest
