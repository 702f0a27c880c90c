// The utility's browse windows over a temporary drive tree: where they open,
// what each gesture puts into the text box, the file list's pattern, the
// drive that is not ready, and what OK (or Cancel) hands to the utility.
#include <vector>

#include "batch_fixture.hpp"
#include "batchtool/batch_browse_boxes.hpp"

namespace systemtest {
namespace {

using brindlemoor::DirectBrowseBox;
using brindlemoor::FilnameBrowseBox;
using brindlemoor::form;

// Each test starts with the utility open over BatchToolTest's drive tree.
class BatchBrowse : public BatchToolTest {
protected:
    void SetUp() override {
        BatchToolTest::SetUp();
        openUtility();
    }
    static DirectBrowseBox& dirBox() { return form<DirectBrowseBox>(); }
    static FilnameBrowseBox& fileBox() { return form<FilnameBrowseBox>(); }
    static void browseDirectory() { forms::gesture::click(utility().cmdBrowse); }
    static void browseFile() { forms::gesture::click(utility().cmdBrowse2); }
    // Collects the file list in display order, so comparing against a vector checks the order too.
    static std::vector<std::string> files() {
        std::vector<std::string> out;
        for (int i = 0; i < fileBox().FileListBox->listCount(); ++i) out.push_back(fileBox().FileListBox->list(i));
        return out;
    }
    // A missing name is reported as a test failure, and -1 is returned so the test goes on and the
    // failure shows against that name.
    static int fileIndex(const std::string& name) {
        for (int i = 0; i < fileBox().FileListBox->listCount(); ++i)
            if (fileBox().FileListBox->list(i) == name) return i;
        ADD_FAILURE() << name << " is not listed";
        return -1;
    }
    // A drive is found by the first character of its list entry, so the entry must begin with the
    // letter as given, lowercase here.
    static int driveIndex(forms::Form& window, char letter) {
        const auto& drives = window.control<forms::DriveListBox>("DriveListBox");
        for (int i = 0; i < drives.listCount(); ++i)
            if (drives.list(i)[0] == letter) return i;
        ADD_FAILURE() << letter << ": is not listed";
        return -1;
    }
};

TEST_F(BatchBrowse, DirectoryWindowHandsTheOpenedFolderToStepTwo) {
    forms::gesture::changeText(utility().txtDirectory, "typed before");
    browseDirectory();
    ASSERT_TRUE(dirBox().isShown());
    EXPECT_EQ(dirBox().caption(), "Open Directory");
    // The text typed into Step 2 does not steer where the window opens: it opens on d:\games\maze
    // with an empty text box.
    EXPECT_EQ(dirBox().DirListBox->path(), "d:\\games\\maze");
    EXPECT_EQ(dirBox().txtFilename->text(), "");
    EXPECT_TRUE(dirBox().DriveListBox->hasFocus());

    // A highlighted folder is not the result; an opened one is.
    forms::gesture::selectListItem(dirBox().DirListBox, 0);
    EXPECT_EQ(dirBox().txtFilename->text(), "");
    forms::gesture::doubleClickListItem(dirBox().DirListBox, 0);
    EXPECT_EQ(dirBox().txtFilename->text(), "d:\\games\\maze\\Sub");
    // A drive's root is the only folder that ends in a backslash.
    forms::gesture::selectListItem(dirBox().DriveListBox, driveIndex(dirBox(), 'c'));
    EXPECT_EQ(dirBox().txtFilename->text(), "c:\\");
    // Text typed by hand replaces what the lists put there, and OK hands the box's text as it
    // stands.
    forms::gesture::changeText(dirBox().txtFilename, "c:\\typed by hand");
    forms::gesture::click(dirBox().OK);
    EXPECT_FALSE(dirBox().isLoaded());
    EXPECT_EQ(utility().txtDirectory->text(), "c:\\typed by hand");
    EXPECT_TRUE(rt.boxes().empty());
}

// Cancel in either window leaves Steps 2 and 3 as typed. OK with nothing chosen hands back the
// empty text box, which empties that step.
TEST_F(BatchBrowse, OkAtOnceEmptiesTheStepAndCancelLeavesIt) {
    forms::gesture::changeText(utility().txtDirectory, "d:\\games");
    forms::gesture::changeText(utility().txtExe, "maze.exe");
    browseDirectory();
    forms::gesture::click(dirBox().Cancel);
    browseFile();
    forms::gesture::click(fileBox().Cancel);
    EXPECT_EQ(entries(), "|d:\\games|maze.exe|");

    browseDirectory();
    forms::gesture::click(dirBox().OK);
    browseFile();
    forms::gesture::click(fileBox().OK);
    EXPECT_EQ(entries(), "|||");
    // lastBatchFile stays <absent>, so emptying the boxes wrote no batch file.
    EXPECT_EQ(lastBatchFile(), "<absent>");
}

TEST_F(BatchBrowse, FileClickNarrowsThePatternWhichFollowsToOtherFolders) {
    forms::gesture::changeText(utility().txtDirectory, "c:\\elsewhere");
    browseFile();
    ASSERT_TRUE(fileBox().isShown());
    EXPECT_EQ(fileBox().caption(), "Open Program Directory");
    EXPECT_EQ(fileBox().lblDirectorySearch->caption(), "c:\\elsewhere");
    EXPECT_EQ(fileBox().FileListBox->pattern(), "*.*");
    EXPECT_EQ(files(), (std::vector<std::string>{"maze.exe", "readme.txt"}));

    forms::gesture::selectListItem(fileBox().FileListBox, fileIndex("maze.exe"));
    EXPECT_EQ(fileBox().txtFilename->text(), "maze.exe");
    // Clicking a file makes its name the list's pattern, so the list narrows to that one file.
    EXPECT_EQ(fileBox().FileListBox->pattern(), "maze.exe");
    EXPECT_EQ(files(), std::vector<std::string>{"maze.exe"});

    // Sub holds maze.exe and x.exe: only the name of the pattern shows.
    forms::gesture::doubleClickListItem(fileBox().DirListBox, 0);
    EXPECT_EQ(fileBox().FileListBox->path(), "d:\\games\\maze\\Sub");
    EXPECT_EQ(files(), std::vector<std::string>{"maze.exe"});
    EXPECT_EQ(fileBox().txtFilename->text(), "maze.exe");
    // The label stays as Step 2 was when the window opened.
    forms::gesture::changeText(utility().txtDirectory, "changed meanwhile");
    EXPECT_EQ(fileBox().lblDirectorySearch->caption(), "c:\\elsewhere");

    // A typed pattern lists its matches; OK hands the text as it stands.
    forms::gesture::changeText(fileBox().txtFilename, "*.exe");
    EXPECT_EQ(files(), (std::vector<std::string>{"maze.exe", "x.exe"}));
    forms::gesture::selectListItem(fileBox().FileListBox, fileIndex("x.exe"));
    forms::gesture::click(fileBox().OK);
    EXPECT_FALSE(fileBox().isLoaded());
    // OK hands over x.exe, put there by the last click, not the *.exe typed before it.
    EXPECT_EQ(utility().txtExe->text(), "x.exe");
}

// With Step 2 empty, the file window's label is empty too. The directory window can open while the
// file window is still shown.
TEST_F(BatchBrowse, LabelIsBlankWhenStepTwoIsAndBothWindowsOpenAtOnce) {
    browseFile();
    browseDirectory();
    EXPECT_EQ(fileBox().lblDirectorySearch->caption(), "");
    EXPECT_TRUE(fileBox().isShown());
    EXPECT_TRUE(dirBox().isShown());
    // A second click on a Browse button leaves its window as it is.
    forms::gesture::changeText(fileBox().txtFilename, "*.txt");
    browseFile();
    EXPECT_EQ(fileBox().txtFilename->text(), "*.txt");
}

struct ClosedUtilityCase {
    const char* name;
    bool directoryWindow;
    std::string expected;  // entries after OK
};

class OkAfterTheUtilityClosed : public BatchBrowse, public ::testing::WithParamInterface<ClosedUtilityCase> {};

// Exit closes the utility under an open browse window. That window's OK then loads the utility
// again with only its own step filled. Example: the directory case expects |d:\games\maze\Sub||.
TEST_P(OkAfterTheUtilityClosed, ReopensItWithOneBoxFilled) {
    fill("d:", "d:\\games", "maze.exe", "maze.bat");
    // The cast gives both arms of the conditional the type Form&, since the two browse windows are
    // different classes.
    forms::Form& window = GetParam().directoryWindow ? static_cast<forms::Form&>(dirBox()) : fileBox();
    GetParam().directoryWindow ? browseDirectory() : browseFile();
    forms::gesture::click(utility().cmdExit);
    ASSERT_FALSE(utility().isLoaded());
    ASSERT_TRUE(window.isShown());

    if (GetParam().directoryWindow) {
        forms::gesture::doubleClickListItem(dirBox().DirListBox, 0);
    } else {
        forms::gesture::selectListItem(fileBox().FileListBox, fileIndex("readme.txt"));
    }
    forms::gesture::click(window, "OK");
    EXPECT_FALSE(window.isLoaded());
    EXPECT_TRUE(utility().isShown());
    EXPECT_EQ(entries(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, OkAfterTheUtilityClosed,
                         ::testing::Values(ClosedUtilityCase{"Directory", true, "|d:\\games\\maze\\Sub||"},
                                           ClosedUtilityCase{"ProgramFile", false, "||readme.txt|"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NotReadyCase {
    const char* name;
    bool directoryWindow;
    std::vector<int> answers;
};

class BatchDriveNotReady : public BatchBrowse, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(BatchDriveNotReady, IsAskedAboutAndTheWindowStaysUsable) {
    // e: is mapped to a folder that is not there.
    platform::Drives::setCurrent(
        platform::Drives({{'c', home.driveC()}, {'d', driveD}, {'e', home.root() / "no_disc"}}));
    // Answers are queued before the drive is picked. Each Retry brings the box back and the final
    // Cancel ends the asking, so one box is expected per answer.
    for (int answer : GetParam().answers) rt.answerBox(answer);
    forms::Form& window = GetParam().directoryWindow ? static_cast<forms::Form&>(dirBox()) : fileBox();
    GetParam().directoryWindow ? browseDirectory() : browseFile();
    forms::gesture::selectListItem(window, "DriveListBox", driveIndex(window, 'e'));

    ASSERT_EQ(rt.boxes().size(), GetParam().answers.size());
    for (const auto& box : rt.boxes()) {
        EXPECT_EQ(box.text, "The device is not ready");
        EXPECT_EQ(box.title, "Drive Not Ready");
        EXPECT_EQ(box.style, 21);
    }
    // After Cancel the lists stay on d:\games\maze and the text box is still empty.
    EXPECT_EQ(window.control<forms::DirListBox>("DirListBox").path(), "d:\\games\\maze");
    EXPECT_EQ(window.control<forms::DriveListBox>("DriveListBox").drive(), "d:");
    EXPECT_EQ(window.control<forms::TextBox>("txtFilename").text(), "");
    // Another drive still works, and so does OK.
    forms::gesture::selectListItem(window, "DriveListBox", driveIndex(window, 'c'));
    // Choosing c: afterwards still moves the folder list to the drive's root.
    EXPECT_EQ(window.control<forms::DirListBox>("DirListBox").path(), "c:\\");
    forms::gesture::click(window, "OK");
    EXPECT_FALSE(window.isLoaded());
    EXPECT_TRUE(rt.errorBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchDriveNotReady,
    ::testing::Values(NotReadyCase{"DirectoryCancel", true, {forms::vbCancel}},
                      NotReadyCase{"DirectoryRetryThenCancel", true, {forms::vbRetry, forms::vbCancel}},
                      NotReadyCase{"ProgramFileCancel", false, {forms::vbCancel}},
                      NotReadyCase{"ProgramFileRetryThenCancel", false, {forms::vbRetry, forms::vbCancel}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file name that would split a line of the batch file reaches Step 3 as
// it is; the utility's OK refuses it there.
TEST_F(BatchBrowse, FileNameWithALineBreakIsRefusedByTheUtility) {
    // A newline is allowed in a file name on this platform, so the file is created and listed
    // under that name.
    std::ofstream(driveD / "games/maze/bad\nname.exe") << "x";
    fill("d:", "d:\\games\\maze", "", "maze.bat");
    browseFile();
    forms::gesture::selectListItem(fileBox().FileListBox, fileIndex("bad\nname.exe"));
    forms::gesture::click(fileBox().OK);
    EXPECT_EQ(utility().txtExe->text(), "bad\nname.exe");
    forms::gesture::click(utility().cmdOK);
    ASSERT_EQ(rt.boxes().size(), 1u);
    // rfind at position 0 checks only that the message starts with the Step 3 text, whatever
    // follows.
    EXPECT_EQ(rt.boxes()[0].text.rfind("The response for Step 3 holds a line break", 0), 0u);
    EXPECT_TRUE(utility().txtExe->hasFocus());
    // No maze.bat appears, so the refusal came before any batch file was written.
    EXPECT_FALSE(fs::exists(driveD / "games/maze/maze.bat"));
}

}  // namespace
}  // namespace systemtest
