#pragma once
// The help viewer: one small window of our own that shows the launcher's
// help file whole or one topic of it. A file or topic that cannot be found
// is said in the window itself, as a help viewer does.
#include <QWidget>
#include <string>

class QPlainTextEdit;

namespace view {

// What the viewer shows for a help request: the title and the text.
struct HelpPage {
    std::string title;
    std::string text;
    bool found = false;
};
// Reads a help file named by a DOS path and picks what `command` asks for
// (forms::helpcmd: forceFile the whole file, context one topic, contents
// topic 1).
HelpPage helpPage(const std::string& helpFile, int command, long context);

class HelpWindow : public QWidget {
public:
    HelpWindow();
    // Shows the page (helpcmd::quit closes the window instead).
    void showHelp(const std::string& helpFile, int command, long context);
    QString shownText() const;

private:
    QPlainTextEdit* text_;
};

}  // namespace view
