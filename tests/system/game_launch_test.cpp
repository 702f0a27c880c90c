// Launching a game from its button: the command line goes out unchanged,
// the board goes away for the game's length and comes back rebuilt; a
// command line that does not start is said.
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "forms/message_box.hpp"
#include "tray/shell_mode_windows.hpp"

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
    void click(int n) { forms::gesture::click(board().Command[n]); }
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

// A command line that does not start is said, naming it and the reason,
// and the board stays as it was: never taken down, nothing marked.
struct FailedStart {
    const char* name;
    const char* commandLine;
    const char* reason;
};

const FailedStart kFailedStarts[] = {
    {"Missing", "c:\\games\\none.exe", "No program of that name was found."},
    {"Directory", "c:\\games\\levels", "It names a folder, not a program."},
    {"NotExecutable", "c:\\games\\maze.exe -fast", "The file is not marked as a program that may be run."},
    {"BatchFile", "c:\\games\\maze.bat", "It is a DOS batch file, which this system cannot run."},
    {"Blank", "  ", "The command line names no program."},
};

class GameThatDoesNotStart : public GameLaunch, public ::testing::WithParamInterface<FailedStart> {};

TEST_P(GameThatDoesNotStart, IsSaidAndTheBoardStays) {
    const FailedStart& c = GetParam();
    const auto games = home.driveC() / "games";
    std::filesystem::create_directories(games / "levels");
    std::ofstream(games / "maze.exe") << "not a program";
    std::ofstream(games / "maze.bat") << "@echo off\r\nmaze.exe\r\n";
    std::filesystem::permissions(games / "maze.bat", std::filesystem::perms::owner_all);
    putGame(9, "Maze", c.commandLine);
    rt.realStarts(true);
    startProgram();
    brindlemoor::DeleteSection("BrindlemoorMonitor");
    testsupport::RecordingObserver seen;

    click(9);

    ASSERT_EQ(rt.boxes().size(), 1u);
    const auto& box = rt.boxes()[0];
    EXPECT_EQ(box.text, std::string("The game could not be started:\n\n") + c.commandLine + "\n\n" + c.reason);
    EXPECT_EQ(box.title, "Brindlemoor");
    EXPECT_EQ(forms::decodeStyle(box.style).icon, forms::BoxIcon::Exclamation);
    EXPECT_EQ(forms::decodeStyle(box.style).buttons, forms::BoxButtons::OK);
    EXPECT_EQ(std::count(seen.log.begin(), seen.log.end(), "unloaded Brindlemoor"), 0);
    EXPECT_TRUE(board().isShown());
    EXPECT_EQ(brindlemoor::ReadSetting("BrindlemoorMonitor", "Unload", "absent"), "absent");
    ASSERT_EQ(rt.starts().size(), 1u);
    EXPECT_FALSE(rt.starts()[0].started);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameThatDoesNotStart, ::testing::ValuesIn(kFailedStarts),
                         [](const auto& info) { return std::string(info.param.name); });

// A launch never ends the program: its unload is the program's own, so the
// board comes back when the game ends, in shell mode with the tray option
// off too. Shell mode still puts its question (or starts the task manager).
using LaunchCase = std::tuple<bool /*shell*/, bool /*tray option on*/, bool /*question on*/>;

std::string launchName(const LaunchCase& c) {
    return std::string(std::get<0>(c) ? "Shell" : "Normal") + (std::get<1>(c) ? "TrayOn" : "TrayOff") +
           (std::get<2>(c) ? "Asked" : "NotAsked");
}

class LaunchInEveryMode : public GameLaunch, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchInEveryMode, ProgramLivesAndTheBoardComesBack) {
    const auto& [shell, trayOn, questionOn] = GetParam();
    brindlemoor::WriteSetting("RebootSystem", "Reboot", shell ? "BrindlemoorShell" : "BacktoWindows95");
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", trayOn ? "1" : "0");
    brindlemoor::WriteSetting("BrindlemoorShellModeExit", "ShowWindow", questionOn ? "1" : "0");
    putGame(5, "Maze", "maze");
    startProgram();
    brindlemoor::DeleteSection("BrindlemoorMonitor");

    click(5);

