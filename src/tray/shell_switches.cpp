#include "tray/shell_switches.hpp"

#include <filesystem>
#include <optional>
#include <string>

#include "forms/forms.hpp"
#include "platform/files.hpp"
#include "platform/profile_string.hpp"
#include "platform/restart.hpp"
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

// Everything a failed switch undoes, in one place: the mode as it was, no
// restart, the please-wait window gone, the board back, and a word on why.
void GiveUpSwitch(forms::Form& restartWindow, const std::string& modeBefore, const std::string& text,
                  const std::string& title) {
    WriteRebootMode(modeBefore);
    restartWindow.unload();
    ShowBoard();
    forms::messageBox(text, kFailureBoxStyle, title);
}

}  // namespace

void SwitchToBrindlemoorShell() {
    if (switching != Switch::None) return;
    SwitchUnderWay underWay(Switch::ToShell);
    const char* title = "To Brindlemoor Shell";

    BoardWindow().unload();
    form<RestartBrindlemoorShell>().load();
    const std::string modeBefore = RebootMode();
    WriteRebootMode(kShellMode);

    try {
        // A file or another folder whose name begins like the backup folder
        // satisfies DirectoryExists; only a real folder will hold the copy.
        if (!DirectoryExists(kBackupFolder) || !platform::isDirectory(kBackupFolder))
            platform::makeDirectory(kBackupFolder);
        if (!(ShellLineNamesLauncher() && platform::fileExists(kBackupIni)))
            platform::copyFile(kSystemIni, kBackupIni);
    } catch (const platform::FileError& e) {
        GiveUpSwitch(form<RestartBrindlemoorShell>(), modeBefore,
                     std::string(kSystemIni) + " could not be backed up to " + kBackupIni + " (" + e.what() +
                         "). Windows will not be restarted to Brindlemoor Shell.",
                     title);
        return;
    }

    WaitSeconds(5);

    const std::string shell = LauncherShellLine();
    try {
        // A line break would end the shell line early and put the rest of
        // the text into system.ini as lines of its own.
        if (shell.find_first_of("\r\n") != std::string::npos)
            throw platform::FileError(kSystemIni, "the install directory holds a line break");
        platform::writePrivateProfileString("Boot", "Shell", shell, "System.ini");
    } catch (const platform::FileError& e) {
        GiveUpSwitch(form<RestartBrindlemoorShell>(), modeBefore,
                     std::string("The shell line of ") + kSystemIni + " could not be written (" + e.what() +
                         "). Windows will not be restarted to Brindlemoor Shell.",
                     title);
        return;
    }

    forms::runtime().requestRestart();
    form<RestartBrindlemoorShell>().unload();
}

void SwitchBackToWindows95() {
    if (switching != Switch::None) return;
    SwitchUnderWay underWay(Switch::BackToWindows);

    // The unload that follows is the program's own: in shell mode it must
    // not end the program.
    WriteUnloadFlag();
    BoardWindow().unload();
    form<RestartWindows95>().load();
    const std::string modeBefore = RebootMode();
    WriteRebootMode(kWindowsMode);

    try {
        platform::copyFile(kBackupIni, kSystemIni);
    } catch (const platform::FileError& e) {
        // Restarting now would bring the system back in shell mode, with the
        // launcher believing otherwise.
        GiveUpSwitch(form<RestartWindows95>(), modeBefore,
                     std::string(kBackupIni) + " could not be restored to " + kSystemIni + " (" + e.what() +
                         "). Windows will not be restarted back to Windows 95.",
                     "Back to Windows 95");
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
