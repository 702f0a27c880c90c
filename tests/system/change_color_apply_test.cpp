// Apply and OK of the colour dialog: the pending action done on the board
// and in the store, and restored by the next build of the board.
#include <functional>

#include "change_color_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::WriteSetting;

// What the board and the store show of the window's picture and colour and
// of the buttons of Chess (slot 1) and Maze (slots 3 and 7).
struct Look {
    std::string picture;                 // on the window
    forms::Color color = 0;              // of the window
    forms::Color chess = kWhiteColor;
    forms::Color maze = kWhiteColor;     // both Maze buttons
    // The defaults are a board never changed by the dialog: nothing stored for the window, and
    // Maze's slot colour stored as 16777215.
    std::string storedPicture = "<absent>";
    std::string storedColor = "<absent>";
    std::string storedMaze = "16777215";
    // The defaulted comparison checks all seven fields, so one EXPECT_EQ catches any difference;
    // operator<< below prints both sides on failure.
    bool operator==(const Look&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Look& l) {
    return os << "picture '" << l.picture << "' colour " << l.color << " chess " << l.chess << " maze " << l.maze
              << " stored '" << l.storedPicture << "' " << l.storedColor << " maze " << l.storedMaze;
}

class ColorApply : public ColorDialogTest {
protected:
    // Slot 3 stands for Maze, and slot 7 is checked against it so both buttons agree; slot 1's
    // stored colour must stay 16777215 in every case.
    static Look look() {
        Look l;
        l.picture = board().picture();
        l.color = board().backColor();
        l.chess = board().Command[1]->backColor();
        l.maze = board().Command[3]->backColor();
        EXPECT_EQ(board().Command[7]->backColor(), l.maze);
        l.storedPicture = windowPicture();
        l.storedColor = windowColor();
        l.storedMaze = slotColor(3);
        EXPECT_EQ(slotColor(7), l.storedMaze);
        EXPECT_EQ(slotColor(1), "16777215");
        return l;
    }
    // The window's picture stored before the board was built.
    void pictureStoredBefore() {
        // The rebuild puts kOld up on the window before the dialog opens, which is the state
        // kOldPicture describes.
        WriteSetting("Brindlemoor", "Picture", kOld);
        forms::dispatch([] { brindlemoor::RebuildBoard(); });
    }
};

const Look kUntouched{};
// kOld on the window and in the store, with colours untouched: the expected look whenever an
// action is refused or nothing runs.
const Look kOldPicture{kOld, 0, kWhiteColor, kWhiteColor, kOld};

// One choice of the opening, each way the dialog can carry it out.
struct ActionCase {
    // Rows 1 to 4 are the pending codes their choices leave in the store: picture, window colour,
    // button colour and removal, matching the stale codes of kOks.
    const char* name;
    std::function<void(testsupport::ScriptedRuntime&)> choose;
    // Apply goes by the stored code: in row 0, a red colour is chosen but the code is overwritten,
    // so nothing is applied and the look stays kOldPicture; the same holds for 5, "2 " and "".
    const char* storedPendingOverride;  // the store mended by hand before the click
    Look after;
};

const ActionCase kActions[] = {
    {"1",
     [](auto& rt) {
    rt.chooseFile(kSky);
    ColorDialogTest::press("AddImage");
}, nullptr, Look{kSky, 0, kWhiteColor, kWhiteColor, kSky}},
    {"2",
     [](auto& rt) {
    // As the expected looks show, ChngeColor colours the window and ChangeColor colours the
    // selected game's buttons.
    rt.chooseColor(kRed);
    ColorDialogTest::press("ChngeColor");
}, nullptr, Look{kOld, kRed, kWhiteColor, kWhiteColor, kOld, "255"}},
    {"3",
     [](auto& rt) {
    ColorDialogTest::chooseGame("Maze");
    rt.chooseColor(kBlue);
    rt.chooseColor(kBlue);
    ColorDialogTest::press("ChangeColor");
}, nullptr, Look{kOld, 0, kWhiteColor, kBlue, kOld, "<absent>", "16711680"}},
    {"4", [](auto&) { ColorDialogTest::press("RemoveImage"); }, nullptr, Look{"", 0, kWhiteColor, kWhiteColor, ""}},
    {"0",
     [](auto& rt) {
    rt.chooseColor(kRed);
    ColorDialogTest::press("ChngeColor");
}, "0", kOldPicture},
    {"5",
     [](auto& rt) {
    rt.chooseColor(kRed);
    ColorDialogTest::press("ChngeColor");
}, "5", kOldPicture},
    {"2WithBlank",
     [](auto& rt) {
    rt.chooseColor(kRed);
    ColorDialogTest::press("ChngeColor");
}, "2 ", kOldPicture},
    {"Empty",
     [](auto& rt) {
    rt.chooseColor(kRed);
    ColorDialogTest::press("ChngeColor");
}, "", kOldPicture},
};

class ApplyOf : public ColorApply, public ::testing::WithParamInterface<ActionCase> {};

// Apply carries out the pending action and leaves the code stored; OK then clears it to 0 without
// repeating the action, and a rebuild from the store gives the same look.
TEST_P(ApplyOf, ChangesTheBoardAndTheStoreAndTheNextBuildAgrees) {
    pictureStoredBefore();
    open();
    GetParam().choose(rt);
    ASSERT_TRUE(applyOffered());
    // The override goes in after the choice and before Apply, so it is what Apply reads.
    if (GetParam().storedPendingOverride)
        WriteSetting("BackgroundColor", "Image/Color", GetParam().storedPendingOverride);
    const std::string pendingBefore = pendingStored();

    press("Apply");
    EXPECT_EQ(look(), GetParam().after);
    EXPECT_FALSE(applyOffered());
    EXPECT_EQ(pendingStored(), pendingBefore);  // Apply leaves it
    EXPECT_TRUE(dialog().isShown());
    EXPECT_TRUE(rt.boxes().empty());

    // OK after Apply does it no second time.
    press("OK");
    EXPECT_FALSE(dialog().isLoaded());
    // A code of 0 after OK means nothing is pending.
    EXPECT_EQ(pendingStored(), "0");
    // The rebuild proves the store alone reproduces the look.
    forms::dispatch([] { brindlemoor::RebuildBoard(); });
    EXPECT_EQ(look(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Pending, ApplyOf, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

// The colour is chosen while Chess is selected, but Apply colours Maze, the game named when Apply
// is clicked; both Maze slots take it, and slot 7 stores 255.
TEST_F(ColorApply, AButtonColorGoesToTheGameNamedWhenApplyIsClicked) {
    open();
    chooseGame("Chess");
    rt.chooseColor(kRed);
    press("ChangeColor");
    chooseGame("Maze");
    press("Apply");
    EXPECT_EQ(board().Command[1]->backColor(), kWhiteColor);
    EXPECT_EQ(board().Command[3]->backColor(), kRed);
    EXPECT_EQ(slotColor(7), "255");
}

TEST_F(ColorApply, APictureThatDoesNotLoadChangesNothingAndIsNamed) {
    pictureStoredBefore();
    // The runtime keeps earlier boxes, so the expected count grows by one for each bad file.
    size_t boxes = 0;
    const struct {
        const char* file;
        const char* said;
    } cases[] = {{kNotes, "is not a picture that can be loaded"}, {"c:\\pics\\gone.bmp", "could not be found"}};
    for (const auto& [file, said] : cases) {
        SCOPED_TRACE(file);
        open();
        rt.chooseFile(file);
        press("AddImage");
        press("Apply");
        EXPECT_EQ(look(), kOldPicture);
        EXPECT_FALSE(applyOffered());
        ASSERT_EQ(rt.boxes().size(), ++boxes);
        const testsupport::ShownBox& box = rt.boxes().back();
        EXPECT_NE(box.text.find(file), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(said), std::string::npos) << box.text;
        EXPECT_EQ(box.title, "Change Brindlemoor / Game Button Background Color");
        EXPECT_EQ(box.style, forms::mbstyle::exclamation);
        // Answered by Apply: OK only closes.
        press("OK");
        EXPECT_EQ(rt.boxes().size(), boxes);
        EXPECT_FALSE(dialog().isLoaded());
        EXPECT_EQ(look(), kOldPicture);
    }
}

// The board is unloaded between the choice and Apply; Apply loads it again, hidden, with the new
// colour and with the captions built from the store.
TEST_F(ColorApply, TheMainWindowClosedMeanwhileIsBuiltHiddenAndTakesTheColor) {
    open();
    rt.chooseColor(kGreen);
    press("ChngeColor");
    forms::dispatch([] { board().unload(); });
    press("Apply");
    ASSERT_TRUE(board().isLoaded());
    EXPECT_FALSE(board().isShown());
    EXPECT_EQ(board().backColor(), kGreen);
    EXPECT_EQ(board().Command[3]->caption(), "Maze");
}

// OK: a choice of this opening not yet applied is carried out, then the
// dialog closes and nothing is pending any more.
struct OkCase {
    const char* name;
    // Whether kOld was stored for the window before the board was built.
    bool pictureBefore;
    std::function<void(testsupport::ScriptedRuntime&)> choose;  // in this opening
    const char* pendingLeftBefore;  // by an earlier opening that ended with Cancel
    Look after;
};

// Codes left by a cancelled opening are never carried out by OK; for example, StalePicture ends on
// kOldPicture, or on kUntouched when no picture was stored before.
const OkCase kOks[] = {
    {"NothingChosen", true, [](auto&) {}, nullptr, kOldPicture},
    {"NothingPendingEver", false, [](auto&) {}, nullptr, kUntouched},
    {"PictureOverOneStoredBefore", true,
     [](auto& rt) {
    rt.chooseFile(kSky);
    ColorDialogTest::press("AddImage");
}, nullptr, Look{kSky, 0, kWhiteColor, kWhiteColor, kSky}},
    {"PictureWithNoneBefore", false,
     [](auto& rt) {
    rt.chooseFile(kSky);
    ColorDialogTest::press("AddImage");
}, nullptr, Look{kSky, 0, kWhiteColor, kWhiteColor, kSky}},
    // Chosen, then a later choice cancelled: still this opening's choice.
    {"PictureThenACancelledColor", true,
     [](auto& rt) {
    rt.chooseFile(kSky);
    ColorDialogTest::press("AddImage");
    ColorDialogTest::press("ChngeColor");  // unscripted: cancelled
}, nullptr, Look{kSky, 0, kWhiteColor, kWhiteColor, kSky}},
    {"StalePicture", true, [](auto&) {}, "1", kOldPicture},
    {"StalePictureNoneBefore", false, [](auto&) {}, "1", kUntouched},
    {"StaleWindowColor", true, [](auto&) {}, "2", kOldPicture},
    {"StaleButtonColor", true, [](auto&) {}, "3", kOldPicture},
    {"StaleRemoval", true, [](auto&) {}, "4", kOldPicture},
    {"UnappliedWindowColor", true,
     [](auto& rt) {
    rt.chooseColor(kRed);
    ColorDialogTest::press("ChngeColor");
}, nullptr, Look{kOld, kRed, kWhiteColor, kWhiteColor, kOld, "255"}},
    {"UnappliedButtonColor", true,
     [](auto& rt) {
    ColorDialogTest::chooseGame("Maze");
    rt.chooseColor(kBlue);
    rt.chooseColor(kBlue);
    ColorDialogTest::press("ChangeColor");
}, nullptr, Look{kOld, 0, kWhiteColor, kBlue, kOld, "<absent>", "16711680"}},
    {"UnappliedRemoval", true, [](auto&) { ColorDialogTest::press("RemoveImage"); }, nullptr,
     Look{"", 0, kWhiteColor, kWhiteColor, ""}},
};

class OkWith : public ColorApply, public ::testing::WithParamInterface<OkCase> {};

// An earlier opening can leave a code pending by writing it and then cancelling; OK in the next
// opening carries out only that opening's own choice, clears the code to 0, and leaves the
// reminder loaded.
TEST_P(OkWith, CarriesOutOnlyThisOpeningsChoiceThenCloses) {
    const OkCase& c = GetParam();
    if (c.pictureBefore) pictureStoredBefore();
    if (c.pendingLeftBefore) {
        open();
        WriteSetting("BackgroundColor", "Image/Color", c.pendingLeftBefore);
        press("Cancel");
    }
    open();
    c.choose(rt);
    press("OK");
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_EQ(pendingStored(), "0");
    EXPECT_EQ(look(), c.after);
    EXPECT_TRUE(rt.boxes().empty());
    EXPECT_TRUE(reminder().isLoaded());  // OK leaves the reminder alone
    // After a rebuild from the store, the look must be the same.
    forms::dispatch([] { brindlemoor::RebuildBoard(); });
    EXPECT_EQ(look(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, OkWith, ::testing::ValuesIn(kOks),
                         [](const auto& info) { return std::string(info.param.name); });

// The failed load keeps the dialog open with code 1 still pending; choosing a good file next lets
// the same dialog's OK succeed.
TEST_F(ColorApply, OkWithAPictureThatDoesNotLoadNamesItAndKeepsTheDialog) {
    pictureStoredBefore();
    open();
    rt.chooseFile(kNotes);
    press("AddImage");
    press("OK");
    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_NE(rt.boxes()[0].text.find(kNotes), std::string::npos) << rt.boxes()[0].text;
    EXPECT_TRUE(dialog().isShown());
    EXPECT_EQ(pendingStored(), "1");
    EXPECT_EQ(look(), kOldPicture);

    // Another file, and OK goes through.
    rt.chooseFile(kSky);
    press("AddImage");
    press("OK");
    EXPECT_FALSE(dialog().isLoaded());
    // The extra parentheses stop the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(look(), (Look{kSky, 0, kWhiteColor, kWhiteColor, kSky}));
}

// Files that a header probe passes, or whose open would hang: Add Image
// takes the name, and Apply or OK refuses it, naming it, with nothing changed.
class ColorApplyOfABadFile : public ColorApply, public ::testing::WithParamInterface<testsupport::BadPicture> {};

// Apply and then OK are tried on the same file, with a Cancel between them so that each gets a
// fresh opening.
TEST_P(ColorApplyOfABadFile, IsNamedAndChangesNothing) {
    pictureStoredBefore();
    const std::filesystem::path file = home.driveC() / "pics" / "bad.bmp";
    testsupport::makeBadPicture(file, GetParam());
    testsupport::FifoRelease release(file);
    for (const char* button : {"Apply", "OK"}) {
        SCOPED_TRACE(button);
        open();
        rt.chooseFile("c:\\pics\\bad.bmp");
        press("AddImage");
        press(button);
        ASSERT_FALSE(rt.boxes().empty());
        EXPECT_NE(rt.boxes().back().text.find("c:\\pics\\bad.bmp"), std::string::npos) << rt.boxes().back().text;
        EXPECT_TRUE(dialog().isShown());
        EXPECT_EQ(look(), kOldPicture);
        press("Cancel");
    }
    // Checked after both buttons, so neither Apply nor OK may have opened the FIFO.
    EXPECT_FALSE(release.blocked()) << "the FIFO was opened";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ColorApplyOfABadFile, ::testing::ValuesIn(testsupport::kBadPictures),
                         [](const auto& info) { return testsupport::testName(info.param); });

}  // namespace
}  // namespace systemtest
