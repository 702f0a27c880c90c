#include "app/installation.hpp"

#include "app/help_text.hpp"
#include "forms/runtime.hpp"
#include "platform/drives.hpp"
#include "platform/provisioning.hpp"
#include "platform/settings_backend.hpp"

namespace brindlemoor {

void EnsureInstallation(const std::filesystem::path& launcherExe) {
    const platform::Provisioned made = platform::provision(platform::Drives::current(), launcherExe, helpFileText());
    auto& store = platform::SettingsBackend::current();
    if (!store.read("InstallDirectory", "Directory"))
        store.write("InstallDirectory", "Directory", made.installDirectory);
    if (made.notCreated.empty()) return;
    // A drive c: that is full or read-only: the board needs none of these,
    // so the launcher says so once and starts.
    std::string text = "Brindlemoor could not create the following on drive c:\n";
    for (const std::string& what : made.notCreated) text += "\n" + what;
    text += "\n\nBrindlemoor starts without them; a command that needs one of them will say so.";
    forms::messageBox(text, 48, "Brindlemoor");
}

}  // namespace brindlemoor
