// Load Picture: one open-file dialog per slot of the chosen name, each
// picture in its slot and then on its button; a cancel or a file that does
// not load ends the walk, said, with the window left open, a store that
// refuses the picture ends it with a message.
#include <chrono>
#include <fstream>
#include <optional>

#include "appearance/load_picture.hpp"
#include "platform/picture_decoder.hpp"
#include "platform/pictures.hpp"
#include "support/picture_files.hpp"
#include "system_fixture.hpp"
#include "ui/board.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::WriteSetting;
using testsupport::DialogKind;

// The face of a button with no stored picture; untouched buttons are checked against it, such as
// slot 2 throughout and slot 9 after a cancel.
const std::string kIcon = platform::resource::programIcon;

class LoadPicture : public SystemTest {
protected:
    // Slots 5 and 9 both hold "Maze", so a walk for that name asks for two files, slot 5 first,
    // while slot 2 ("Chess") is the control that Maze walks must leave alone.
    void SetUp() override {
        firstRunDone();
        putGame(2, "Chess", "chess");
        putGame(5, "Maze", "maze");
        putGame(9, "Maze", "maze2");
        // Paths typed as "c:\\pics\\..." in the tests resolve to files created under this folder
        // on the home's drive C.
        std::filesystem::create_directories(home.driveC() / "pics");
        testsupport::writeIconFile(home.driveC() / "pics" / "maze.ico", {{32, Qt::red}});
        testsupport::writeBitmapFile(home.driveC() / "pics" / "chess.bmp", 40, 30, Qt::blue);
        // Text in a file with an icon extension gives the "is not a picture that can be loaded"
        // case below.
        std::ofstream(home.driveC() / "pics" / "notes.ico") << "not a picture\n";
        forms::dispatch([] { brindlemoor::ShowBoard(); });
    }
    brindlemoor::Load_Picture& dialog() { return form<brindlemoor::Load_Picture>(); }
    // The dialog is loaded on the forms dispatcher before the name is typed; the files to answer
    // with are queued afterwards with rt.chooseFile, before ok().
    void choose(const std::string& name) {
        forms::dispatch([this] { dialog().load(); });
        forms::gesture::changeText(dialog().GameList, name);
    }
    // OK runs the whole walk before returning, so every assertion can follow it directly.
    void ok() { forms::gesture::click(dialog().OK); }
    // Reads the slot's stored Picture key, or "" when it is absent; an untouched slot here reads
    // back as "Picture" plus its number.
    static std::string picture(int slot) { return ReadSetting(brindlemoor::SlotSection(slot), "Picture", ""); }
};

// chooseFile answers are taken in order: maze.ico goes to slot 5 and chess.bmp to slot 9.
TEST_F(LoadPicture, EachSlotOfTheNameGetsItsOwnFileAndTheBoardKeepsIt) {
    choose("Maze");
    rt.chooseFile("c:\\pics\\maze.ico");
    rt.chooseFile("c:\\pics\\chess.bmp");
    ok();
    // Exactly one open-file dialog per Maze slot; slot 2 is never asked.
    ASSERT_EQ(rt.dialogs().size(), 2u);
    for (const auto& shown : rt.dialogs()) {
        EXPECT_EQ(shown.form, "Load_Picture");
        EXPECT_EQ(shown.flags, 259);
        EXPECT_EQ(shown.filter,
                  "Icons (*.ico)|*.ico|Pictures (*.bmp)|*.bmp|Icons and Pictures (*.bmp;*.ico)|*.bmp;*.ico");
        EXPECT_EQ(shown.title, "");
    }
    // The second dialog starts where the first one ended.
    EXPECT_EQ(rt.dialogs()[1].fileNameBefore, "c:\\pics\\maze.ico");
    // Each chosen file must reach both the button and the store.
    EXPECT_EQ(board().Command[5]->picture(), "c:\\pics\\maze.ico");
    EXPECT_EQ(board().Command[9]->picture(), "c:\\pics\\chess.bmp");
    EXPECT_EQ(picture(5), "c:\\pics\\maze.ico");
    EXPECT_EQ(picture(9), "c:\\pics\\chess.bmp");
    EXPECT_EQ(board().Command[2]->picture(), kIcon);
    // A walk that completes unloads the dialog.
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_TRUE(rt.boxes().empty());

    // A rebuild reads the pictures back from the store, so this checks the stored keys as well as
    // the live buttons.
    forms::dispatch([] { brindlemoor::RebuildBoard(); });
    EXPECT_EQ(board().Command[5]->picture(), "c:\\pics\\maze.ico");
    EXPECT_EQ(board().Command[9]->picture(), "c:\\pics\\chess.bmp");
}

