// Change Path/Filename's OK: the new command line goes to every slot that
// holds a game of the chosen name and to nothing else, BrowseBox keeps the
// last one entered, and a store that refuses the change leaves everything
// as it was.
#include <map>
#include <vector>

#include "games/input_location.hpp"
#include "paths/change_path_filename.hpp"
#include "paths/change_path_filename_confirm.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::ChangePathFilename;
using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::SlotSection;
using brindlemoor::WriteSetting;

struct Game {
    int slot;
    std::string name;
    std::string path;  // empty: still pending (the path placeholder)
};

class ChangePath : public SystemTest {
protected:
    void build(const std::vector<Game>& games) {
        firstRunDone();
        for (const Game& g : games) putGame(g.slot, g.name, g.path);
        forms::dispatch([] { brindlemoor::ShowBoard(); });
    }
    ChangePathFilename& dialog() { return form<ChangePathFilename>(); }
    void open() {
        forms::dispatch([] { form<ChangePathFilename>().load(); });
    }
    void change(const std::string& name, const std::string& path) {
        open();
        forms::gesture::changeText(dialog().GameName, name);
        forms::gesture::changeText(dialog().PathFilename, path);
        forms::gesture::click(dialog().OK);
    }
    static std::string path(int slot) { return ReadSetting(SlotSection(slot), "Path", "<absent>"); }
    // Nothing of the change went anywhere: the browse box's name is as it
    // was, no confirmation, and the dialog waits with what was typed.
    void expectKeptForAnotherTry(const std::string& name, const std::string& typed) {
        EXPECT_EQ(ReadSetting("BrowseBox", "FileNameBox", ""), "before");
        EXPECT_FALSE(form<brindlemoor::ChangePathFilenameConfirm>().isLoaded());
        ASSERT_TRUE(dialog().isShown());
        EXPECT_EQ(dialog().GameName->text(), name);
        EXPECT_EQ(dialog().PathFilename->text(), typed);
    }
};

struct OkCase {
    const char* name;
    std::vector<Game> games;
    std::string chosen;
    std::string newPath;
    std::map<int, std::string> pathsAfter;  // slot -> its Path after OK
};

// clang-format off
const OkCase kOkCases[] = {
    {"OneGame", {{2, "Chess", "chess.exe"}, {5, "Maze", "maze.exe"}}, "Maze", "c:\\new\\maze.exe",
     {{2, "chess.exe"}, {5, "c:\\new\\maze.exe"}}},
    {"TwoGamesOfOneName", {{3, "Maze", "a.exe"}, {9, "Maze", "b.exe"}, {10, "maze", "c.exe"}}, "Maze", "new.exe",
     {{3, "new.exe"}, {9, "new.exe"}, {10, "c.exe"}}},
    {"FreeSlotsPlaceholderTypedAsTheName", {{7, "Command5", "x.exe"}}, "Command5", "new.exe",
     {{5, "Command5"}, {7, "new.exe"}}},
    {"PendingSlot", {{4, "Pending", ""}}, "Pending", "c:\\p.exe", {{4, "c:\\p.exe"}}},
    {"PathTakenAsTyped", {{5, "Maze", "maze.exe"}}, "Maze", "  \"c:\\my games\\maze.exe\" -fast ",
     {{5, "  \"c:\\my games\\maze.exe\" -fast "}}},
};
// clang-format on

class ChangePathOk : public ChangePath, public ::testing::WithParamInterface<OkCase> {};

