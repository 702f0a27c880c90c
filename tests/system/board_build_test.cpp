// The board built from the store, slot by slot: what each kind of stored
// slot leaves on its button.
#include <fstream>
#include <optional>

#include "platform/picture_decoder.hpp"
#include "platform/pictures.hpp"
#include "support/picture_files.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using std::nullopt;
using Text = std::optional<std::string>;

// Slot 7 is rebuilt from an empty section in each case, while slots 8 and 63 are checked at the
// end to show the rest of the board is built the same way.
constexpr int kSlot = 7;
// The picture a button keeps from the layout; the table expects it whenever the stored picture is
// a placeholder, in other case, missing or unreadable.
const std::string kIcon = platform::resource::programIcon;

// One row of the table: the name plus seven store values for slot 7, followed by everything the
// button must show once the program has started.
struct SlotCase {
    const char* name;
    // Keys of slot 7 (nullopt: absent from the store).
    Text caption, picture, bold, italic, fontName, fontSize, color;
    // What the button shows.
    bool visible;
    // The tool tip is empty in exactly the rows where the slot is free (visible false); for every
    // game row it repeats the shown caption.
    std::string shownCaption, toolTip, shownPicture;
    bool shownBold, shownItalic;
    std::string shownFontName;
    // Compared with EXPECT_DOUBLE_EQ, so fractional sizes such as 9.75 or the layout's 8.25 match
    // within a few units in the last place rather than bit for bit.
    double shownSize;
    // Stored colours are the decimal text of this number: "255" must come out as 0x0000FF, "65280"
    // as 0x00FF00 and "16777215" as 0xFFFFFF.
    forms::Color shownColor;
};

// SetUp puts a real copy of a picture from the sources behind this path; "c:\pics\gone.bmp", used
// by one row, is never created.
const std::string kGoodPicture = "c:\\pics\\maze.png";
// The file exists but holds text, so a failed decode is told apart from a missing file.
const std::string kNotAPicture = "c:\\pics\\notes.txt";

// clang-format off
const SlotCase kSlotCases[] = {
    {"Free", "Command7", "Picture7", "True", "False", "MS Sans Serif", "8", "16777215",
     false, "Command7", "", kIcon, true, false, "MS Sans Serif", 8, 0xFFFFFF},
    {"Game", "Maze", "Picture7", "True", "False", "MS Sans Serif", "8", "16777215",
     true, "Maze", "Maze", kIcon, true, false, "MS Sans Serif", 8, 0xFFFFFF},
    {"PlaceholderInOtherCaseIsAGame", "command7", "Picture7", "True", "False", "MS Sans Serif", "8", "16777215",
     true, "command7", "command7", kIcon, true, false, "MS Sans Serif", 8, 0xFFFFFF},
    {"OtherSlotsPlaceholderIsAGame", "Command8", "Picture7", "True", "False", "MS Sans Serif", "8", "16777215",
     true, "Command8", "Command8", kIcon, true, false, "MS Sans Serif", 8, 0xFFFFFF},
    {"EmptyCaptionIsAGame", "", "Picture7", "True", "False", "MS Sans Serif", "8", "16777215",
     true, "", "", kIcon, true, false, "MS Sans Serif", 8, 0xFFFFFF},
    {"AbsentCaptionIsAGameWithoutName", nullopt, "Picture7", "True", "False", "MS Sans Serif", "8", "16777215",
     true, "", "", kIcon, true, false, "MS Sans Serif", 8, 0xFFFFFF},
    {"PictureFile", "Maze", kGoodPicture, "False", "True", "Arial", "9.75", "255",
     true, "Maze", "Maze", kGoodPicture, false, true, "Arial", 9.75, 0x0000FF},
    {"PicturePlaceholderInOtherCaseIsAMissingFile", "Maze", "picture7", "True", "False", "MS Sans Serif", "8", "16777215",
     true, "Maze", "Maze", kIcon, true, false, "MS Sans Serif", 8, 0xFFFFFF},
    {"AbsentPictureShowsNone", "Maze", nullopt, "True", "False", "MS Sans Serif", "8", "16777215",
     true, "Maze", "Maze", "", true, false, "MS Sans Serif", 8, 0xFFFFFF},
    {"MissingPictureFileKeepsLayoutPicture", "Maze", "c:\\pics\\gone.bmp", "True", "False", "MS Sans Serif", "8", "16777215",
     true, "Maze", "Maze", kIcon, true, false, "MS Sans Serif", 8, 0xFFFFFF},
    {"FileThatIsNoPictureKeepsLayoutPicture", "Maze", kNotAPicture, "True", "False", "MS Sans Serif", "8", "16777215",
     true, "Maze", "Maze", kIcon, true, false, "MS Sans Serif", 8, 0xFFFFFF},
    {"AbsentFontAndColorReadTheDialogsValues", "Maze", "Picture7", nullopt, nullopt, nullopt, nullopt, nullopt,
     true, "Maze", "Maze", kIcon, false, false, "MS Sans Serif", 8, 0x000000},
    {"ValuesThatDoNotConvertKeepLayoutValues", "Maze", "Picture7", "maybe", "sometimes", "", "big", "blue",
     true, "Maze", "Maze", kIcon, false, false, "MS Sans Serif", 8.25, 0xFFFFFF},
    {"ColorOutside32BitsKeepsWhite", "Maze", "Picture7", "True", "False", "MS Sans Serif", "0", "4294967296",
     true, "Maze", "Maze", kIcon, true, false, "MS Sans Serif", 8.25, 0xFFFFFF},
    {"FreeSlotStillGetsItsFontAndColor", "Command7", "Picture7", "False", "True", "Arial", "12", "65280",
     false, "Command7", "", kIcon, false, true, "Arial", 12, 0x00FF00},
};
// clang-format on

