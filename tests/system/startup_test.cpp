// Start-up: first run, splash, board, and the shell-mode greeting.
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/installation.hpp"

#include "app/splash_form.hpp"
#include "platform/settings_backend.hpp"
#include "app/startup.hpp"
#include "tray/shell_mode_windows.hpp"
#include "support/recording_observer.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;

class Startup : public SystemTest {};

TEST_F(Startup, NewStoreWritesDefaultsThenShowsEmptyBoardAfterFifteenSeconds) {
    testsupport::RecordingObserver seen;
    startProgram();

    EXPECT_DOUBLE_EQ(rt.now(), 15.0);
    EXPECT_EQ(ReadSetting("Brindlemoor", "Load"), "FirstTime");
    EXPECT_TRUE(board().isShown());
    EXPECT_FALSE(form<brindlemoor::GameSave>().isLoaded());
    EXPECT_FALSE(form<brindlemoor::Splash_Form>().isLoaded());
    for (int n = 1; n <= brindlemoor::kSlotCount; ++n) {
        const auto& button = *board().Command[n];
        EXPECT_FALSE(button.visible()) << n;
        EXPECT_EQ(button.caption(), brindlemoor::SlotSection(n));
        EXPECT_TRUE(button.font().bold);
        EXPECT_EQ(button.font().name, "MS Sans Serif");
        EXPECT_DOUBLE_EQ(button.font().size, 8);
        EXPECT_EQ(button.backColor(), 0xFFFFFFu);
    }
    // The first-run window comes and goes before the splash; the board last.
    auto at = [&](const std::string& line) {
        return std::find(seen.log.begin(), seen.log.end(), line) - seen.log.begin();
    };
    EXPECT_LT(at("shown GameSave"), at("unloaded GameSave"));
    EXPECT_LT(at("unloaded GameSave"), at("shown Splash_Form"));
    EXPECT_LT(at("unloaded Splash_Form"), at("shown Brindlemoor"));
}

TEST_F(Startup, StoreWithMarkerOpensNoFirstRunWindow) {
    firstRunDone();
    putGame(3, "Maze");
    testsupport::RecordingObserver seen;
    startProgram();

    EXPECT_DOUBLE_EQ(rt.now(), 6.0);
    EXPECT_EQ(std::count(seen.log.begin(), seen.log.end(), "loaded GameSave"), 0);
    EXPECT_EQ(ReadSetting("Command3", "Caption"), "Maze");
}

// A marker that is missing or damaged brings the first-run window, which
// fills in only what the store lacks: games, paths and options stay.
struct MarkerCase {
    std::optional<std::string> marker;
    bool firstRun;
};

class StartupMarker : public Startup, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(StartupMarker, FirstRunKeepsWhatIsStored) {
    const MarkerCase& c = GetParam();
    firstRunDone();
    putGame(3, "Maze", "c:\\maze.exe");
    putGame(63, "Last", "last.exe");
    brindlemoor::WriteSetting("RemoveGameConfirm", "ShowWindow", "0");
    brindlemoor::WriteSetting("RebootSystem", "Reboot", "");
    brindlemoor::DeleteSection("Command9");
    brindlemoor::DeleteSection("ApplyConfirm");
    if (c.marker) brindlemoor::WriteSetting("Brindlemoor", "Load", *c.marker);
    else brindlemoor::DeleteSection("Brindlemoor");
    testsupport::RecordingObserver seen;
    startProgram();

    EXPECT_EQ(std::count(seen.log.begin(), seen.log.end(), "shown GameSave"), c.firstRun ? 1 : 0);
    EXPECT_EQ(ReadSetting("Brindlemoor", "Load"), "FirstTime");
    EXPECT_EQ(ReadSetting("Command3", "Caption"), "Maze");
    EXPECT_EQ(ReadSetting("Command3", "Path"), "c:\\maze.exe");
    EXPECT_EQ(ReadSetting("Command63", "Caption"), "Last");
    EXPECT_EQ(ReadSetting("RemoveGameConfirm", "ShowWindow"), "0");
    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot", "absent"), "");
    EXPECT_TRUE(board().Command[3]->visible());
    EXPECT_TRUE(board().Command[63]->visible());
    // What was missing is there after a first run, and only then.
    const char* absent = "absent";
    EXPECT_EQ(ReadSetting("Command9", "Caption", absent), c.firstRun ? "Command9" : absent);
    EXPECT_EQ(ReadSetting("Command9", "BackgroundColor", absent), c.firstRun ? "16777215" : absent);
    EXPECT_EQ(ReadSetting("ApplyConfirm", "ShowWindow", absent), c.firstRun ? "1" : absent);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupMarker,
                         ::testing::Values(MarkerCase{std::nullopt, true}, MarkerCase{"firsttime", true},
                                           MarkerCase{"FirstTime", false}),
                         [](const auto& info) { return caseName(info.param.marker); });

