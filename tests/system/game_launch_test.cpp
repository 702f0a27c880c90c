// Launching a game from its button: the command line goes out unchanged,
// the board goes away for the game's length and comes back rebuilt.
#include <fstream>

#include "support/recording_observer.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;

class GameLaunch : public SystemTest {
protected:
    void SetUp() override {
        firstRunDone();
        brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    }
    void click(int n) { forms::gesture::click(board(), "Command", n); }
};

TEST_F(GameLaunch, EachButtonStartsOnlyItsOwnSlotsTextUnchanged) {
    const std::string lines[] = {"c:\\games\\maze.exe", "  \"c:\\my games\\run.exe\" -x  ", "doom -warp 1 1",
                                 "Command4"};
    putGame(1, "One", lines[0]);
    putGame(2, "Two", lines[1]);
    putGame(3, "Three", lines[2]);
    putGame(4, "Pending");  // no path yet: the placeholder is started as it is
    startProgram();
    for (int n = 4; n >= 1; --n) click(n);
    ASSERT_EQ(rt.starts().size(), 4u);
    for (int n = 4; n >= 1; --n) {
        EXPECT_EQ(rt.starts()[4 - n].commandLine, lines[n - 1]);
        EXPECT_TRUE(rt.starts()[4 - n].waited);
    }
}

TEST_F(GameLaunch, BoardIsGoneDuringTheGameAndBackAfter) {
    putGame(5, "Maze", "maze");
    startProgram();
    testsupport::RecordingObserver seen;
    click(5);
    // Unloaded (and flushed from the screen) before the wait, shown after it.
    auto at = [&](const std::string& line) {
        return std::find(seen.log.begin(), seen.log.end(), line) - seen.log.begin();
    };
    EXPECT_LT(at("unloaded Brindlemoor"), at("loaded Brindlemoor"));
    EXPECT_LT(at("loaded Brindlemoor"), at("shown Brindlemoor"));
    EXPECT_GE(rt.flushes(), 1);
    EXPECT_TRUE(board().isShown());
    EXPECT_TRUE(rt.boxes().empty());
}

TEST_F(GameLaunch, CommandThatDoesNotStartBringsTheBoardBackAtOnceSilently) {
    putGame(5, "Broken", "");
    startProgram();
    rt.failNextStart();
    click(5);
    EXPECT_TRUE(board().isShown());
    EXPECT_TRUE(rt.boxes().empty());
}

TEST_F(GameLaunch, BoardIsRebuiltFromTheStore) {
    putGame(5, "Maze", "maze");
    startProgram();
    board().Command[5]->setCaption("changed on the button only");
    board().Command[5]->setBackColor(0x123456);
    brindlemoor::WriteSetting("Command6", "Caption", "Added meanwhile");
    click(5);
    EXPECT_EQ(board().Command[5]->caption(), "Maze");
    EXPECT_EQ(board().Command[5]->backColor(), 0xFFFFFFu);
    EXPECT_TRUE(board().Command[6]->visible());
}

TEST_F(GameLaunch, RealProgramIsStartedAndWaitedFor) {
    const auto script = home.root() / "game.sh";
    const auto mark = home.root() / "played";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nsleep 0.2\necho \"$@\" > '" << mark.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::string dos = platform::Drives::current().toDos(script);
    ASSERT_FALSE(dos.empty());
    putGame(9, "Script", dos + " level 2");
    rt.realStarts(true);
    startProgram();
    click(9);
    // The board came back only after the program had ended.
    std::ifstream in(mark);
    std::string played;
    std::getline(in, played);
    EXPECT_EQ(played, "level 2");
    EXPECT_TRUE(board().isShown());
}

TEST_F(GameLaunch, RealCommandThatDoesNotExistComesBackAtOnce) {
    putGame(9, "Nothing", "c:\\no\\such\\game.exe");
    rt.realStarts(true);
    startProgram();
    click(9);
    EXPECT_TRUE(board().isShown());
    EXPECT_TRUE(rt.boxes().empty());
    ASSERT_EQ(rt.starts().size(), 1u);
    EXPECT_FALSE(rt.starts()[0].started);
}

}  // namespace
}  // namespace systemtest