class BoardBuild : public SystemTest, public ::testing::WithParamInterface<SlotCase> {
protected:
    // Fills c:\pics before any test writes the store or starts the program, because the build
    // reads these files during startProgram.
    void SetUp() override {
        firstRunDone();
        std::filesystem::create_directories(home.driveC() / "pics");
        // With default options copy_file throws if maze.png already exists, so the home must not
        // hold one when SetUp runs.
        std::filesystem::copy_file(std::string(BM_SOURCE_DIR) + "/resources/joystick.png",
                                   home.driveC() / "pics" / "maze.png");
        // The temporary stream is flushed and closed at the end of the full expression, so the
        // file is complete before the test body runs.
        std::ofstream(home.driveC() / "pics" / "notes.txt") << "not a picture\n";
    }
};

// Each row writes slot 7 afresh, starts the program, then compares every shown property and checks
// that the store still holds exactly what was written.
TEST_P(BoardBuild, ButtonMirrorsItsSlot) {
    const SlotCase& c = GetParam();
    // The section name is also written as the slot's Path below, so every row's slot has a path
    // whatever its caption.
    const std::string section = brindlemoor::SlotSection(kSlot);
    // Deleting the section first makes a nullopt field truly absent instead of leaving a value
    // behind from an earlier store.
    brindlemoor::DeleteSection(section);
    // One table of key and value pairs drives both the writes here and the unchanged-store check
    // at the end, so the two cannot drift apart.
    const std::pair<std::string_view, Text> keys[] = {
        {"Caption", c.caption},   {"Picture", c.picture},   {"FontBold", c.bold},        {"FontItalic", c.italic},
        {"FontName", c.fontName}, {"FontSize", c.fontSize}, {"BackgroundColor", c.color}};
    // Only present values are written. For example, the AbsentFontAndColor row writes none of the
    // five font and colour keys and expects bold false and colour 0x000000.
    for (const auto& [key, value] : keys)
        if (value) brindlemoor::WriteSetting(section, key, *value);
    brindlemoor::WriteSetting(section, "Path", section);

    // Rows with a stored picture wait until that file has been judged, so the picture check sees
    // the decode's outcome; rows without one have nothing to wait for.
    startProgram();
    if (c.picture) picturesJudged({*c.picture});

    // Command is indexed by slot number, so [kSlot] is slot 7 itself; [kSlot + 1] below is slot 8.
    const forms::CommandButton& button = *board().Command[kSlot];
    EXPECT_EQ(button.visible(), c.visible);
    EXPECT_EQ(button.caption(), c.shownCaption);
    EXPECT_EQ(button.toolTipText(), c.toolTip);
    EXPECT_EQ(button.picture(), c.shownPicture);
    EXPECT_EQ(button.font().bold, c.shownBold);
    EXPECT_EQ(button.font().italic, c.shownItalic);
    EXPECT_EQ(button.font().name, c.shownFontName);
    EXPECT_DOUBLE_EQ(button.font().size, c.shownSize);
    EXPECT_EQ(button.backColor(), c.shownColor);
    // A value the board cannot take is never "mended" in the store.
    for (const auto& [key, value] : keys)
        EXPECT_EQ(brindlemoor::ReadSetting(section, key, "<absent>"), value.value_or("<absent>")) << key;
    // The other slots are built all the same.
    EXPECT_FALSE(board().Command[kSlot + 1]->visible());
    // Slot 63 keeps its placeholder caption, which shows the build reached the last slot.
    EXPECT_EQ(board().Command[63]->caption(), "Command63");
}

// Each row's name becomes the test name, so the names must stay unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Slots, BoardBuild, ::testing::ValuesIn(kSlotCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored picture that does not load, or whose open would hang the start:
// the build goes on without waiting for its decode, and once it is judged
// the button and the board show what they have with no picture of their own.
class BoardBuildWithABadPicture : public SystemTest,
                                  public ::testing::WithParamInterface<testsupport::BadPicture> {};

