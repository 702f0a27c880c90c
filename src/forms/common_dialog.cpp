/*
 * Holds the common dialog's settings, each stored through assign with a notification only on a
 * real change, and passes the Show calls to the runtime, which shows the dialog from this object.
 * ShowOpen, ShowColor and ShowFont turn the runtime's yes-or-no answer into a return value or a
 * thrown DialogCancelled; parseFilter splits a filter string into description and pattern pairs.
 */
#include "forms/common_dialog.hpp"

#include "forms/assign.hpp"
#include "forms/runtime.hpp"

namespace forms {

using detail::assign;

// The control starts hidden.
CommonDialog::CommonDialog() : Control(ControlKind::CommonDialog) { setVisible(false); }

void CommonDialog::setFileName(std::string v) {
    if (assign(fileName_, std::move(v))) changed("fileName");
}
void CommonDialog::setFilter(std::string v) {
    if (assign(filter_, std::move(v))) changed("filter");
}
void CommonDialog::setFilterIndex(int v) {
    if (assign(filterIndex_, v)) changed("filterIndex");
}
void CommonDialog::setFlags(long v) {
    if (assign(flags_, v)) changed("flags");
}
void CommonDialog::setCancelError(bool v) {
    if (assign(cancelError_, v)) changed("cancelError");
}
void CommonDialog::setDialogTitle(std::string v) {
    if (assign(title_, std::move(v))) changed("dialogTitle");
}
void CommonDialog::setColor(Color c) {
    if (assign(color_, c)) changed("color");
}
void CommonDialog::setFontName(std::string v) {
    if (assign(fontName_, std::move(v))) changed("fontName");
}
void CommonDialog::setFontSize(double v) {
    if (assign(fontSize_, v)) changed("fontSize");
}
void CommonDialog::setFontBold(bool v) {
    if (assign(fontBold_, v)) changed("fontBold");
}
void CommonDialog::setFontItalic(bool v) {
    if (assign(fontItalic_, v)) changed("fontItalic");
}
void CommonDialog::setHelpFile(std::string v) {
    if (assign(helpFile_, std::move(v))) changed("helpFile");
}
void CommonDialog::setHelpCommand(int v) {
    if (assign(helpCommand_, v)) changed("helpCommand");
}
void CommonDialog::setHelpContext(long v) {
    if (assign(helpContext_, v)) changed("helpContext");
}

bool CommonDialog::answer(bool chosen) {
    // A cancel throws only while cancelError is on; a choice always returns true.
    if (!chosen && cancelError_) throw DialogCancelled();
    return chosen;
}

bool CommonDialog::ShowOpen() { return answer(runtime().showOpenDialog(*this)); }
bool CommonDialog::ShowColor() { return answer(runtime().showColorDialog(*this)); }
bool CommonDialog::ShowFont() { return answer(runtime().showFontDialog(*this)); }
// Help gives no answer, so cancelError plays no part in it.
void CommonDialog::ShowHelp() { runtime().showHelp(helpFile_, helpCommand_, helpContext_); }

std::vector<FilterEntry> parseFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::string cur;
    for (char ch : filter) {
        if (ch == '|') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    parts.push_back(cur);
    std::vector<FilterEntry> out;
    if (filter.empty()) return out;
    // Parts pair up in order: "Icons|*.ico|All" gives one entry, Icons with *.ico, and the lone
    // All is dropped; an empty filter gives none.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) out.push_back(FilterEntry{parts[i], parts[i + 1]});
    // A description without its pattern is dropped, as the dialogs did.
    return out;
}

}  // namespace forms