TEST_F(Startup, KeyPressClosesSplashEarlyButBoardWaitsItsTime) {
    firstRunDone();
    rt.at(1.0, [] { forms::gesture::keyPress(form<brindlemoor::Splash_Form>(), 'x'); });
    double splashGoneAt = -1;
    rt.at(1.5, [&] {
        if (!form<brindlemoor::Splash_Form>().isLoaded()) splashGoneAt = rt.now();
        EXPECT_FALSE(board().isShown());
    });
    startProgram();
    EXPECT_DOUBLE_EQ(splashGoneAt, 1.5);
    EXPECT_DOUBLE_EQ(rt.now(), 6.0);
    EXPECT_TRUE(board().isShown());
}

TEST_F(Startup, ClickOnSplashFrameClosesIt) {
    firstRunDone();
    bool closed = false;
    rt.at(2.0, [] { forms::gesture::click(form<brindlemoor::Splash_Form>().Frame1); });
    rt.at(2.5, [&] { closed = !form<brindlemoor::Splash_Form>().isLoaded(); });
    startProgram();
    EXPECT_TRUE(closed);
}

TEST_F(Startup, SplashShowsTitleAndVersion) {
    firstRunDone();
    std::string title, version;
    rt.at(1.0, [&] {
        title = form<brindlemoor::Splash_Form>().lblProductName->caption();
        version = form<brindlemoor::Splash_Form>().lblVersion->caption();
    });
    startProgram();
    EXPECT_EQ(title, "Brindlemoor");
    EXPECT_EQ(version, "Version 2.0.4");
}

struct RebootCase {
    const char* stored;  // nullptr: absent
    bool greeted;
};

class StartupRebootMode : public Startup, public ::testing::WithParamInterface<RebootCase> {};

