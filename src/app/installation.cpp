#include "app/installation.hpp"

#include "platform/drives.hpp"
#include "platform/provisioning.hpp"
#include "platform/settings_backend.hpp"

namespace brindlemoor {

void EnsureInstallation(const std::filesystem::path& launcherExe) {
    const std::string directory = platform::provision(platform::Drives::current(), launcherExe);
    auto& store = platform::SettingsBackend::current();
    if (!store.read("InstallDirectory", "Directory")) store.write("InstallDirectory", "Directory", directory);
}

}  // namespace brindlemoor