// Slot 5 is answered and slot 9 is cancelled, so the walk stops between the two slots.
TEST_F(LoadPicture, ACancelKeepsTheSlotsDoneAndTheWindowOpenAndOkStartsAgain) {
    choose("Maze");
    rt.chooseFile("c:\\pics\\maze.ico");
    rt.cancelDialog(DialogKind::Open);
    ok();
    // Two dialogs: the answered one for slot 5 and the cancelled one for slot 9.
    EXPECT_EQ(rt.dialogs().size(), 2u);
    EXPECT_EQ(board().Command[5]->picture(), "c:\\pics\\maze.ico");
    EXPECT_EQ(picture(5), "c:\\pics\\maze.ico");
    EXPECT_EQ(board().Command[9]->picture(), kIcon);
    // Nothing was written for slot 9; its key keeps the value the fixture gave it.
    EXPECT_EQ(picture(9), "Picture9");
    ASSERT_TRUE(dialog().isShown());
    // The typed name is kept, so OK can start the walk again without retyping.
    EXPECT_EQ(dialog().GameList->text(), "Maze");
    EXPECT_TRUE(rt.boxes().empty());

    // Again from slot 1: slot 5 is asked once more, its new choice kept.
    rt.chooseFile("c:\\pics\\chess.bmp");
    rt.chooseFile("c:\\pics\\chess.bmp");
    ok();
    // Two dialogs from the first walk plus two from this one make four.
    ASSERT_EQ(rt.dialogs().size(), 4u);
    // The third dialog opens at maze.ico, the last file accepted; the cancel in between did not
    // change it.
    EXPECT_EQ(rt.dialogs()[2].fileNameBefore, "c:\\pics\\maze.ico");
    EXPECT_EQ(picture(5), "c:\\pics\\chess.bmp");
    EXPECT_EQ(picture(9), "c:\\pics\\chess.bmp");
    EXPECT_FALSE(dialog().isLoaded());
}

TEST_F(LoadPicture, AFileThatDoesNotLoadIsSaidStoresNothingAndLeavesTheWindowOpen) {
    // Each entry pairs a file with the reason its box must contain: a missing file, a text file,
    // and a folder that does not exist.
    const std::pair<const char*, const char*> files[] = {
        {"c:\\pics\\typed.ico", "could not be found"},
        {"c:\\pics\\notes.ico", "is not a picture that can be loaded"},
        {"c:\\nowhere\\x.bmp", "could not be found"},
    };
    for (const auto& [file, why] : files) {
        SCOPED_TRACE(file);
        // Boxes accumulate across iterations, so only the count added by this iteration is
        // checked.
        const std::size_t before = rt.boxes().size();
        choose("Chess");
        rt.chooseFile(file);
        ok();
        EXPECT_EQ(board().Command[2]->picture(), kIcon);
        EXPECT_EQ(picture(2), "Picture2");
        EXPECT_TRUE(dialog().isShown());
        // Each failed load raises exactly one box.
        ASSERT_EQ(rt.boxes().size(), before + 1);
        const auto& box = rt.boxes().back();
        EXPECT_NE(box.text.find(why), std::string::npos) << box.text;
        EXPECT_EQ(box.title, "Load Picture");
        EXPECT_EQ(box.style, forms::mbstyle::okOnly | forms::mbstyle::exclamation);
        // Cancel unloads the dialog, so the next iteration's choose() starts from a fresh form.
        forms::gesture::click(dialog().Cancel);
        EXPECT_FALSE(dialog().isLoaded());
    }
}

// Files that a header probe passes, or whose open would hang: the same as a
// file that does not load, and the window answers at once.
class LoadPictureOfABadFile : public LoadPicture, public ::testing::WithParamInterface<testsupport::BadPicture> {};

// Each parameter is one kind from testsupport::kBadPictures, written at the same path.
TEST_P(LoadPictureOfABadFile, StoresNothingAndLeavesTheWindowOpen) {
    const std::filesystem::path file = home.driveC() / "pics" / "bad.bmp";
    testsupport::makeBadPicture(file, GetParam());
    // blocked() is read after OK; the failure message on it says a true result means the FIFO was
    // opened.
    testsupport::FifoRelease release(file);
    choose("Chess");
    rt.chooseFile("c:\\pics\\bad.bmp");
    ok();
    EXPECT_FALSE(release.blocked()) << "the FIFO was opened";
    EXPECT_EQ(board().Command[2]->picture(), kIcon);
    EXPECT_EQ(picture(2), "Picture2");
    EXPECT_TRUE(dialog().isShown());
    ASSERT_EQ(rt.boxes().size(), 1u);
    // The box names the file that failed.
    EXPECT_NE(rt.boxes()[0].text.find("bad.bmp"), std::string::npos) << rt.boxes()[0].text;
    // Only the CostlyGifScreen kind must also give the size reason.
    if (GetParam() == testsupport::BadPicture::CostlyGifScreen)
        EXPECT_NE(rt.boxes()[0].text.find("too large a picture to load"), std::string::npos) << rt.boxes()[0].text;
}

