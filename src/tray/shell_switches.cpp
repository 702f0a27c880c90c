#include "tray/shell_switches.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "forms/forms.hpp"
#include "platform/files.hpp"
#include "platform/profile_string.hpp"
#include "platform/restart.hpp"
#include "platform/settings_backend.hpp"
#include "store/directory_exists.hpp"
#include "store/options.hpp"
#include "tray/restart_windows.hpp"
#include "store/shell_mode.hpp"
#include "ui/board.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {

constexpr const char* kSystemIni = "c:\\windows\\system.ini";
constexpr const char* kBackupFolder = "c:\\windows\\backup";
constexpr const char* kBackupIni = "c:\\windows\\backup\\system.ini";
constexpr int kFailureBoxStyle = 4112;  // OK, critical icon, system-modal

// The 5-second waits handle events, so the menus can ask for a switch while
// one is under way; that second switch is ignored.
enum class Switch { None, ToShell, BackToWindows };
Switch switching = Switch::None;

class SwitchUnderWay {
public:
    explicit SwitchUnderWay(Switch which) { switching = which; }
    ~SwitchUnderWay() { switching = Switch::None; }
    SwitchUnderWay(const SwitchUnderWay&) = delete;
    SwitchUnderWay& operator=(const SwitchUnderWay&) = delete;
};

// What the shell line names: the launcher in the install directory. The
// stored directory ends in a backslash; nothing is put between.
std::string LauncherShellLine() { return option::InstallDirectory.read() + "moorvale.exe"; }

// True when system.ini already starts the launcher (a switch made before and
// not undone): backing that file up would replace the one good backup.
bool ShellLineNamesLauncher() {
    const platform::Drives& drives = platform::Drives::current();
    std::filesystem::path launcher;
    try {
        launcher = drives.resolve(LauncherShellLine());
    } catch (const std::exception&) {
        // No usable install directory: only the usual place counts.
    }
    return platform::bootDecision(drives, launcher) == platform::RestartDecision::StartLauncherAgain;
}

// Where the board was when a switch took it down: a switch given up puts
// it back there.
enum class BoardWas { Shown, Hidden, Closed };

BoardWas BoardNow() {
    const forms::Form& board = BoardWindow();
    if (!board.isLoaded()) return BoardWas::Closed;
    return board.isShown() ? BoardWas::Shown : BoardWas::Hidden;
}

// Everything a failed switch undoes, in one place: the mode as it was (when
// it had been changed), no restart, the please-wait window gone, the board
// back as it was, and a word on why, said once.
void GiveUpSwitch(forms::Form& restartWindow, const std::optional<std::string>& modeBefore, BoardWas board,
                  const std::string& text, const std::string& title) {
    restartWindow.unload();
    // Before the board is built again, which reads the mode. Should the
    // store refuse this too, the next start or end settles the mode by the
    // shell line, which a switch given up has left as it was.
    if (modeBefore) {
        try {
            WriteRebootMode(*modeBefore);
        } catch (const platform::StoreError&) {}
    }
    if (board == BoardWas::Shown) ShowBoard();
    else if (board == BoardWas::Hidden) BoardWindow().load();
    forms::messageBox(text, kFailureBoxStyle, title);
}

// The store's own words on a refusal, and what the switch does not do.
std::string Refused(const platform::StoreError& e, const char* notDone) {
    return std::string(e.what()) + "\n\n" + notDone;
}

// Writes the mode the restart leads to and returns the one it replaced;
// a store that refuses either step gives the switch up (nothing to put
// back yet) and returns nothing.
std::optional<std::string> SwitchRebootMode(forms::Form& restartWindow, std::string_view mode, BoardWas board,
                                            const char* notDone, const char* title) {
    try {
        std::string before = RebootMode();
        WriteRebootMode(mode);
        return before;
    } catch (const platform::StoreError& e) {
        GiveUpSwitch(restartWindow, std::nullopt, board, Refused(e, notDone), title);
        return std::nullopt;
    }
}

}  // namespace

