// The batch file creation utility: which steps OK refuses and where the
// focus goes, the exact bytes it writes and where, and what a failed write
// leaves behind (nothing: no file, no setting, no confirmation).
#include <set>
#include <string>
#include <vector>

#include "batch_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::ReadSetting;

// Adds nothing to the batch fixture; each test starts with the board up, no stored path and no
// batch file written.
class BatchUtility : public BatchToolTest {};

TEST_F(BatchUtility, OpensEmptyFromMenuShortcutAndToolbarOnAnEmptyBoard) {
    // A hidden Command[1] confirms the board shows no game, which is the starting state every
    // opener is tried from.
    ASSERT_FALSE(board().Command[1]->visible());
    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {"menu", [this] { openUtility(); }},
        {"F3", [] { forms::gesture::shortcut(board(), "F3"); }},
        {"toolbar", [] { forms::gesture::clickToolbarButton(board().Toolbar1, "BatchFileCreationUtility"); }},
    };
    // Each opener is exercised twice per pass: once on a closed utility and once on an open one
    // with entries typed. Exit closes it again so the next opener starts from an unloaded form.
    for (const auto& [how, open] : openers) {
        open();
        ASSERT_TRUE(utility().isShown()) << how;
        EXPECT_EQ(entries(), "|||") << how;
        EXPECT_TRUE(utility().txtDrive->hasFocus()) << how;
        // Opening it again keeps what was typed.
        fill("d:", "d:\\games", "", "");
        open();
        EXPECT_EQ(entries(), "d:|d:\\games||") << how;
        // Exit discards the entries and writes nothing.
        forms::gesture::click(utility().cmdExit);
        EXPECT_FALSE(utility().isLoaded()) << how;
    }
    // After all three openers and exits, no path was ever stored and no box appeared.
    EXPECT_EQ(lastBatchFile(), "<absent>");
    EXPECT_TRUE(rt.boxes().empty());
}

// refusedStep, from 1 to 4, selects both the step number the message must name and the text box
// that must receive the focus.
struct RefusalCase {
    const char* name;
    std::vector<std::string> steps;  // Steps 1 to 4 as typed
    int refusedStep;
    std::string message;             // the start of the message
};

class StepRefused : public BatchUtility, public ::testing::WithParamInterface<RefusalCase> {};

// A refused OK shows exactly one box and changes nothing else. The entries stay as typed, the
// seeded path survives, no confirmation loads and no run.bat appears.
TEST_P(StepRefused, FirstBadStepIsNamedAndGetsTheFocus) {
    const RefusalCase& c = GetParam();
    // Seeding a stored path lets the test prove that a refusal does not overwrite it.
    brindlemoor::WriteSetting("BatchFileCreationUtility", "Path/Filename", "c:\\earlier.bat");
    openUtility();
    fill(c.steps[0], c.steps[1], c.steps[2], c.steps[3]);
    const std::string typed = entries();
    forms::gesture::click(utility().cmdOK);

    ASSERT_EQ(rt.boxes().size(), 1u);
    // rfind from position 0 can only match at index 0, so this checks that the message starts with
    // the expected text.
    EXPECT_EQ(rt.boxes()[0].text.rfind(c.message, 0), 0u) << rt.boxes()[0].text;
    EXPECT_NE(rt.boxes()[0].text.find("Step " + std::to_string(c.refusedStep)), std::string::npos);
    EXPECT_EQ(rt.boxes()[0].title, "Batch File Creation Utility");
    EXPECT_EQ(rt.boxes()[0].style, 4112);
    const char* boxes[] = {"txtDrive", "txtDirectory", "txtExe", "txtDirectorySave"};
    // refusedStep is 1-based. Step 3, for example, maps to boxes[2], which is txtExe.
    EXPECT_TRUE(utility().control<forms::TextBox>(boxes[c.refusedStep - 1]).hasFocus());
    EXPECT_TRUE(utility().isShown());
    EXPECT_EQ(entries(), typed);
    EXPECT_EQ(lastBatchFile(), "c:\\earlier.bat");
    EXPECT_FALSE(confirm().isLoaded());
    EXPECT_EQ(namesUnder(driveD / "games/maze").count("run.bat"), 0u);
}

