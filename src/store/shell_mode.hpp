#pragma once
// The two marks in the store that shell mode runs on.
//
// RebootMode (RebootSystem/Reboot): "BrindlemoorShell" while Windows is set
// to start the launcher as its shell, "BacktoWindows95" otherwise. Only the
// exact text counts as shell mode.
//
// UnloadFlag (BrindlemoorMonitor/Unload = "OK"): marks the next unload of
// the main window as the program's own, so that in shell mode it neither
// asks to end the program nor ends it. Only the exact text counts.
#include <string>
#include <string_view>

namespace brindlemoor {

class WriteBatch;

inline constexpr std::string_view kShellMode = "BrindlemoorShell";
inline constexpr std::string_view kWindowsMode = "BacktoWindows95";

std::string RebootMode();
void WriteRebootMode(std::string_view mode);
// Gathers the mode into a batch of first-run defaults, unless one is stored.
void WriteRebootModeIfAbsent(WriteBatch& batch, std::string_view mode);
bool InShellMode();

void WriteUnloadFlag();
bool UnloadFlagIsSet();
// Takes the mark away with its whole section; nothing else lives there.
void ConsumeUnloadFlag();

}  // namespace brindlemoor
