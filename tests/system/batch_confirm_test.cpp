// "Batch File Created" after a batch file: shown or not by its flag, the
// path it names, its box and menu item, and the question that follows it.
#include <optional>
#include <vector>

#include "batch_fixture.hpp"
#include "ui/board.hpp"

namespace systemtest {
namespace {

using brindlemoor::ReadSetting;

// Adds helpers for the confirmation window: writing one batch file through the utility, reading
// the stored ShowWindow flag and the board item's check mark, and listing the question boxes
// shown.
class BatchConfirm : public BatchToolTest {
protected:
    // Fills all four steps so the file lands in d:\games\maze under the given name, then presses
    // OK. Tests that expect the question queue its answer with rt.answerBox before calling this.
    void writeOne(const std::string& name = "maze.bat") {
        openUtility();
        fill("d:", "d:\\games\\maze", "maze.exe", name);
        forms::gesture::click(utility().cmdOK);
    }
    // Falls back to "<absent>" so a missing entry can be told apart from any stored value.
    static std::string flag() { return ReadSetting("BatchFileCreationUtilityConfirm", "ShowWindow", "<absent>"); }
    static bool marked() { return boardItem("mnuBatchFileCreationUtilityConfirmation")->checked(); }
    // Returns every recorded box text in order, and fails the test if any box lacks the utility's
    // title or the question's style.
    std::vector<std::string> questions() const {
        std::vector<std::string> out;
        for (const auto& box : rt.boxes()) {
            EXPECT_EQ(box.title, "Batch File Creation Utility");
            EXPECT_EQ(box.style, 4164);
            out.push_back(box.text);
        }
        return out;
    }
};

const std::string kQuestion = "Would you like to create another batch file?";

// stored is the flag written before the run, and nullopt removes the whole section. shown is the
// expected visibility, and storedAfter is the flag text expected once the file is written.
struct FlagCase {
    const char* name;
    std::optional<std::string> stored;
    bool shown;
    std::string storedAfter;
};

class BatchConfirmFlag : public BatchConfirm, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(BatchConfirmFlag, ShowsThePathOrAsksAtOnce) {
    const FlagCase& c = GetParam();
    // Deleting the section, rather than writing a value, gives the "absent" case no entry at all.
    if (c.stored) brindlemoor::WriteSetting("BatchFileCreationUtilityConfirm", "ShowWindow", *c.stored);
    else brindlemoor::DeleteSection("BatchFileCreationUtilityConfirm");
    rt.answerBox(forms::vbNo);
    writeOne();

