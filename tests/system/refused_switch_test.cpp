// Every switch between the modes and of the tray start-up option, with
// another program holding the store: the refusal is said once, no
// please-wait window is left, nothing restarts, the board and the menus are
// as they were, and system.ini and the store's files are byte for byte as
// they were.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "support/temp_drives.hpp"
#include "system_fixture.hpp"
#include "tray/restart_windows.hpp"
#include "tray/shell_mode_windows.hpp"
#include "tray/tray_option_windows.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::WriteSetting;

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<none>";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Where the board is when the switch is made.
enum class Board { Shown, InTheTray, Closed };

// shellMode picks which system.ini is written (and in shell mode adds the backup and the reboot
// key); trayOptionOn sets the stored LoadOnStartup flag.
struct SwitchCase {
    const char* name;
    bool shellMode;
    bool trayOptionOn;
    Board board;
    // After the start, with the store free: opens what the switch is
    // answered in, if anything.
    std::function<void(testsupport::ScriptedRuntime&)> prepare;
    // The user's switch, made while the store is held.
    std::function<void(testsupport::ScriptedRuntime&)> click;
};

// The popup answer is queued before the tray menu request, so the menu that the request shows
// finds the item waiting.
void chooseTrayItem(testsupport::ScriptedRuntime& rt, const std::string& item) {
    rt.choosePopupItem(item);
    forms::gesture::trayMenuRequest(brindlemoor::form<brindlemoor::BrindlemoorMonitor>().qorSysTray1);
}
// tray, menu and answer build the prepare and click callbacks that the cases share.
auto tray(const char* item) {
    return [item](testsupport::ScriptedRuntime& rt) { chooseTrayItem(rt, item); };
}
auto menu(const char* item) {
    return [item](testsupport::ScriptedRuntime&) { forms::gesture::clickMenu(boardItem(item)); };
}
void nothing(testsupport::ScriptedRuntime&) {}
// Clicks the named button on a window that prepare has already opened.
template <class Window>
auto answer(const char* button) {
    return [button](testsupport::ScriptedRuntime&) { forms::gesture::click(form<Window>(), button); };
}
// One item name both switches the option on and off; which one happens depends on the case's
// trayOptionOn.
constexpr const char* kTrayOption = "mnuqorSysTray1LoadTrayIcononStartup";

const SwitchCase kSwitches[] = {
    {"ToShellFromTheMenu", false, true, Board::Shown, nothing, menu("mnuBrindlemoorShell")},
    {"ToShellFromTheTray", false, true, Board::InTheTray, nothing, tray("mnuqorSysTray1ToBrindlemoorShell")},
    {"ToShellFromTheTrayWithTheBoardClosed", false, true, Board::Closed, nothing,
     tray("mnuqorSysTray1ToBrindlemoorShell")},
    {"BackToWindows95FromTheMenu", true, true, Board::Shown, nothing, menu("mnuWindows95")},
    {"BackToWindows95FromTheTray", true, true, Board::InTheTray, nothing, tray("mnuqorSysTray1BacktoWindows95")},
    {"TrayOptionSwitchedOn", false, false, Board::Shown, nothing, tray(kTrayOption)},
    {"TrayOptionSwitchedOff", false, true, Board::Shown, nothing, tray(kTrayOption)},
    {"TrayOptionSwitchedOffFromTheMenu", false, true, Board::Shown, nothing, menu("mnuLoadTrayIcononStartup")},
    {"EnableTrayIconOk", false, false, Board::Shown, tray(kTrayOption),
     answer<brindlemoor::EnableTrayIcon>("cmdOK")},
    {"DisableTrayIconYes", false, true, Board::Shown, tray(kTrayOption),
     answer<brindlemoor::DisableTrayIcon>("cmdYes")},
    {"DisableTrayIconYesInTheTray", false, true, Board::InTheTray, tray(kTrayOption),
     answer<brindlemoor::DisableTrayIcon>("cmdYes")},
    {"DisableTrayIconNo", false, true, Board::Shown, tray(kTrayOption),
     answer<brindlemoor::DisableTrayIcon>("cmdNo")},
};