// Each instance is named by testsupport::testName of its kind.
INSTANTIATE_TEST_SUITE_P(Kinds, LoadPictureOfABadFile, ::testing::ValuesIn(testsupport::kBadPictures),
                         [](const auto& info) { return testsupport::testName(info.param); });

// With no decoder to answer (the workers held), the user's wait ends at its
// bound: said, nothing stored, the window left open for another try.
TEST_F(LoadPicture, APictureNotReadInTimeIsSaidAndNothingIsStored) {
    testsupport::writeBitmapFile(home.driveC() / "pics" / "slow.bmp", 40, 30, Qt::green);
    // Held holds the decoders and shortens the wait for its lifetime only; the destructor restores
    // both, even when an ASSERT leaves the scope early, so the retry below and later tests decode
    // normally.
    struct Held {
        double limit = platform::pictureWaitLimit();
        Held() {
            // At 0.5 s the bounded wait ends long before the 10 s check below.
            platform::setPictureWaitLimit(0.5);
            platform::holdPictureDecodes(true);
        }
        ~Held() {
            platform::holdPictureDecodes(false);
            platform::setPictureWaitLimit(limit);
        }
    };
    {
        const Held held;
        choose("Chess");
        rt.chooseFile("c:\\pics\\slow.bmp");
        const auto started = std::chrono::steady_clock::now();
        ok();
        // The 10 s bound is loose against the 0.5 s limit, so the test fails only when the wait is
        // unbounded, not when a machine is slow.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "the wait had no bound";
    }
    EXPECT_EQ(board().Command[2]->picture(), kIcon);
    EXPECT_EQ(picture(2), "Picture2");
    EXPECT_TRUE(dialog().isShown());
    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_NE(rt.boxes()[0].text.find("could not be read in time"), std::string::npos) << rt.boxes()[0].text;
    // Answered once the workers run again.
    rt.chooseFile("c:\\pics\\slow.bmp");
    ok();
    EXPECT_EQ(picture(2), "c:\\pics\\slow.bmp");
}

TEST_F(LoadPicture, AHugePictureIsTakenAndKeptAcrossBuilds) {
    // A 5600 by 5600 PNG must be accepted, so size alone does not turn a picture away.
    testsupport::writePngFile(home.driveC() / "pics" / "huge.png", 5600, 5600, Qt::white);
    choose("Chess");
    rt.chooseFile("c:\\pics\\huge.png");
    ok();
    EXPECT_EQ(picture(2), "c:\\pics\\huge.png");
    EXPECT_FALSE(dialog().isLoaded());
    forms::dispatch([] { brindlemoor::RebuildBoard(); });
    EXPECT_EQ(board().Command[2]->picture(), "c:\\pics\\huge.png");
}

TEST_F(LoadPicture, ANameOnlyAlmostStoredAsksNothingAndCloses) {
    // Only an exact match of a stored name starts a walk: other case, a leading or trailing blank,
    // an unknown name and an empty name each open no file dialog.
    for (const char* name : {"maze", "MAZE", "Maze ", " Maze", "Tetris", ""}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        choose(name);
        ok();
        EXPECT_TRUE(rt.dialogs().empty());
        EXPECT_FALSE(dialog().isLoaded());
    }
    // The store is unchanged for both Maze slots.
    EXPECT_EQ(picture(5), "Picture5");
    EXPECT_EQ(picture(9), "Picture9");
}

// Slot 12 holds no game, and typing its placeholder name "Command12" picks that slot.
TEST_F(LoadPicture, AFreeSlotsPlaceholderPicksThatSlot) {
    choose("Command12");
    rt.chooseFile("c:\\pics\\maze.ico");
    ok();
    ASSERT_EQ(rt.dialogs().size(), 1u);
    // The picture is stored and set on the button, but the free slot's button stays hidden.
    EXPECT_FALSE(board().Command[12]->visible());
    EXPECT_EQ(board().Command[12]->picture(), "c:\\pics\\maze.ico");
    EXPECT_EQ(picture(12), "c:\\pics\\maze.ico");
}

