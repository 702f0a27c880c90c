// New Game's browse window over a small drive tree: where the lists open,
// what the text box holds after each gesture, the drive that is not ready,
// and what OK hands to the location window.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "games/input_location.hpp"
#include "games/path_filename_browse_box.hpp"
#include "system_fixture.hpp"
#include "ui/board.hpp"

namespace systemtest {
namespace {

namespace fs = std::filesystem;
using brindlemoor::form;
using brindlemoor::PathFilenameBrowseBox;
using brindlemoor::ReadSetting;

// c:\games holds maze.exe, readme.txt and the folder Sub (x.exe, y.txt);
// c:\ holds root.exe. d: is mapped to a folder that does not exist yet.
class BrowseWindow : public SystemTest {
public:
    // Order matters: the drive map and the current directory are set before the board is shown and
    // before any browse window loads, because the lists open at the current directory.
    void SetUp() override {
        const fs::path c = home.driveC();
        for (const char* file :
             {"games/maze.exe", "games/readme.txt", "games/Sub/x.exe", "games/Sub/y.txt", "root.exe"}) {
            // Parents are created first so that nested entries such as games/Sub/x.exe can be
            // written.
            fs::create_directories((c / file).parent_path());
            // Each file holds one character; only the names matter to the lists.
            std::ofstream(c / file) << "x";
        }
        // This folder is not created here, so d: is mapped but not ready until a test creates it.
        driveD = home.root() / "drive_d";
        platform::Drives::setCurrent(platform::Drives({{'c', c}, {'d', driveD}, {'z', "/"}}));
        // current_path is process-wide; it is saved so TearDown can put it back for later tests.
        oldDirectory = fs::current_path();
        fs::current_path(c / "games");  // the lists open at the launcher's current directory
        firstRunDone();
        // Like the other form calls here, showing the board runs through forms::dispatch.
        forms::dispatch([] { brindlemoor::ShowBoard(); });
    }
    void TearDown() override { fs::current_path(oldDirectory); }

    PathFilenameBrowseBox& browse() { return form<PathFilenameBrowseBox>(); }
    void open() {
        forms::dispatch([this] { browse().load(); });
    }
    // Goes through the gesture layer, so the box reacts as it would to a user's edit.
    void type(const std::string& text) { forms::gesture::changeText(browse().Filename, text); }
    // A linear scan for an exact name. On a miss it records a failure and returns -1, which the
    // caller then hands on to its gesture.
    int fileIndex(const std::string& name) {
        for (int i = 0; i < browse().FileListBox->listCount(); ++i)
            if (browse().FileListBox->list(i) == name) return i;
        ADD_FAILURE() << name << " is not listed";
        return -1;
    }
    // Takes a snapshot in list order, so a whole vector can be compared against a step's expected
    // files.
    std::vector<std::string> files() {
        std::vector<std::string> out;
        for (int i = 0; i < browse().FileListBox->listCount(); ++i) out.push_back(browse().FileListBox->list(i));
        return out;
    }
    // Matches only the first character of each entry. It returns -1 without failing when the
    // letter is not listed.
    int driveIndex(char letter) {
        for (int i = 0; i < browse().DriveListBox->listCount(); ++i)
            if (browse().DriveListBox->list(i)[0] == letter) return i;
        return -1;
    }

