#include "store/shell_mode.hpp"

#include "store/settings_store.hpp"

namespace brindlemoor {

std::string RebootMode() { return ReadSetting("RebootSystem", "Reboot", ""); }
void WriteRebootMode(std::string_view mode) { WriteSetting("RebootSystem", "Reboot", mode); }
bool InShellMode() { return RebootMode() == kShellMode; }

void WriteUnloadFlag() { WriteSetting("BrindlemoorMonitor", "Unload", "OK"); }
bool UnloadFlagIsSet() { return ReadSetting("BrindlemoorMonitor", "Unload", "") == "OK"; }
void ConsumeUnloadFlag() { DeleteSection("BrindlemoorMonitor"); }

}  // namespace brindlemoor