class RefusedSwitch : public SystemTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // Every setting and file is written before startProgram, so the program starts in the case's
    // mode.
    void SetUp() override {
        const SwitchCase& c = GetParam();
        firstRunDone();
        WriteSetting("InstallDirectory", "Directory", "c:\\brindlemoor\\");
        WriteSetting("Settings", "LoadOnStartup", c.trayOptionOn ? "1" : "0");
        WriteSetting("BrindlemoorShellConfirm", "ShowWindow", "0");
        putGame(5, "Maze", "c:\\maze.exe");
        // In shell mode the backup holds the normal system.ini, and RebootSystem records the shell
        // mode.
        drive.makeFile("windows/system.ini", c.shellMode ? kIniShell : kIniNormal);
        if (c.shellMode) {
            drive.makeFile("windows/backup/system.ini", kIniNormal);
            WriteSetting("RebootSystem", "Reboot", "BrindlemoorShell");
        }
        startProgram();
        // Activating the tray icon sends the board to the tray.
        if (c.board == Board::InTheTray) forms::gesture::trayActivate(tray().qorSysTray1);
        if (c.board == Board::Closed) forms::gesture::clickMenu(board().mnuExit);  // the icon stays
        // prepare runs with the store free; any box it raises fails SetUp.
        c.prepare(rt);
        ASSERT_TRUE(rt.boxes().empty()) << rt.boxes()[0].text;
    }

    // What the user sees, and what waits unseen: the windows loaded and
    // which of them are on the screen, the board's buttons and the marks
    // of both Load Tray Icon on Startup items.
    static std::string screen() {
        // Hidden windows are listed too, so a please-wait or restart window left loaded but unseen
        // still shows as a difference.
        std::ostringstream s;
        for (forms::Form* f : forms::allForms())
            if (f->isLoaded()) s << "window " << f->name() << (f->isShown() ? " shown" : " hidden") << "\n";
        if (board().isLoaded()) {
            s << "board loaded; tray option marked " << board().mnuLoadTrayIcononStartup->checked() << "\n";
            for (int n = 1; n <= brindlemoor::kSlotCount; ++n)
                if (board().Command[n]->visible()) s << n << " " << board().Command[n]->caption() << "\n";
        }
        if (tray().isLoaded())
            s << "tray menu marked " << tray().mnuqorSysTray1LoadTrayIcononStartup->checked() << "\n";
        return s.str();
    }

    // The SQLite write-ahead file is compared along with the database file, so a write that went
    // only to the log is caught too.
    std::string files() const {
        const std::string store = home.settingsFile().string();
        return "system.ini:\n" + drive.read("windows/system.ini") + "\nbackup:\n" +
               fileBytes(drive.host("windows/backup/system.ini")) + "\nsettings.db:\n" + fileBytes(store) +
               "\nsettings.db-wal:\n" + fileBytes(store + "-wal");
    }

    testsupport::TempDrives drive{home.driveC()};
};

TEST_P(RefusedSwitch, SaysSoOnceAndLeavesEverythingAsItWas) {
    const SwitchCase& c = GetParam();
    const std::string seenBefore = screen();
    std::string filesBefore;
    {
        // An empty section and key hold the whole store, not a single key.
        testsupport::RefusedStore refused(testsupport::StoreRefusal::HeldByAnotherProgram, home, "", "");
        // The baseline is taken once the hold is in place, so only what the click writes can
        // differ.
        filesBefore = files();
        c.click(rt);
        ASSERT_EQ(rt.boxes().size(), 1u);
        EXPECT_TRUE(refused.said(rt.boxes()[0].text));
        // Checked inside the hold, then again after its release at the end.
        EXPECT_EQ(files(), filesBefore);
    }
    // The release must not raise a second box.
    EXPECT_EQ(rt.boxes().size(), 1u);
    // No restart was asked for and the program is still running.
    EXPECT_EQ(rt.restarts(), 0);
    EXPECT_FALSE(rt.ended());
    EXPECT_FALSE(form<brindlemoor::RestartBrindlemoorShell>().isLoaded());
    EXPECT_FALSE(form<brindlemoor::RestartWindows95>().isLoaded());
    EXPECT_EQ(screen(), seenBefore);
    EXPECT_EQ(files(), filesBefore);
}

INSTANTIATE_TEST_SUITE_P(Switches, RefusedSwitch, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace systemtest
