#pragma once
// The two ways between the modes, each across a restart of the system. The
// main menu, the toolbar and the tray menu all run these.
//
// SwitchToBrindlemoorShell backs up c:\windows\system.ini into
// c:\windows\backup, points the file's shell line at the launcher and asks
// for a restart; SwitchBackToWindows95 copies the backup back and asks for a
// restart. Each shows its please-wait window meanwhile and stores the new
// RebootMode first.
//
// A step that cannot be done (the store refusing the mode or the unload
// mark, the backup, the shell line, the restore) puts the RebootMode back,
// asks for no restart, closes the please-wait window, brings the board back
// as it was (shown, hidden in the tray or closed) and says once what
// failed. A switch asked for while another one is under way is ignored.

namespace brindlemoor {

void SwitchToBrindlemoorShell();
void SwitchBackToWindows95();

// True during the way back to Windows 95: the stored mode says Windows 95
// already, while the system still runs the launcher as its shell.
bool LeavingShellMode();

// Makes the stored RebootMode say what the shell line of system.ini says:
// shell mode when it names the launcher, Windows 95 otherwise. A switch cut
// short (the program ended or killed in its wait) leaves them apart. Without
// a readable shell line the mode is left as it is.
void SettleRebootMode();

}  // namespace brindlemoor