// The same bad file is stored for slot 2 and for the window; once judged, both fall back to kIcon,
// while the store keeps the path unchanged.
TEST_P(BoardBuildWithABadPicture, ShowsNoPictureAndKeepsTheStore) {
    firstRunDone();
    const std::filesystem::path file = home.driveC() / "pics" / "bad.bmp";
    testsupport::makeBadPicture(file, GetParam());
    // The blocked check below fails the test if the program opened the FIFO, an open that would
    // have hung the start.
    testsupport::FifoRelease release(file);
    putGame(2, "Maze", "maze");
    brindlemoor::WriteSetting("Command2", "Picture", "c:\\pics\\bad.bmp");
    brindlemoor::WriteSetting("Brindlemoor", "Picture", "c:\\pics\\bad.bmp");
    startProgram();
    // Only after the decode is judged can the fallback to kIcon be checked.
    picturesJudged({"c:\\pics\\bad.bmp"});
    EXPECT_FALSE(release.blocked()) << "the FIFO was opened";
    EXPECT_TRUE(board().Command[2]->visible());
    EXPECT_EQ(board().Command[2]->picture(), kIcon);
    EXPECT_EQ(board().picture(), kIcon);
    // Only what is shown falls back; the stored path is not rewritten.
    EXPECT_EQ(brindlemoor::ReadSetting("Command2", "Picture", ""), "c:\\pics\\bad.bmp");
    EXPECT_EQ(brindlemoor::ReadSetting("Brindlemoor", "Picture", ""), "c:\\pics\\bad.bmp");
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoardBuildWithABadPicture, ::testing::ValuesIn(testsupport::kBadPictures),
                         [](const auto& info) { return testsupport::testName(info.param); });

// The build puts a picture up before its decode; what a dialog put on the
// button meanwhile is not undone when the build's picture turns out bad.
TEST_F(SystemTest, APictureChangedBeforeTheBuildsIsJudgedStaysChanged) {
    firstRunDone();
    // A truncated file exists, so the build puts its path up on the button before the decode
    // rejects it.
    testsupport::makeBadPicture(home.driveC() / "pics" / "bad.bmp", testsupport::BadPicture::Truncated);
    putGame(2, "Maze", "maze");
    putGame(3, "Chess", "chess");
    // Slot 3 gets the same bad file but is never touched by hand, so it must end on kIcon.
    for (int slot : {2, 3})
        brindlemoor::WriteSetting(brindlemoor::SlotSection(slot), "Picture", "c:\\pics\\bad.bmp");
    // The destructor lifts the hold, so a throwing assertion or early return cannot leave decodes
    // held for later tests.
    struct Released {
        ~Released() { platform::holdPictureDecodes(false); }
    } released;
    // Holding decodes from before start-up opens a window between the picture going up and its
    // judgement, and the test acts inside that window.
    platform::holdPictureDecodes(true);
    startProgram();
    EXPECT_EQ(board().Command[2]->picture(), "c:\\pics\\bad.bmp") << "not put up before its decode";
    // Clears slot 2's picture while its decode is still held.
    board().Command[2]->setPicture("");  // as Remove Picture does
    platform::holdPictureDecodes(false);
    picturesJudged({"c:\\pics\\bad.bmp"});
    // The late verdict on the bad file does not overwrite the empty picture set meanwhile, whereas
    // slot 3 does fall back.
    EXPECT_EQ(board().Command[2]->picture(), "");
    EXPECT_EQ(board().Command[3]->picture(), kIcon);
}

// Every slot gets its own caption and its own colour number n, so a value landing on the wrong
// button would show.
TEST_F(SystemTest, FullBoardShowsEveryButtonWithItsOwnValues) {
    firstRunDone();
    for (int n = 1; n <= brindlemoor::kSlotCount; ++n) {
        putGame(n, "Game " + std::to_string(n));
        // Slot 12, for example, stores "12" and must come back as Color 12.
        brindlemoor::WriteSetting(brindlemoor::SlotSection(n), "BackgroundColor", std::to_string(n));
    }
    startProgram();
    for (int n = 1; n <= brindlemoor::kSlotCount; ++n) {
        EXPECT_TRUE(board().Command[n]->visible());
        EXPECT_EQ(board().Command[n]->caption(), "Game " + std::to_string(n));
        EXPECT_EQ(board().Command[n]->backColor(), static_cast<forms::Color>(n));
    }
}

// Slot n stands in column (n-1)/7 and row (n-1)%7, at left 1320*column and top 720+960*row. For
// slot 57: 56/7 = 8 and 56%7 = 0, so left is 10560 and top is 720.
TEST_F(SystemTest, ButtonsStandInColumnsOfSeven) {
    firstRunDone();
    startProgram();
    struct Place {
        int n, left, top;
    };
    // The cases are the first and last slots of the first column, the start of the second column,
    // and the first and last slots of the last column.
    for (Place p : {Place{1, 0, 720}, Place{7, 0, 720 + 6 * 960}, Place{8, 1320, 720}, Place{57, 8 * 1320, 720},
                    Place{63, 8 * 1320, 720 + 6 * 960}}) {
        EXPECT_EQ(board().Command[p.n]->left(), p.left) << p.n;
        EXPECT_EQ(board().Command[p.n]->top(), p.top) << p.n;
        // Every button is 1215 by 855, which leaves a gap of 105 in each step of 1320 across and
        // 960 down.
        EXPECT_EQ(board().Command[p.n]->width(), 1215);
        EXPECT_EQ(board().Command[p.n]->height(), 855);
    }
}

}  // namespace
}  // namespace systemtest