void SwitchToBrindlemoorShell() {
    if (switching != Switch::None) return;
    SwitchUnderWay underWay(Switch::ToShell);
    const char* title = "To Brindlemoor Shell";
    const char* notDone = "Windows will not be restarted to Brindlemoor Shell.";

    const BoardWas board = BoardNow();
    BoardWindow().unload();
    form<RestartBrindlemoorShell>().load();
    // Drawn before the store is written, which may wait for another
    // program for a while.
    forms::runtime().flushScreen();
    const std::optional<std::string> modeBefore =
        SwitchRebootMode(form<RestartBrindlemoorShell>(), kShellMode, board, notDone, title);
    if (!modeBefore) return;

    try {
        // A file or another folder whose name begins like the backup folder
        // satisfies DirectoryExists; only a real folder will hold the copy.
        if (!DirectoryExists(kBackupFolder) || !platform::isDirectory(kBackupFolder))
            platform::makeDirectory(kBackupFolder);
        if (!(ShellLineNamesLauncher() && platform::fileExists(kBackupIni)))
            platform::copyFile(kSystemIni, kBackupIni);
    } catch (const platform::FileError& e) {
        GiveUpSwitch(
            form<RestartBrindlemoorShell>(), modeBefore, board,
            std::string(kSystemIni) + " could not be backed up to " + kBackupIni + " (" + e.what() + "). " + notDone,
            title);
        return;
    }

    WaitSeconds(5);

    try {
        const std::string shell = LauncherShellLine();
        // A line break would end the shell line early and put the rest of
        // the text into system.ini as lines of its own.
        if (shell.find_first_of("\r\n") != std::string::npos)
            throw platform::FileError(kSystemIni, "the install directory holds a line break");
        platform::writePrivateProfileString("Boot", "Shell", shell, "System.ini");
    } catch (const platform::FileError& e) {
        GiveUpSwitch(
            form<RestartBrindlemoorShell>(), modeBefore, board,
            std::string("The shell line of ") + kSystemIni + " could not be written (" + e.what() + "). " + notDone,
            title);
        return;
    } catch (const platform::StoreError& e) {
        GiveUpSwitch(form<RestartBrindlemoorShell>(), modeBefore, board, Refused(e, notDone), title);
        return;
    }

    forms::runtime().requestRestart();
    form<RestartBrindlemoorShell>().unload();
}

void SwitchBackToWindows95() {
    if (switching != Switch::None) return;
    SwitchUnderWay underWay(Switch::BackToWindows);
    const char* title = "Back to Windows 95";
    const char* notDone = "Windows will not be restarted back to Windows 95.";

    // The unload that follows is the program's own: in shell mode it must
    // not end the program. A store that refuses the mark has seen nothing
    // happen yet.
    const BoardWas board = BoardNow();
    try {
        WriteUnloadFlag();
    } catch (const platform::StoreError& e) {
        forms::messageBox(Refused(e, notDone), kFailureBoxStyle, title);
        return;
    }
    BoardWindow().unload();
    form<RestartWindows95>().load();
    // Drawn before the store is written, which may wait for another
    // program for a while.
    forms::runtime().flushScreen();
    const std::optional<std::string> modeBefore =
        SwitchRebootMode(form<RestartWindows95>(), kWindowsMode, board, notDone, title);
    if (!modeBefore) return;

    try {
        platform::copyFile(kBackupIni, kSystemIni);
    } catch (const platform::FileError& e) {
        // Restarting now would bring the system back in shell mode, with the
        // launcher believing otherwise.
        GiveUpSwitch(
            form<RestartWindows95>(), modeBefore, board,
            std::string(kBackupIni) + " could not be restored to " + kSystemIni + " (" + e.what() + "). " + notDone,
            title);
        return;
    }

    WaitSeconds(5);
    forms::runtime().requestRestart();
    form<RestartWindows95>().unload();
}

bool LeavingShellMode() { return switching == Switch::BackToWindows; }

void SettleRebootMode() {
    std::optional<std::string> shell;
    try {
        shell = platform::readProfileString(platform::profileFilePath(platform::Drives::current(), "System.ini"),
                                            "boot", "shell");
    } catch (const std::exception&) {
        return;  // drive c: not ready: nothing to go by
    }
    if (!shell) return;
    const std::string_view mode = ShellLineNamesLauncher() ? kShellMode : kWindowsMode;
    if (RebootMode() != mode) WriteRebootMode(mode);
}

}  // namespace brindlemoor