    fs::path driveD;
    fs::path oldDirectory;
};

TEST_F(BrowseWindow, OpensAtTheCurrentDirectoryWithAnEmptyBox) {
    open();
    EXPECT_TRUE(browse().isShown());
    EXPECT_EQ(browse().DriveListBox->drive(), "c:");
    EXPECT_EQ(browse().DirListBox->path(), "c:\\games");
    EXPECT_EQ(browse().FileListBox->path(), "c:\\games");
    EXPECT_EQ(browse().FileListBox->pattern(), "*.*");
    EXPECT_EQ(browse().Filename->text(), "");
    EXPECT_TRUE(browse().Filename->hasFocus());
}

// One gesture of a sequence, with what must hold after it: the box's text, the file list's pattern
// and the files listed.
struct Step {
    const char* what;
    std::function<void(BrowseWindow&)> act;
    std::string text;
    std::string pattern;
    std::vector<std::string> files;
};

TEST_F(BrowseWindow, TextBoxHoldsTheResultAndTypedTextFiltersTheFiles) {
    open();
    const Step steps[] = {
        {"type a pattern", [](BrowseWindow& t) { t.type("*.exe"); }, "*.exe", "*.exe", {"maze.exe"}},
        {"click a file",
         [](BrowseWindow& t) { forms::gesture::selectListItem(t.browse(), "FileListBox", t.fileIndex("maze.exe")); },
         "c:\\games\\maze.exe",
         "*.exe",
         {"maze.exe"}},
        {"open a folder",
         [](BrowseWindow& t) { forms::gesture::doubleClickListItem(t.browse(), "DirListBox", 0); },
         "c:\\games\\Sub",
         "*.exe",
         {"x.exe"}},
        {"type the folder's path",
         [](BrowseWindow& t) { t.type("c:\\games\\Sub"); },
         "c:\\games\\Sub",
         "*.exe",
         {"x.exe"}},
        {"type a plain name", [](BrowseWindow& t) { t.type("y.txt"); }, "y.txt", "y.txt", {"y.txt"}},
        {"type in other case",
         [](BrowseWindow& t) { t.type("C:\\games\\Sub"); },
         "C:\\games\\Sub",
         "C:\\games\\Sub",
         {}},
    };
    // what labels every failure with the step that caused it.
    for (const Step& s : steps) {
        s.act(*this);
        EXPECT_EQ(browse().Filename->text(), s.text) << s.what;
        EXPECT_EQ(browse().FileListBox->pattern(), s.pattern) << s.what;
        EXPECT_EQ(files(), s.files) << s.what;
    }
    // OK takes the text as it stands, a pattern or odd text included.
    forms::gesture::click(browse().OK);
    // The last step's text, a path typed in other case, reaches the location window unchanged.
    EXPECT_EQ(form<brindlemoor::Input_Location>().GameLocation->text(), "C:\\games\\Sub");
    EXPECT_TRUE(rt.errorBoxes().empty());
}

TEST_F(BrowseWindow, FileAtADrivesRootGivesTwoBackslashes) {
    // The location window is loaded first so the result has a window to land in.
    forms::dispatch([] { form<brindlemoor::Input_Location>().load(); });
    open();
    forms::gesture::doubleClickListItem(browse().DirListBox, -2);  // up to the root
    EXPECT_EQ(browse().Filename->text(), "c:\\");
    forms::gesture::doubleClickListItem(browse().FileListBox, fileIndex("root.exe"));
    // Double-clicking a file closes the browse window, as OK does.
    EXPECT_FALSE(browse().isLoaded());
    EXPECT_EQ(form<brindlemoor::Input_Location>().GameLocation->text(), "c:\\\\root.exe");
    EXPECT_EQ(ReadSetting("PathFilenameBrowseBox", "FileNameBox", ""), "c:\\\\root.exe");
    EXPECT_TRUE(form<brindlemoor::Input_Location>().isShown());
}

// Cancel closes the location window after Browse has opened the browse window; OK must then load
// it again and fill in the result.
TEST_F(BrowseWindow, OkReopensTheClosedLocationWindowWithTheResult) {
    forms::dispatch([] { form<brindlemoor::Input_Location>().load(); });
    forms::gesture::changeText(form<brindlemoor::Input_Location>().GameLocation, "typed before");
    forms::gesture::click(form<brindlemoor::Input_Location>().Browse);
    forms::gesture::click(form<brindlemoor::Input_Location>().Cancel);
    // An assert, so that the later isShown check proves the window was reopened rather than left
    // open.
    ASSERT_FALSE(form<brindlemoor::Input_Location>().isLoaded());
    forms::gesture::selectListItem(browse().FileListBox, fileIndex("maze.exe"));
    forms::gesture::click(browse().OK);
    EXPECT_FALSE(browse().isLoaded());
    EXPECT_TRUE(form<brindlemoor::Input_Location>().isShown());
    EXPECT_EQ(form<brindlemoor::Input_Location>().GameLocation->text(), "c:\\games\\maze.exe");
    // Written as FileNameBox and read back under another spelling.
    EXPECT_EQ(ReadSetting("pathfilenamebrowsebox", "FILENAMEBOX", ""), "c:\\games\\maze.exe");
}

// Cancel leaves the location text and the store untouched; an OK with nothing chosen passes the
// empty box on.
TEST_F(BrowseWindow, OkAtOnceEmptiesTheLocationAndCancelWritesNothing) {
    forms::dispatch([] { form<brindlemoor::Input_Location>().load(); });
    forms::gesture::changeText(form<brindlemoor::Input_Location>().GameLocation, "typed before");
    open();
    forms::gesture::click(browse().Cancel);
    EXPECT_EQ(form<brindlemoor::Input_Location>().GameLocation->text(), "typed before");
    // The "<absent>" default tells a key that was never written apart from one written empty.
    EXPECT_EQ(ReadSetting("PathFilenameBrowseBox", "FileNameBox", "<absent>"), "<absent>");
    open();
    forms::gesture::click(browse().OK);
    EXPECT_EQ(form<brindlemoor::Input_Location>().GameLocation->text(), "");
}

// Enter opens a folder only after one has been highlighted; a letter key in between opens nothing.
TEST_F(BrowseWindow, EnterOpensTheHighlightedFolderOnly) {
    open();
    forms::gesture::focus(browse().DirListBox);
    // The highlight is still on the current folder, so Enter comes back as 13 and the path stays
    // put.
    EXPECT_EQ(forms::gesture::keyPress(browse(), 13), 13);  // the current folder: nothing changes
    EXPECT_EQ(browse().DirListBox->path(), "c:\\games");
    EXPECT_EQ(browse().Filename->text(), "");
    // Entry 0 is Sub, as the path after Enter shows.
    forms::gesture::selectListItem(browse().DirListBox, 0);
    forms::gesture::keyPress(browse(), 'a');
    EXPECT_EQ(browse().DirListBox->path(), "c:\\games");
    forms::gesture::keyPress(browse(), 13);
    EXPECT_EQ(browse().DirListBox->path(), "c:\\games\\Sub");
    EXPECT_EQ(browse().Filename->text(), "c:\\games\\Sub");
}

// Creates the missing drive's folder when the user has been asked `after` times.
class RepairingRuntime : public testsupport::ScriptedRuntime {
public:
    // folder is created at the after-th box; after 0 never matches, since the count is 1 at the
    // first box.
    RepairingRuntime(fs::path folder, int after) : folder_(std::move(folder)), after_(after) {}
    // The folder is created before the scripted answer is returned, so a Retry given with that box
    // finds the drive ready.
    int messageBox(const std::string& text, int style, const std::string& title) override {
        if (++asked_ == after_) fs::create_directories(folder_);
        return ScriptedRuntime::messageBox(text, style, title);
    }

private:
    fs::path folder_;
    int after_;
    int asked_ = 0;
};

// answers are queued in order, one for each box; the number of boxes shown must equal their count.
struct DriveCase {
    const char* name;
    std::vector<int> answers;
    int repairedAfter;  // the question after which the drive becomes ready; 0: never
    // Whether the lists end up on d: or give up and stay on c:.
    bool moved;
};

class DriveNotReady : public BrowseWindow, public ::testing::WithParamInterface<DriveCase> {};

// *.exe is typed first to show that the pattern survives both giving up and moving to the new
// drive.
TEST_P(DriveNotReady, AskedUntilReadyOrCancelled) {
    RepairingRuntime asking(driveD, GetParam().repairedAfter);
    for (int answer : GetParam().answers) asking.answerBox(answer);
    open();
    type("*.exe");
    forms::gesture::selectListItem(browse().DriveListBox, driveIndex('d'));

    // Asserted first so the loop below checks every box, and only those. Each Retry made before
    // the folder exists brings one more box.
    ASSERT_EQ(asking.boxes().size(), GetParam().answers.size());
    for (const auto& box : asking.boxes()) {
        EXPECT_EQ(box.text, "The device is not ready");
        EXPECT_EQ(box.title, "Drive Not Ready");
        EXPECT_EQ(box.style, 21);
    }
    EXPECT_TRUE(asking.errorBoxes().empty());
    // ended false: giving up the drive does not end the program.
    EXPECT_FALSE(asking.ended());
    // Given up, the drive list goes back to the drive the folders are on.
    EXPECT_EQ(browse().DriveListBox->drive(), GetParam().moved ? "d:" : "c:");
    // On success the three d: views open at its root, and the text box takes that path as it would
    // after a folder change.
    if (GetParam().moved) {
        EXPECT_EQ(browse().DirListBox->path(), "d:\\");
        EXPECT_EQ(browse().Filename->text(), "d:\\");
        EXPECT_EQ(browse().FileListBox->path(), "d:\\");
    } else {
        EXPECT_EQ(browse().DirListBox->path(), "c:\\games");
        EXPECT_EQ(browse().Filename->text(), "*.exe");
        EXPECT_EQ(browse().FileListBox->path(), "c:\\games");
    }
    EXPECT_EQ(browse().FileListBox->pattern(), "*.exe");
    // The window stays usable.
    forms::gesture::click(browse().OK);
    EXPECT_FALSE(browse().isLoaded());
}

// SecondRetrySucceeds: no folder at box 1, so Retry brings box 2; the folder is created there, and
// the second Retry succeeds, for two boxes in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveNotReady,
    ::testing::Values(DriveCase{"Cancel", {forms::vbCancel}, 0, false},
                      DriveCase{"RetryTwiceThenCancel", {forms::vbRetry, forms::vbRetry, forms::vbCancel}, 0, false},
                      DriveCase{"RetryAfterTheDriveIsReady", {forms::vbRetry}, 1, true},
                      DriveCase{"SecondRetrySucceeds", {forms::vbRetry, forms::vbRetry}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Going back to the folders' drive leaves the folder list where it was,
// not at the launcher's current folder on that drive.
TEST_F(BrowseWindow, DriveGivenUpGoesBackWithoutMovingTheFolders) {
    // Moving into Sub first makes a fall back to the current directory, c:\games, visible.
    open();
    forms::gesture::doubleClickListItem(browse().DirListBox, 0);
    ASSERT_EQ(browse().DirListBox->path(), "c:\\games\\Sub");
    // One Cancel answer, so exactly one box appears and the drive is given up.
    rt.answerBox(forms::vbCancel);
    forms::gesture::selectListItem(browse().DriveListBox, driveIndex('d'));
    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_EQ(browse().DriveListBox->drive(), "c:");
    EXPECT_EQ(browse().DirListBox->path(), "c:\\games\\Sub");
    EXPECT_EQ(browse().FileListBox->path(), "c:\\games\\Sub");
}

// games fills slots before a rebuild; staleButtons then leaves a button showing a caption while
// its slot in the store holds its placeholder.
struct NameLabelCase {
    const char* name;
    std::vector<std::pair<int, std::string>> games;
    std::vector<std::pair<int, std::string>> staleButtons;  // removed since the last build
    std::string label;
};

class BrowseNameLabel : public BrowseWindow, public ::testing::WithParamInterface<NameLabelCase> {};

// In the stale case slot 9 is hidden with store caption Command9, and the label shows Command9
// rather than slot 3's C or the on-screen Old.
TEST_P(BrowseNameLabel, NamesTheHighestButtonThatCarriesAGame) {
    for (const auto& [n, name] : GetParam().games) putGame(n, name, "game");
    // The rebuild lets the buttons reflect the games just stored.
    forms::dispatch([] { brindlemoor::RebuildBoard(); });
    for (const auto& [n, caption] : GetParam().staleButtons) {
        // Writes the section name back as the caption, which gives Command9 for slot 9.
        brindlemoor::WriteSetting(brindlemoor::SlotSection(n), "Caption", brindlemoor::SlotSection(n));
        board().Command[n]->setCaption(caption);
        board().Command[n]->setVisible(false);
    }
    open();
    EXPECT_EQ(browse().GameName->caption(), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrowseNameLabel,
    ::testing::Values(NameLabelCase{"NoGame", {}, {}, ""},
                      NameLabelCase{
                          "HighestSlotNotTheNewGame", {{1, "A"}, {2, "New"}, {3, "C"}, {9, "Last"}}, {}, "Last"},
                      NameLabelCase{"StaleButtonShowsItsPlaceholder", {{3, "C"}}, {{9, "Old"}}, "Command9"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace systemtest