TEST_P(StartupRebootMode, GreetsOnlyInShellMode) {
    firstRunDone();
    if (GetParam().stored) brindlemoor::WriteSetting("RebootSystem", "Reboot", GetParam().stored);
    else brindlemoor::DeleteSection("RebootSystem");
    startProgram();
    // The welcome comes last, over the board.
    EXPECT_EQ(form<brindlemoor::BrindlemoorShellConfirm>().isShown(), GetParam().greeted);
    EXPECT_TRUE(board().isShown());
    if (GetParam().greeted) {
        EXPECT_EQ(forms::activeForm(), &form<brindlemoor::BrindlemoorShellConfirm>());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupRebootMode,
    ::testing::Values(RebootCase{"BrindlemoorShell", true}, RebootCase{"brindlemoorshell", false},
                      RebootCase{"BacktoWindows95", false}, RebootCase{"", false}, RebootCase{nullptr, false}),
    [](const auto& info) {
        return caseName(info.param.stored ? std::optional<std::string>(info.param.stored) : std::nullopt) + "_" +
               std::to_string(info.index);
    });

TEST_F(Startup, FirstRunProgressStepsOncePerSecondAndHidesAfterEight) {
    std::vector<std::pair<double, double>> steps;  // time, value
    bool hiddenAtEight = false;
    for (int s = 1; s <= 9; ++s) {
        rt.at(s + 0.5, [&, s] {
            auto& bar = *form<brindlemoor::GameSave>().ProgressBar1;
            steps.emplace_back(s, bar.value());
            if (s == 8) hiddenAtEight = !bar.visible();
        });
    }
    startProgram();
    ASSERT_GE(steps.size(), 7u);
    for (int s = 1; s <= 7; ++s) EXPECT_DOUBLE_EQ(steps[s - 1].second, s) << "after tick " << s;
    EXPECT_TRUE(hiddenAtEight);
}

TEST_F(Startup, WaitSecondsEndsAcrossMidnight) {
    rt.setTimeOfDay(24 * 3600 - 2);
    forms::dispatch([] { brindlemoor::WaitSeconds(5); });
    EXPECT_DOUBLE_EQ(rt.now(), 5.0);
}

TEST_F(Startup, FirstRunDefaultsAreWrittenExactly) {
    brindlemoor::WriteFirstRunDefaults();
    EXPECT_EQ(ReadSetting("RebootSystem", "Reboot"), "BacktoWindows95");
    for (const char* section : {"AddGameConfirm", "RemoveGameConfirm", "ChangePathFilenameConfirm", "ApplyConfirm",
                                "ExecutingGamesConfirm", "BrindlemoorShellConfirm", "BrindlemoorShellModeExit",
                                "BatchFileCreationUtilityConfirm"})
        EXPECT_EQ(ReadSetting(section, "ShowWindow"), "1") << section;
    EXPECT_EQ(ReadSetting("Settings", "LoadOnStartup"), "1");
    EXPECT_EQ(ReadSetting("TrayIconSettings", "Enable"), "1");
    const char* slot63[] = {"Command63", "Command63",     "Picture63", "True",
                            "False",     "MS Sans Serif", "8",         "16777215"};
    for (size_t k = 0; k < brindlemoor::kSlotKeys.size(); ++k)
        EXPECT_EQ(ReadSetting("Command63", brindlemoor::kSlotKeys[k]), slot63[k]);
}

TEST_F(Startup, FirstRunThatCannotWriteLeavesNoMarkerBehind) {
    // A store that refuses the batch: nothing of it may be left, so the next
    // start does the whole first run again instead of reading empty slots.
    brindlemoor::WriteSetting("Command5", "Caption", "Kept");
    home.refuseWritesOf("Command40", "Caption");
    EXPECT_THROW(brindlemoor::WriteFirstRunDefaults(), platform::StoreError);
    EXPECT_EQ(ReadSetting("Brindlemoor", "Load", "absent"), "absent");
    EXPECT_EQ(ReadSetting("Command5", "Caption"), "Kept");
}

// A drive c: that cannot be written: the helper files are not made, one box
// says which, and the launcher starts all the same.
struct BlockedCase {
    const char* name;
    const char* blocked;  // a file where drive c:'s folder is expected
    const char* named;
};

class BlockedDriveC : public SystemTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedDriveC, IsSaidOnceAndTheBoardStarts) {
    std::ofstream(home.driveC() / GetParam().blocked) << "a file where a folder should be";
    forms::dispatch([] {
        brindlemoor::EnsureInstallation("/bin/true");
        form<brindlemoor::BrindlemoorMonitor>().load();
    });

    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_NE(rt.boxes()[0].text.find(GetParam().named), std::string::npos) << rt.boxes()[0].text;
    EXPECT_EQ(rt.boxes()[0].style, 48);
    EXPECT_EQ(ReadSetting("InstallDirectory", "Directory"), "c:\\brindlemoor\\");
    EXPECT_TRUE(board().isShown());
    EXPECT_FALSE(rt.ended());
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockedDriveC,
                         ::testing::Values(BlockedCase{"Windows", "windows", "c:\\windows:"},
                                           BlockedCase{"InstallDirectory", "brindlemoor", "c:\\brindlemoor\\:"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The start-up as main runs it, on a new store that refuses one write of
// the first run: the box once, and the launcher ends, leaving no window.
TEST_F(Startup, RefusedFirstRunWriteEndsTheLauncher) {
    brindlemoor::WriteSetting("Command5", "Caption", "Kept");
    home.refuseWritesOf("Command40", "Caption");
    EXPECT_THROW(startProgram(), testsupport::ProgramEnded);
    EXPECT_TRUE(rt.ended());
    EXPECT_EQ(rt.exitStatus(), brindlemoor::kFailedStart);
    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_EQ(rt.errorBoxes().size(), 1u);
    EXPECT_EQ(ReadSetting("Brindlemoor", "Load", "absent"), "absent");
    EXPECT_EQ(ReadSetting("Command5", "Caption"), "Kept");
}

TEST_F(Startup, StoreThatCannotBeOpenedEndsWithAFailure) {
    const auto notAFolder = home.root() / "not-a-folder";
    std::ofstream(notAFolder) << "x";
    platform::SettingsBackend::setCurrent(notAFolder / "settings.db");
    EXPECT_THROW(startProgram(), testsupport::ProgramEnded);
    EXPECT_EQ(rt.exitStatus(), brindlemoor::kFailedStart);
    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_NE(rt.boxes()[0].text.find("settings.db"), std::string::npos);
}

TEST_F(Startup, EndedByTheUserDuringTheSplashIsNoFailure) {
    firstRunDone();
    rt.at(2.0, [] { forms::gesture::clickMenu(form<brindlemoor::BrindlemoorMonitor>().mnuqorSysTray1Close); });
    EXPECT_THROW(startProgram(), testsupport::ProgramEnded);
    EXPECT_EQ(rt.exitStatus(), 0);
    EXPECT_TRUE(rt.boxes().empty());
}

// The start under a file size limit of 0 (as `ulimit -f 0` sets it), run
// in a child process as main runs it: no write can grow a file, and each
// such write is a failed write that the program says, not a death by
// SIGXFSZ. The child sets the limit and nothing else.
struct SizeLimitCase {
    const char* name;
    bool storeMadeBefore;  // a store from an earlier run, or none yet
    bool logLeft;          // with the log and index a run that ended without closing left
    const char* step;      // what the start could not do with it
};

class StartUnderAFileSizeLimit : public SystemTest, public ::testing::WithParamInterface<SizeLimitCase> {};

TEST_P(StartUnderAFileSizeLimit, SaysWhatFailedInsteadOfDying) {
    if (GetParam().storeMadeBefore) firstRunDone();
    platform::SettingsBackend::resetCurrent();
    if (GetParam().logLeft) {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(home.settingsFile().c_str(), &other), SQLITE_OK);
        sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(other, "UPDATE setting SET value = '1' WHERE key = 'LoadOnStartup'", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
        ASSERT_TRUE(std::filesystem::exists(home.settingsFile().string() + "-shm"));
    }
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(out[0]);
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        try {
            brindlemoor::StartBrindlemoor([] { brindlemoor::EnsureInstallation("/bin/true"); });
        } catch (const testsupport::ProgramEnded&) {}
        std::string said;
        for (const auto& box : rt.boxes()) said += box.text + "\n";
        said += rt.ended() ? "ended " + std::to_string(rt.exitStatus()) : std::string("running");
        if (board().isShown()) said += ", board shown";
        (void)!::write(out[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    // The store cannot be written (SQLite cannot even set up its shared
    // memory file): said as the failed write it is, and a start that cannot
    // use its store ends as a failed start.
    EXPECT_NE(said.find(std::string("Brindlemoor could not ") + GetParam().step + " its settings file " +
                        home.settingsFile().string() +
                        ": it could not be written (the file would grow beyond the largest size allowed)."),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("ended " + std::to_string(brindlemoor::kFailedStart)), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUnderAFileSizeLimit,
                         ::testing::Values(SizeLimitCase{"NewStore", false, false, "set up"},
                                           SizeLimitCase{"StoreOfAnEarlierRun", true, false, "open"},
                                           SizeLimitCase{"StoreLeftOpenByAnEarlierRun", true, true, "open"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A first run the store turns away: the user changed nothing, so the words
// are that the settings file could not be set up, with the reason; the
// start fails as a start that cannot use its store.
class FirstRunRefused : public SystemTest, public ::testing::WithParamInterface<testsupport::StoreRefusal> {};

TEST_P(FirstRunRefused, SaysTheSettingsFileCouldNotBeSetUp) {
    // A store an earlier run made, its marker gone: the first run's
    // defaults are written at this start.
    firstRunDone();
    brindlemoor::DeleteSection("Brindlemoor");
    testsupport::RefusedStore refused(GetParam(), home, "Brindlemoor", "Load");
    EXPECT_THROW(startProgram(), testsupport::ProgramEnded);
    ASSERT_EQ(rt.boxes().size(), 1u);
    // The words whole: a held store is also told what the user can do about it.
    const std::string start =
        "Brindlemoor could not set up its settings file " + home.settingsFile().string() + ": ";
    EXPECT_EQ(rt.boxes()[0].text,
              GetParam() == testsupport::StoreRefusal::HeldByAnotherProgram
                  ? start +
                        "another program is using it.\n\n"
                        "Close that program, or wait until it has finished, and try again."
                  : "The start of Brindlemoor could not be completed.\n\n" + start + "disk full.");
    EXPECT_EQ(rt.exitStatus(), brindlemoor::kFailedStart);
}

INSTANTIATE_TEST_SUITE_P(Refusals, FirstRunRefused,
                         ::testing::Values(testsupport::StoreRefusal::HeldByAnotherProgram,
                                           testsupport::StoreRefusal::WriteRefused),
                         testsupport::storeRefusalName);

// A first run while another program holds the new store in WAL mode, its
// write under way: the program only set its file up, so the words are the
// first run's own, not those of a change the user made.
TEST_F(Startup, AFirstRunWithTheStoreHeldSaysItCouldNotSetItUp) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(home.settingsFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL; BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(other);
    platform::SettingsBackend::setCurrent(home.settingsFile(), std::chrono::milliseconds(100));
    EXPECT_THROW(startProgram(), testsupport::ProgramEnded);
    sqlite3_close(other);
    ASSERT_EQ(rt.boxes().size(), 1u);
    const std::string& said = rt.boxes()[0].text;
    EXPECT_EQ(said.rfind("Brindlemoor could not set up its settings file " + home.settingsFile().string() +
                             ": another program is using it.\n\n" + platform::StoreInUse::kAdvice,
                         0),
              0u)
        << said;
    EXPECT_EQ(rt.exitStatus(), brindlemoor::kFailedStart);
}

}  // namespace
}  // namespace systemtest
