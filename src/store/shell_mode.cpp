/*
 * Binds the reboot mode and the unload mark to their stored keys; the mark is written, tested by
 * its exact text, then removed with its section.
 */
#include "store/shell_mode.hpp"

#include "store/stored_option.hpp"

namespace brindlemoor {

namespace {
constexpr StoredOption kRebootMode{"RebootSystem", "Reboot"};
constexpr StoredOption kUnloadFlag{"BrindlemoorMonitor", "Unload"};
constexpr std::string_view kUnloadMark = "OK";
}  // namespace

std::string RebootMode() { return kRebootMode.read(); }
void WriteRebootMode(std::string_view mode) { kRebootMode.write(mode); }
void WriteRebootModeIfAbsent(WriteBatch& batch, std::string_view mode) { kRebootMode.writeIfAbsent(batch, mode); }
bool InShellMode() { return RebootMode() == kShellMode; }

void WriteUnloadFlag() { kUnloadFlag.write(kUnloadMark); }
bool UnloadFlagIsSet() { return kUnloadFlag.read() == kUnloadMark; }
// Once the section is deleted, the key is absent, so read() gives the empty default and the test
// fails.
void ConsumeUnloadFlag() { DeleteSection(kUnloadFlag.section()); }

}  // namespace brindlemoor