    EXPECT_FALSE(rt.ended());
    EXPECT_TRUE(board().isShown());
    ASSERT_GE(rt.starts().size(), 1u);
    EXPECT_TRUE(rt.starts()[0].waitedFor);
    auto& question = form<brindlemoor::BrindlemoorShellModeExit>();
    EXPECT_EQ(question.isShown(), shell && questionOn);
    const bool taskManager = shell && !questionOn;
    ASSERT_EQ(rt.starts().size(), taskManager ? 2u : 1u);
    if (taskManager) {
        EXPECT_EQ(rt.starts()[1].commandLine, "c:\\windows\\taskman.exe");
    }
    EXPECT_TRUE(rt.boxes().empty());
    // The launch marks its own unload without writing to the store.
    EXPECT_EQ(brindlemoor::ReadSetting("BrindlemoorMonitor", "Unload", "absent"), "absent");

    // After the game the question's No just closes it over the board.
    if (shell && questionOn) {
        forms::gesture::click(question, "cmdNo");
        EXPECT_FALSE(question.isLoaded());
        EXPECT_TRUE(board().isShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchInEveryMode,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) { return launchName(info.param); });

// Another program holding the store: a launch writes nothing, so the game
// starts, the board goes for its length and it is waited for (no process is
// left behind) - except in shell mode when another step left its mark for
// the next unload: using that mark up is a write, made before the start, so
// the click starts nothing and says why, and goes through once the store is
// free.
// A failure on the way after the start (the screen not drawn) is said
// only once the game has been waited for and reaped, and the board comes
// back.
using HeldCase = std::tuple<bool /*shell*/, bool /*a mark left in the store*/, bool /*the flush fails*/>;

class LaunchWithTheStoreHeld : public GameLaunch, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(LaunchWithTheStoreHeld, StartsAndWaitsOrStartsNothingAndSaysWhy) {
    const auto& [shell, marked, flushFails] = GetParam();
    const auto script = home.driveC() / "game.sh";
    std::ofstream(script) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    putGame(5, "Maze", "c:\\game.sh");
    brindlemoor::WriteSetting("RebootSystem", "Reboot", shell ? "BrindlemoorShell" : "BacktoWindows95");
    rt.realStarts(true);
    startProgram();
    if (marked) brindlemoor::WriteSetting("BrindlemoorMonitor", "Unload", "OK");
    else brindlemoor::DeleteSection("BrindlemoorMonitor");
    const bool refused = shell && marked;
    if (flushFails) rt.failFlushes();
    {
        testsupport::OtherProgramHoldsTheStore other(home);
        testsupport::RecordingObserver seen;
        click(5);
        if (refused) {
            EXPECT_TRUE(rt.starts().empty());
            ASSERT_EQ(rt.boxes().size(), 1u);
            EXPECT_EQ(rt.boxes()[0].text,
                      "The game could not be started:\n\nc:\\game.sh\n\nBrindlemoor could not "
                      "update its settings file before starting the game: another program is "
                      "using it (" +
                          home.settingsFile().string() +
                          ").\n\nClose that program, or wait until it has finished, and try again.");
            EXPECT_EQ(std::count(seen.log.begin(), seen.log.end(), "unloaded Brindlemoor"), 0);
            EXPECT_EQ(brindlemoor::ReadSetting("BrindlemoorMonitor", "Unload", "absent"), "OK");
        } else {
            ASSERT_EQ(rt.starts().size(), 1u);
            EXPECT_TRUE(rt.starts()[0].started);
            EXPECT_TRUE(rt.starts()[0].waitedFor);
            EXPECT_EQ(std::count(seen.log.begin(), seen.log.end(), "unloaded Brindlemoor"), 1);
            if (flushFails) {
                ASSERT_EQ(rt.boxes().size(), 1u);
                EXPECT_NE(rt.boxes()[0].text.find("the screen could not be drawn"), std::string::npos)
                    << rt.boxes()[0].text;
            } else {
                EXPECT_TRUE(rt.boxes().empty()) << rt.boxes()[0].text;
            }
            EXPECT_EQ(form<brindlemoor::BrindlemoorShellModeExit>().isShown(), shell);
        }
        EXPECT_TRUE(board().isShown());
        // Every started game was waited for: no child is left, ended or not.
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
    if (!refused) return;
    click(5);
    ASSERT_EQ(rt.starts().size(), 1u);
    EXPECT_TRUE(rt.starts()[0].waitedFor);
    EXPECT_EQ(rt.boxes().size(), flushFails ? 2u : 1u);
    EXPECT_EQ(brindlemoor::ReadSetting("BrindlemoorMonitor", "Unload", "absent"), "absent");
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchWithTheStoreHeld,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Shell" : "Normal") +
                                    (std::get<1>(info.param) ? "Marked" : "Unmarked") +
                                    (std::get<2>(info.param) ? "FlushFails" : "");
                         });

}  // namespace
}  // namespace systemtest
