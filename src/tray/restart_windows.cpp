/*
 * Lays out the two please-wait windows of the shell switches; both use the same titled dialog
 * frame and differ only in bounds and label text.
 */
#include "tray/restart_windows.hpp"

#include "ui/dialog.hpp"
#include "ui/look.hpp"

namespace brindlemoor {

namespace {

void restartWindow(forms::Layout& l, int left, int top, int width, int height) {
    DialogFrame(l, "Restarting Windows").bounds(left, top, width, height);
}

}  // namespace

RestartBrindlemoorShell::RestartBrindlemoorShell() : Dialog("RestartBrindlemoorShell") {}

void RestartBrindlemoorShell::layout(forms::Layout& l) {
    restartWindow(l, 3585, 3705, 5775, 1005);
    // The label starts 360 in from the left and top, and 360 + 5055 leaves 360 on the right of the
    // 5775 width.
    l.add(RestartLabel)
        .caption("Restarting System to Brindlemoor Shell...Please Wait")
        .font(look::kDialogFont)
        .bounds(360, 360, 5055, 375);
}

RestartWindows95::RestartWindows95() : Dialog("RestartWindows95") {}

void RestartWindows95::layout(forms::Layout& l) {
    restartWindow(l, 3675, 3795, 5535, 990);
    // Likewise, 360 + 4815 leaves 360 on the right of the 5535 width.
    l.add(RestartLabel1)
        .caption("Restarting System Back to Windows 95...Please Wait")
        .font(look::kDialogFont)
        .bounds(360, 360, 4815, 375);
}

}  // namespace brindlemoor
