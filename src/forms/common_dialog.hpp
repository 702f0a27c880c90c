#pragma once
// The common dialog control: the open-file, colour and font dialogs and the
// help viewer. It holds the dialogs' state between showings; the runtime
// shows the dialog, fed from this state, and writes the answer back.
//
// A cancel is a distinct result: Show* returns false, or, when CancelError
// is on, throws DialogCancelled, which the caller can trap.
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/control.hpp"

namespace forms {

class DialogCancelled : public std::runtime_error {
public:
    DialogCancelled() : std::runtime_error("Cancel was selected.") {}
};

// Help commands as the help viewer takes them.
namespace helpcmd {
inline constexpr int context = 1;     // the topic with HelpContext
inline constexpr int quit = 2;
inline constexpr int contents = 3;
inline constexpr int forceFile = 9;   // the named file, whole
}  // namespace helpcmd

class CommonDialog : public Control {
public:
    CommonDialog();

    // Initial values: empty file name and filter, filter index 1, flags 0,
    // no cancel error, colour 0, empty font name, size 8, bold and italic off.
    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string v);
    const std::string& filter() const { return filter_; }   // "Desc|*.a|Desc2|*.b;*.c"
    void setFilter(std::string v);
    int filterIndex() const { return filterIndex_; }          // 1-based
    void setFilterIndex(int v);
    long flags() const { return flags_; }
    void setFlags(long v);
    bool cancelError() const { return cancelError_; }
    void setCancelError(bool v);
    const std::string& dialogTitle() const { return title_; }
    void setDialogTitle(std::string v);

    Color color() const { return color_; }
    void setColor(Color c);

    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string v);
    double fontSize() const { return fontSize_; }
    void setFontSize(double v);
    bool fontBold() const { return fontBold_; }
    void setFontBold(bool v);
    bool fontItalic() const { return fontItalic_; }
    void setFontItalic(bool v);

    const std::string& helpFile() const { return helpFile_; }
    void setHelpFile(std::string v);
    int helpCommand() const { return helpCommand_; }
    void setHelpCommand(int v);
    long helpContext() const { return helpContext_; }
    void setHelpContext(long v);

    bool ShowOpen();
    bool ShowColor();
    bool ShowFont();
    void ShowHelp();

private:
    bool answer(bool chosen);
    std::string fileName_;
    std::string filter_;
    int filterIndex_ = 1;
    long flags_ = 0;
    bool cancelError_ = false;
    std::string title_;
    Color color_ = 0;
    std::string fontName_;
    double fontSize_ = 8;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    std::string helpFile_;
    int helpCommand_ = 0;
    long helpContext_ = 0;
};

// One entry of a filter: "Icons (*.ico)" with "*.ico".
struct FilterEntry {
    std::string description;
    std::string pattern;
    bool operator==(const FilterEntry&) const = default;
};
std::vector<FilterEntry> parseFilter(const std::string& filter);

}  // namespace forms