// A store that turns the write away: another program holding it, or a full
// disk refusing the key.
using testsupport::StoreRefusal;

class LoadPictureRefused : public LoadPicture, public ::testing::WithParamInterface<StoreRefusal> {};

// The refusal is said; the button keeps its face, the store its key, the
// window stays for another try, and the walk goes no further.
TEST_P(LoadPictureRefused, IsSaidAndTheButtonKeepsItsFace) {
    // Slots 5 and 9 both start with no picture, so one captured face serves for both.
    const std::string faceBefore = board().Command[5]->picture();
    // Only the Command5 Picture key is refused, which is the first write of the walk.
    testsupport::RefusedStore refused(GetParam(), home, "Command5", "Picture");
    choose("Maze");
    rt.chooseFile("c:\\pics\\maze.ico");
    ok();

    // One dialog: the walk stops at the refused slot, so slot 9 is never asked.
    EXPECT_EQ(rt.dialogs().size(), 1u);
    ASSERT_EQ(rt.errorBoxes().size(), 1u);
    EXPECT_TRUE(refused.said(rt.errorBoxes()[0].text));
    EXPECT_EQ(board().Command[5]->picture(), faceBefore);
    EXPECT_EQ(board().Command[9]->picture(), faceBefore);
    EXPECT_TRUE(dialog().isShown());
    // The store is released before the keys are read back, since a held store could not be read.
    refused.release();
    EXPECT_EQ(picture(5), "Picture5");
    EXPECT_EQ(picture(9), "Picture9");
    // The next build of the board agrees with what the button showed.
    forms::dispatch([] { brindlemoor::RebuildBoard(); });
    EXPECT_EQ(board().Command[5]->picture(), faceBefore);
}

// Each refusal kind runs as its own instance, named by storeRefusalName.
INSTANTIATE_TEST_SUITE_P(Refusals, LoadPictureRefused,
                         ::testing::Values(StoreRefusal::HeldByAnotherProgram, StoreRefusal::WriteRefused),
                         testsupport::storeRefusalName);

// Once the other program has let go, OK again does the whole walk.
TEST_F(LoadPicture, OKAgainAfterTheStoreIsFreeDoesEverySlot) {
    {
        // Leaving this block frees the store; inside it, the walk is refused at slot 5.
        testsupport::OtherProgramHoldsTheStore other(home);
        choose("Maze");
        rt.chooseFile("c:\\pics\\maze.ico");
        ok();
        ASSERT_TRUE(dialog().isShown());
    }
    // The held attempt already used one queued answer, so two fresh ones are queued for the full
    // walk.
    rt.chooseFile("c:\\pics\\maze.ico");
    rt.chooseFile("c:\\pics\\chess.bmp");
    ok();
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_EQ(picture(5), "c:\\pics\\maze.ico");
    EXPECT_EQ(picture(9), "c:\\pics\\chess.bmp");
    EXPECT_EQ(board().Command[9]->picture(), "c:\\pics\\chess.bmp");
    // The count stays at one: the walk with the store free adds no error box.
    EXPECT_EQ(rt.errorBoxes().size(), 1u);
}

// The board is unloaded while the dialog is open; OK must load it again, hidden, before setting
// the picture.
TEST_F(LoadPicture, TheMainWindowClosedMeanwhileIsLoadedHiddenAndTakesThePicture) {
    choose("Chess");
    forms::dispatch([] { board().unload(); });
    ASSERT_FALSE(board().isLoaded());
    rt.chooseFile("c:\\pics\\chess.bmp");
    ok();
    ASSERT_TRUE(board().isLoaded());
    EXPECT_FALSE(board().isShown());
    EXPECT_EQ(board().Command[2]->picture(), "c:\\pics\\chess.bmp");
    // Slot 2 holds a game, so its button is visible even on a board loaded hidden.
    EXPECT_TRUE(board().Command[2]->visible());
    EXPECT_EQ(picture(2), "c:\\pics\\chess.bmp");
}

// Both ways of closing must unload the dialog, open no file dialog and store nothing.
TEST_F(LoadPicture, CancelOrTheCloseBoxChangeNothing) {
    for (bool closeBox : {false, true}) {
        choose("Chess");
        if (closeBox) forms::gesture::closeBox(dialog());
        else forms::gesture::click(dialog().Cancel);
        EXPECT_FALSE(dialog().isLoaded());
    }
    EXPECT_TRUE(rt.dialogs().empty());
    EXPECT_EQ(picture(2), "Picture2");
}

}  // namespace
}  // namespace systemtest