// FourEmpty shows that a single blank counts as an answer, since only the truly empty Step 4 is
// refused. A lone carriage return is refused like a newline. The NUL case builds its string with
// an explicit length of 4 so the zero byte and the x after it are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepRefused,
    ::testing::Values(
        RefusalCase{"AllEmpty", {"", "", "", ""}, 1, "Please enter a response for Step 1"},
        RefusalCase{"TwoAndThreeEmpty", {"d:", "", "", "run.bat"}, 2, "Please enter a response for Step 2"},
        RefusalCase{"ThreeEmpty", {"d:", "d:\\games\\maze", "", "run.bat"}, 3, "Please enter a response for Step 3"},
        RefusalCase{"FourEmpty", {" ", " ", " ", ""}, 4, "Please enter a response for Step 4"},
        RefusalCase{"LineBreakInStepTwo",
                    {"d:", "d:\\games\\maze\nformat c:", "maze.exe", "run.bat"},
                    2,
                    "The response for Step 2 holds a line break"},
        RefusalCase{"CarriageReturnInStepThree",
                    {"d:", "d:\\games\\maze", "maze.exe\r", "run.bat"},
                    3,
                    "The response for Step 3 holds a line break"},
        RefusalCase{"NulInStepOne",
                    {std::string("d:\0x", 4), "d:\\games\\maze", "maze.exe", "run.bat"},
                    1,
                    "The response for Step 1 holds a NUL character"},
        RefusalCase{"CharacterOutsideTheCodePage",
                    {"d:", "d:\\games\\maze", "maze.exe", "\xD0\x96.bat"},
                    4,
                    "The response for Step 4 holds the character \"\xD0\x96\""},
        // An empty step earlier in the order is the one reported.
        RefusalCase{
            "EmptyBeforeBadText", {"d:", "", "maze\n.exe", "run.bat"}, 2, "Please enter a response for Step 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// For one input, the file must hold the seven lines from batchBytes byte for byte. The stored path
// must be Step 2, a backslash and Step 4. No extra file may appear here or on c:, and the
// confirmation replaces the utility.
TEST_F(BatchUtility, WorkedExampleGivesTheSevenLinesExactly) {
    fs::create_directories(home.driveC());
    openUtility();
    fill("d:", "d:\\games\\maze", "maze.exe -nosound", "maze.bat");
    forms::gesture::click(utility().cmdOK);

    EXPECT_EQ(bytesOf(driveD / "games/maze/maze.bat"), batchBytes("d:", "d:\\games\\maze", "maze.exe -nosound"));
    EXPECT_EQ(lastBatchFile(), "d:\\games\\maze\\maze.bat");
    // Nothing else appeared: no temporary file here, none on c:.
    EXPECT_EQ(namesUnder(driveD / "games/maze"),
              (std::set<std::string>{"maze.bat", "maze.exe", "readme.txt", "Sub", "Sub/maze.exe", "Sub/x.exe"}));
    EXPECT_TRUE(namesUnder(home.driveC()).empty());
    EXPECT_FALSE(utility().isLoaded());
    EXPECT_TRUE(confirm().isShown());
    EXPECT_TRUE(rt.boxes().empty());
}

// Pairs the steps as typed with the stored path, the file that must be written and its exact
// content.
struct TargetCase {
    const char* name;
    std::vector<std::string> steps;
    std::string stored;     // Path/Filename
    std::string file;       // the file written, under d:'s folder
    std::string bytes;
};

class BatchTarget : public BatchUtility, public ::testing::WithParamInterface<TargetCase> {};

// A MAZE.BAT holding "old" is placed first. Cases aiming at maze.bat in any letter case must then
// overwrite it rather than add a second file.
TEST_P(BatchTarget, WrittenWhereStepsTwoAndFourSay) {
    const TargetCase& c = GetParam();
    std::ofstream(driveD / "games/maze/MAZE.BAT") << "old";
    openUtility();
    fill(c.steps[0], c.steps[1], c.steps[2], c.steps[3]);
    forms::gesture::click(utility().cmdOK);

    EXPECT_EQ(lastBatchFile(), c.stored);
    EXPECT_EQ(bytesOf(driveD / c.file), c.bytes);
    EXPECT_TRUE(confirm().isShown());
    EXPECT_TRUE(rt.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchTarget,
                         ::testing::Values(TargetCase{"NoExtensionAdded",
                                                      {"d:", "d:\\games\\maze", "maze.exe", "maze"},
                                                      "d:\\games\\maze\\maze",
                                                      "games/maze/maze",
                                                      batchBytes("d:", "d:\\games\\maze", "maze.exe")},
                                           TargetCase{"RootKeepsItsDoubledBackslash",
                                                      {"d:", "d:\\", "maze.exe", "maze.bat"},
                                                      "d:\\\\maze.bat",
                                                      "maze.bat",
                                                      batchBytes("d:", "d:\\", "maze.exe")},
        // The existing MAZE.BAT is replaced, not joined by a maze.bat.
                                           TargetCase{"OtherLetterCaseReplaced",
                                                      {"d:", "D:\\GAMES\\Maze", "maze.exe", "maze.bat"},
                                                      "D:\\GAMES\\Maze\\maze.bat",
                                                      "games/maze/MAZE.BAT",
                                                      batchBytes("d:", "D:\\GAMES\\Maze", "maze.exe")},
                                           TargetCase{"BlanksAndOtherDriveWrittenAsTyped",
                                                      {"c: ", "d:\\games\\maze", "  maze.exe  /x ", "a b.bat"},
                                                      "d:\\games\\maze\\a b.bat",
                                                      "games/maze/a b.bat",
                                                      batchBytes("c: ", "d:\\games\\maze", "  maze.exe  /x ")},
                                           TargetCase{
                                               "Windows1252Letters",
                                               {"d:", "d:\\games\\maze", "caf\xC3\xA9.exe \xE2\x82\xAC", "maze.bat"},
                                               "d:\\games\\maze\\maze.bat",
                                               "games/maze/MAZE.BAT",
                                               batchBytes("d:", "d:\\games\\maze", "caf\xE9.exe \x80")}),
                         [](const auto& info) { return std::string(info.param.name); });

// Listing the names confirms the case-insensitive match replaced MAZE.BAT instead of creating
// maze.bat next to it.
TEST_F(BatchUtility, OtherLetterCaseLeavesOneFile) {
    std::ofstream(driveD / "games/maze/MAZE.BAT") << "old";
    openUtility();
    fill("d:", "d:\\games\\maze", "maze.exe", "maze.bat");
    forms::gesture::click(utility().cmdOK);
    EXPECT_EQ(namesUnder(driveD / "games/maze").count("maze.bat"), 0u);
    EXPECT_EQ(namesUnder(driveD / "games/maze").count("MAZE.BAT"), 1u);
}

// With the confirmation off and Yes queued, the first OK asks at once and reopens an empty
// utility. The second file then replaces the stored path while the first file stays on disk.
TEST_F(BatchUtility, SecondBatchFileReplacesTheStoredPath) {
    brindlemoor::WriteSetting("BatchFileCreationUtilityConfirm", "ShowWindow", "0");
    rt.answerBox(forms::vbYes);  // another one
    openUtility();
    fill("d:", "d:\\games\\maze", "maze.exe", "one.bat");
    forms::gesture::click(utility().cmdOK);
    ASSERT_TRUE(utility().isShown());
    EXPECT_EQ(entries(), "|||");
    fill("d:", "d:\\games\\maze\\Sub", "x.exe", "two.bat");
    forms::gesture::click(utility().cmdOK);
    EXPECT_EQ(lastBatchFile(), "d:\\games\\maze\\Sub\\two.bat");
    EXPECT_TRUE(fs::exists(driveD / "games/maze/one.bat"));
    EXPECT_TRUE(fs::exists(driveD / "games/maze/Sub/two.bat"));
}

// --- failures --------------------------------------------------------------------

struct FailureCase {
    const char* name;
    std::string directory;       // Step 2
    std::string fileName;        // Step 4
    std::string reason;          // part of the message
    bool readOnlyTarget = false; // readme.txt, in d:\games\maze, made read-only first
};

class BatchNotCreated : public BatchUtility, public ::testing::WithParamInterface<FailureCase> {};

// Each failure shows one box that starts with the quoted path: Step 2, a backslash, then Step 4.
// The utility stays open with the entries, the earlier path stays stored, and no confirmation
// loads. Neither drive d nor c: gains any name.
TEST_P(BatchNotCreated, SaysWhyAndKeepsEverythingAsItWas) {
    const FailureCase& c = GetParam();
    // Leaves readme.txt with only its owner's read permission, so replacing it through the utility
    // is refused.
    if (c.readOnlyTarget) fs::permissions(driveD / "games/maze/readme.txt", fs::perms::owner_read);
    brindlemoor::WriteSetting("BatchFileCreationUtility", "Path/Filename", "c:\\earlier.bat");
    // The full listing of drive d, taken before the click, is compared afterwards to show that not
    // even a temporary file remained.
    const std::set<std::string> before = namesUnder(driveD);
    openUtility();
    fill("d:", c.directory, "maze.exe", c.fileName);
    const std::string typed = entries();
    forms::gesture::click(utility().cmdOK);

    ASSERT_EQ(rt.boxes().size(), 1u);
    const testsupport::ShownBox& box = rt.boxes()[0];
    EXPECT_EQ(box.text.rfind("The batch file \"" + c.directory + "\\" + c.fileName + "\" could not be created: ", 0),
              0u)
        << box.text;
    EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
    EXPECT_EQ(box.title, "Batch File Creation Utility");
    EXPECT_EQ(box.style, 4112);
    EXPECT_TRUE(utility().isShown());
    EXPECT_EQ(entries(), typed);
    EXPECT_EQ(lastBatchFile(), "c:\\earlier.bat");
    EXPECT_FALSE(confirm().isLoaded());
    EXPECT_EQ(namesUnder(driveD), before);
    EXPECT_TRUE(namesUnder(home.driveC()).empty());
}

// NameIsAFolder targets d:\games\maze, which is an existing folder. UnknownDrive uses q:, which is
// absent from the fixture's drive table of c:, d: and z:.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchNotCreated,
    ::testing::Values(
        FailureCase{"MissingFolder", "d:\\games\\nowhere", "maze.bat", "the folder it goes in was not found."},
        FailureCase{"NameIsAFolder", "d:\\games", "maze", "could not be created: it is a folder, not a file."},
        FailureCase{"NotAFileName", "d:\\games\\maze", "ma*ze.bat", "holds a character that no file name can hold"},
        FailureCase{"UnknownDrive", "q:\\games", "maze.bat", "could not be created: there is no drive q:."},
        FailureCase{"ReadOnlyFile", "d:\\games\\maze", "readme.txt", "could not be created: the file is read-only.",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// The listing is taken before locking, so it reflects the ordinary tree. With no seeded path, a
// failed write must leave Path/Filename absent altogether.
TEST_F(BatchUtility, ReadOnlyFolderGetsNoFile) {
    const std::set<std::string> before = namesUnder(driveD);
    ReadOnlyFolder locked(driveD / "games/maze");
    // Skipping keeps the test meaningful only where the lock actually stops this user writing.
    if (!locked.binds()) GTEST_SKIP() << "this user can write into any folder";
    openUtility();
    fill("d:", "d:\\games\\maze", "maze.exe", "maze.bat");
    forms::gesture::click(utility().cmdOK);

    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_EQ(rt.boxes()[0].text.rfind("The batch file \"d:\\games\\maze\\maze.bat\" could not be created: ", 0),
              0u);
    EXPECT_TRUE(utility().isShown());
    EXPECT_EQ(lastBatchFile(), "<absent>");
    EXPECT_FALSE(confirm().isLoaded());
    EXPECT_EQ(namesUnder(driveD), before);
}

// The file is written while another program holds the store: it is there
// and said to be; only its path is not remembered, so no confirmation
// opens and the earlier path stays stored.
TEST_F(BatchUtility, StoreHeldByAnotherProgramGetsTheFileAndSaysThePathWasNotRemembered) {
    brindlemoor::WriteSetting("BatchFileCreationUtility", "Path/Filename", "c:\\earlier.bat");
    openUtility();
    fill("d:", "d:\\games\\maze", "maze.exe", "maze.bat");
    {
        // The store is held only inside this block, so the click happens while it is held and the
        // reads after it see the store released.
        testsupport::OtherProgramHoldsTheStore other(home);
        forms::gesture::click(utility().cmdOK);
    }

    // The batch file exists with its full content, even though its path could not be stored.
    EXPECT_EQ(bytesOf(driveD / "games/maze/maze.bat"), batchBytes("d:", "d:\\games\\maze", "maze.exe"));
    ASSERT_EQ(rt.boxes().size(), 1u);
    const testsupport::ShownBox& box = rt.boxes()[0];
    EXPECT_EQ(
        box.text.rfind("The batch file \"d:\\games\\maze\\maze.bat\" has been created and is ready to use.", 0), 0u)
        << box.text;
    // Each part of the explanation is checked on its own, so wording between the parts may change.
    for (const char* part : {"path could not be remembered", "another program is using its settings file",
                             "no need to create the batch file again"})
        EXPECT_NE(box.text.find(part), std::string::npos) << part << "\n" << box.text;
    EXPECT_EQ(box.title, "Batch File Creation Utility");
    // This warning uses the OK-only exclamation style, unlike the style of the refusal and failure
    // boxes.
    EXPECT_EQ(box.style, forms::mbstyle::okOnly | forms::mbstyle::exclamation);
    // Both forms are closed: the file was created so the utility is done, and without a stored
    // path no confirmation opens.
    EXPECT_FALSE(utility().isLoaded());
    EXPECT_FALSE(confirm().isLoaded());
    EXPECT_EQ(lastBatchFile(), "c:\\earlier.bat");
    EXPECT_EQ(namesUnder(driveD / "games/maze"),
              (std::set<std::string>{"maze.bat", "maze.exe", "readme.txt", "Sub", "Sub/maze.exe", "Sub/x.exe"}));
}

// Step 4 names up to the longest a file name can be are written as any
// other; the temporary file beside the target does not shorten the limit.
class LongBatchName : public BatchUtility, public ::testing::WithParamInterface<std::size_t> {};

// The name is n repeated to the length minus four, plus ".bat"; 240, for example, gives 236 n's.
// Every length must be written without a box and then remembered.
TEST_P(LongBatchName, IsWrittenAndRemembered) {
    const std::string name = std::string(GetParam() - 4, 'n') + ".bat";
    ASSERT_EQ(name.size(), GetParam());
    openUtility();
    fill("d:", "d:\\games\\maze", "maze.exe", name);
    forms::gesture::click(utility().cmdOK);

    // gtest evaluates the streamed text only when the check fails, so rt.boxes()[0] is read only
    // when a box exists.
    EXPECT_TRUE(rt.boxes().empty()) << rt.boxes()[0].text;
    EXPECT_EQ(bytesOf(driveD / "games/maze" / name), batchBytes("d:", "d:\\games\\maze", "maze.exe"));
    EXPECT_EQ(lastBatchFile(), "d:\\games\\maze\\" + name);
    EXPECT_TRUE(confirm().isShown());
    // Exactly the usual names plus the new one remain, so no temporary file was left even at 255
    // characters.
    EXPECT_EQ(namesUnder(driveD / "games/maze"),
              (std::set<std::string>{name, "maze.exe", "readme.txt", "Sub", "Sub/maze.exe", "Sub/x.exe"}));
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongBatchName, ::testing::Values(240, 250, 255),
                         [](const auto& info) { return std::to_string(info.param); });

// One more than a file name can hold is refused by the file system, named
// as such, and leaves nothing behind.
TEST_F(BatchUtility, NameLongerThanAFileNameCanBeIsNotCreated) {
    const std::set<std::string> before = namesUnder(driveD);
    // 252 n's plus ".bat" make 256 characters, one more than the longest case written above.
    const std::string name = std::string(252, 'n') + ".bat";
    openUtility();
    fill("d:", "d:\\games\\maze", "maze.exe", name);
    forms::gesture::click(utility().cmdOK);

    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_NE(rt.boxes()[0].text.find("could not be created"), std::string::npos) << rt.boxes()[0].text;
    EXPECT_NE(rt.boxes()[0].text.find("its name is too long"), std::string::npos) << rt.boxes()[0].text;
    EXPECT_TRUE(utility().isShown());
    // The refusal comes from the file system, yet the tree is left exactly as it was.
    EXPECT_EQ(namesUnder(driveD), before);
}

// c:\testfile.bat was once the stand-in's scratch file; it is the user's.
TEST_F(BatchUtility, UsersTestfileOnCIsLeftAlone) {
    // Known content on c: shows that a write aimed at d: leaves this file unchanged.
    std::ofstream(home.driveC() / "testfile.bat") << "mine";
    openUtility();
    fill("d:", "d:\\games\\maze", "maze.exe", "maze.bat");
    forms::gesture::click(utility().cmdOK);
    EXPECT_EQ(bytesOf(home.driveC() / "testfile.bat"), "mine");
    EXPECT_TRUE(fs::exists(driveD / "games/maze/maze.bat"));
}

TEST_F(BatchUtility, TestfileOnCIsAnOrdinaryTarget) {
    std::ofstream(home.driveC() / "testfile.bat") << "mine";
    openUtility();
    // Step 2 is the bare drive c:, so the joined path is c:\testfile.bat. The user's file is
    // replaced by the batch content, with nothing else left on c:.
    fill("c:", "c:", "maze.exe", "testfile.bat");
    forms::gesture::click(utility().cmdOK);
    EXPECT_EQ(bytesOf(home.driveC() / "testfile.bat"), batchBytes("c:", "c:", "maze.exe"));
    EXPECT_EQ(namesUnder(home.driveC()), std::set<std::string>{"testfile.bat"});
    EXPECT_EQ(lastBatchFile(), "c:\\testfile.bat");
    EXPECT_EQ(confirm().lblBatch2->caption(), "c:\\testfile.bat");
}

TEST_F(BatchUtility, DriveCMissingDoesNotMatter) {
    // c: now maps to a folder that does not exist and z: is dropped. A write to d: must still
    // succeed without any box.
    platform::Drives::setCurrent(platform::Drives({{'c', home.root() / "no_such_drive"}, {'d', driveD}}));
    openUtility();
    fill("d:", "d:\\games\\maze", "maze.exe", "maze.bat");
    forms::gesture::click(utility().cmdOK);
    EXPECT_EQ(bytesOf(driveD / "games/maze/maze.bat"), batchBytes("d:", "d:\\games\\maze", "maze.exe"));
    EXPECT_TRUE(confirm().isShown());
    EXPECT_TRUE(rt.boxes().empty());
}

}  // namespace
}  // namespace systemtest