TEST_P(ChangePathOk, StoresThePathInEverySlotOfTheName) {
    build(GetParam().games);
    change(GetParam().chosen, GetParam().newPath);
    for (const auto& [slot, expected] : GetParam().pathsAfter) EXPECT_EQ(path(slot), expected) << "slot " << slot;
    EXPECT_EQ(ReadSetting("BrowseBox", "FileNameBox", "<absent>"), GetParam().newPath);
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_TRUE(form<brindlemoor::ChangePathFilenameConfirm>().isShown());
    // Nothing else of a slot changes, on the board or in the store.
    for (const Game& g : GetParam().games) {
        EXPECT_EQ(ReadSetting(SlotSection(g.slot), "Caption", ""), g.name);
        EXPECT_EQ(board().Command[g.slot]->caption(), g.name);
        EXPECT_TRUE(board().Command[g.slot]->visible());
    }
    EXPECT_TRUE(rt.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangePathOk, ::testing::ValuesIn(kOkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A pending slot given a path here no longer takes the next path entered
// for a new game.
class ChangePathPendingNoMore : public ChangePath, public ::testing::WithParamInterface<std::string> {};

TEST_P(ChangePathPendingNoMore, NextLocationLeavesIt) {
    build({{4, "Pending", ""}, {6, "Also pending", ""}});
    change("Pending", GetParam());
    forms::dispatch([] { form<brindlemoor::Input_Location>().load(); });
    forms::gesture::changeText(form<brindlemoor::Input_Location>().GameLocation, "c:\\later.exe");
    forms::gesture::click(form<brindlemoor::Input_Location>().OK);
    EXPECT_EQ(path(4), GetParam());
    EXPECT_EQ(path(6), "c:\\later.exe");
}

INSTANTIATE_TEST_SUITE_P(Paths, ChangePathPendingNoMore, ::testing::Values("c:\\p.exe", "p"),
                         [](const auto& info) { return caseName(info.param); });

TEST_F(ChangePath, ListIsFilledOnceAndOkAtOnceTakesSlotOnesGame) {
    build({{1, "Pong", "pong.exe"}, {3, "Maze", "maze.exe"}});
    open();
    open();  // a second opening adds no second set of names
    EXPECT_TRUE(dialog().isShown());
    EXPECT_EQ(dialog().GameName->items(), (std::vector<std::string>{"Pong", "Maze"}));
    EXPECT_EQ(dialog().GameName->text(), "Pong");
    EXPECT_EQ(dialog().PathFilename->text(), "");
    EXPECT_TRUE(dialog().OK->hasFocus());
    // OK at once has no path to give: it is asked for, not stored empty.
    forms::gesture::click(dialog().OK);
    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_EQ(path(1), "pong.exe");
    EXPECT_EQ(path(3), "maze.exe");
    forms::gesture::changeText(dialog().PathFilename, "pong2.exe");
    forms::gesture::click(dialog().OK);
    EXPECT_EQ(path(1), "pong2.exe");
    EXPECT_EQ(path(3), "maze.exe");
}

// A path box that names no program (empty, blanks of any kind, quotes
// around nothing) is refused: the path is
// asked for, nothing is written, no notice opens and the dialog stays with
// the focus in the path box.
class ChangePathBlank : public ChangePath, public ::testing::WithParamInterface<std::string> {};

TEST_P(ChangePathBlank, IsAskedForAndNothingIsWritten) {
    build({{2, "Maze", "maze.exe"}, {6, "Maze", "maze2.exe"}});
    WriteSetting("BrowseBox", "FileNameBox", "before");
    change("Maze", GetParam());

    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_EQ(rt.boxes()[0].text, "Please enter a path and file name for the game.");
    EXPECT_EQ(rt.boxes()[0].title, "Change Path/Filename");
    EXPECT_EQ(rt.boxes()[0].style, forms::mbstyle::okOnly | forms::mbstyle::exclamation);
    EXPECT_EQ(path(2), "maze.exe");
    EXPECT_EQ(path(6), "maze2.exe");
    expectKeptForAnotherTry("Maze", GetParam());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(dialog().PathFilename->hasFocus());
}

const char* const kBlankNames[] = {
    "Empty",       "OneBlank",  "Blanks",    "Tab",       "BlanksAndTab", "NoBreakSpace",   "EmSpace",  "HairSpace",
    "Ideographic", "ZeroWidth", "LineBreak", "TwoQuotes", "QuotedSpaces", "QuotesThenArgs", "LoneQuote"};

INSTANTIATE_TEST_SUITE_P(Texts, ChangePathBlank,
                         ::testing::Values("", " ", "    ", "\t", " \t ", "\u00a0", " \u2003 ", "\u200a", "\u3000",
                                           "\u200b\ufeff", "\r\n", "\"\"", "\" \u00a0 \"", "\"\" -fullscreen", "\""),
                         [](const auto& info) { return std::string(kBlankNames[info.index]); });

// Text that only looks like blanks is a path as typed: a name with a
// no-break space inside, or after the quotes, is kept.
TEST_F(ChangePath, ATextWithAnyCharacterBesideTheBlanksIsAPath) {
    build({{2, "Maze", "maze.exe"}});
    for (const std::string typed : {"\u00a0maze.exe", "\"my\u00a0game.exe\"", "x"}) {
        change("Maze", typed);
        EXPECT_TRUE(rt.boxes().empty()) << typed;
        EXPECT_EQ(path(2), typed);
    }
}

TEST_F(ChangePath, CancelWritesNothingAndTheNextOpeningStartsAfresh) {
    build({{1, "Pong", "pong.exe"}});
    open();
    forms::gesture::changeText(dialog().GameName, "typed");
    forms::gesture::changeText(dialog().PathFilename, "new.exe");
    forms::gesture::click(dialog().Cancel);
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_FALSE(form<brindlemoor::ChangePathFilenameConfirm>().isLoaded());
    EXPECT_EQ(path(1), "pong.exe");
    EXPECT_EQ(ReadSetting("BrowseBox", "FileNameBox", "<absent>"), "<absent>");
    open();
    EXPECT_EQ(dialog().GameName->text(), "Pong");
    EXPECT_EQ(dialog().PathFilename->text(), "");
}

TEST_F(ChangePath, GameStoredSinceTheListWasFilledMatchesWhenTyped) {
    build({{1, "Pong", "pong.exe"}});
    open();
    WriteSetting("Command8", "Caption", "Late");
    forms::gesture::changeText(dialog().GameName, "Late");
    forms::gesture::changeText(dialog().PathFilename, "late.exe");
    forms::gesture::click(dialog().OK);
    EXPECT_EQ(path(8), "late.exe");
}

// The store refuses one slot's path: no slot of the name, and not the
// remembered path either, may end up changed, and no notice may say it was.
TEST_F(ChangePath, StoreThatRefusesTheChangeLeavesEverythingAsItWas) {
    build({{2, "Maze", "a.exe"}, {9, "Maze", "b.exe"}});
    WriteSetting("BrowseBox", "FileNameBox", "before");
    home.refuseWritesOf("Command9", "Path");
    change("Maze", "new.exe");

    ASSERT_EQ(rt.errorBoxes().size(), 1u);
    EXPECT_EQ(path(2), "a.exe");
    EXPECT_EQ(path(9), "b.exe");
    expectKeptForAnotherTry("Maze", "new.exe");
    if (HasFatalFailure()) return;
    forms::gesture::click(dialog().Cancel);
    EXPECT_FALSE(dialog().isLoaded());
}

}  // namespace
}  // namespace systemtest