    EXPECT_FALSE(utility().isLoaded());
    EXPECT_TRUE(confirm().isLoaded());
    EXPECT_EQ(confirm().isShown(), c.shown);
    // Per the cases, a missing or non-numeric flag is written back as "1", while "0" and "2" are
    // left as they were.
    EXPECT_EQ(flag(), c.storedAfter);
    if (c.shown) {
        EXPECT_EQ(confirm().lblBatch2->caption(), "d:\\games\\maze\\maze.bat");
        EXPECT_TRUE(confirm().OK->hasFocus());
        EXPECT_TRUE(questions().empty());  // it comes after OK
    } else {
        EXPECT_EQ(questions(), std::vector<std::string>{kQuestion});
        EXPECT_EQ(confirm().lblBatch2->caption(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchConfirmFlag,
                         ::testing::Values(FlagCase{"absent", std::nullopt, true, "1"},
                                           FlagCase{"on", "1", true, "1"}, FlagCase{"off", "0", false, "0"},
                                           FlagCase{"two", "2", false, "2"},
                                           FlagCase{"notANumber", "yes", true, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    int answer;
    bool uncheck;
};

class BatchConfirmOk : public BatchConfirm, public ::testing::WithParamInterface<AnswerCase> {};

// OK stores the check box state, unloads the window and only then asks the question. Yes reopens
// an empty utility focused on Step 1, and No leaves it unloaded.
TEST_P(BatchConfirmOk, StoresTheBoxThenAsks) {
    writeOne();
    ASSERT_TRUE(confirm().isShown());
    if (GetParam().uncheck) {
        forms::gesture::click(confirm().ShowWindow);
        // Clearing the check box takes the menu mark off at once, before OK stores anything.
        EXPECT_FALSE(marked());
    }
    rt.answerBox(GetParam().answer);
    forms::gesture::click(confirm().OK);

    EXPECT_FALSE(confirm().isLoaded());
    EXPECT_EQ(flag(), GetParam().uncheck ? "0" : "1");
    EXPECT_EQ(questions(), std::vector<std::string>{kQuestion});
    if (GetParam().answer == forms::vbYes) {
        EXPECT_TRUE(utility().isShown());
        EXPECT_EQ(entries(), "|||");
        EXPECT_TRUE(utility().txtDrive->hasFocus());
    } else {
        EXPECT_FALSE(utility().isLoaded());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchConfirmOk,
                         ::testing::Values(AnswerCase{"Yes", forms::vbYes, false},
                                           AnswerCase{"No", forms::vbNo, false},
                                           AnswerCase{"UncheckedYes", forms::vbYes, true},
                                           AnswerCase{"UncheckedNo", forms::vbNo, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the flag at "0", the first file asks the question and leaves the confirmation loaded but
// hidden. Later files then raise nothing until the menu item turns the flag on and unloads the
// form.
TEST_F(BatchConfirm, SwitchedOffStaysQuietUntilItsItemIsClicked) {
    brindlemoor::WriteSetting("BatchFileCreationUtilityConfirm", "ShowWindow", "0");
    forms::dispatch([] { brindlemoor::RebuildBoard(); });  // the item's mark follows the flag
    ASSERT_FALSE(marked());
    rt.answerBox(forms::vbNo);
    writeOne("one.bat");
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_FALSE(utility().isLoaded());

    // Hidden and loaded: the next batch file brings neither window nor question.
    writeOne("two.bat");
    EXPECT_EQ(questions().size(), 1u);
    EXPECT_FALSE(confirm().isShown());
    EXPECT_TRUE(fs::exists(driveD / "games/maze/two.bat"));

    // The item switches it on again and closes the hidden window.
    forms::gesture::clickMenu(board(), "mnuBatchFileCreationUtilityConfirmation");
    EXPECT_TRUE(marked());
    EXPECT_EQ(flag(), "1");
    EXPECT_FALSE(confirm().isLoaded());
    writeOne("three.bat");
    EXPECT_TRUE(confirm().isShown());
    EXPECT_EQ(confirm().lblBatch2->caption(), "d:\\games\\maze\\three.bat");
}

// The open window keeps its label at the first path while the stored path moves on to the second.
// Neither write asks the question, because it only follows OK.
TEST_F(BatchConfirm, OpenWindowKeepsTheFirstPathAndAsksNothingMore) {
    writeOne("one.bat");
    writeOne("two.bat");
    EXPECT_EQ(confirm().lblBatch2->caption(), "d:\\games\\maze\\one.bat");
    EXPECT_EQ(lastBatchFile(), "d:\\games\\maze\\two.bat");
    EXPECT_FALSE(utility().isLoaded());
    EXPECT_TRUE(rt.boxes().empty());
}

// The close box unloads the window without storing the cleared check box. The flag therefore stays
// "1" although the mark is already off.
TEST_F(BatchConfirm, CloseBoxStoresNothingAndAsksNothing) {
    writeOne();
    forms::gesture::click(confirm().ShowWindow);
    forms::gesture::closeBox(confirm());
    EXPECT_FALSE(confirm().isLoaded());
    EXPECT_EQ(flag(), "1");
    EXPECT_FALSE(marked());
    EXPECT_TRUE(rt.boxes().empty());
    // Still on: the next batch file shows it again.
    writeOne("two.bat");
    EXPECT_TRUE(confirm().isShown());
}

// The item turns the flag off and unloads the open window, and no question follows.
TEST_F(BatchConfirm, ItemUnloadsAnOpenWindowWithoutAsking) {
    writeOne();
    forms::gesture::clickMenu(board(), "mnuBatchFileCreationUtilityConfirmation");
    EXPECT_FALSE(confirm().isLoaded());
    EXPECT_EQ(flag(), "0");
    EXPECT_TRUE(rt.boxes().empty());
}

}  // namespace
}  // namespace systemtest
