#pragma once
// The help viewer: one small window of our own that shows the launcher's
// help file whole or one topic of it, each topic's title as a heading over
// its paragraphs. A file or topic that cannot be found is said in the window
// itself, as a help viewer does. Esc or its Close button closes it.
#include <QWidget>
#include <string>
#include <vector>

#include "platform/help_file.hpp"

class QTextBrowser;
class QTextDocument;

namespace view {

// What the viewer shows for a help request: the title, and the topics found
// or what could not be found.
struct HelpPage {
    std::string title;
    std::vector<platform::HelpTopic> topics;
    std::string missing;
    bool found = false;
};
// Reads a help file named by a DOS path and picks what `command` asks for
// (forms::helpcmd: forceFile the whole file, context one topic, contents
// topic 1).
HelpPage helpPage(const std::string& helpFile, int command, long context);

class HelpWindow : public QWidget {
public:
    HelpWindow();
    // Shows the page (helpcmd::quit closes the window instead); a window
    // not shown yet opens centred over `over`, the window that asked.
    void showHelp(const std::string& helpFile, int command, long context, const QWidget* over = nullptr);
    QString shownText() const;
    const QTextDocument& document() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void render(const HelpPage& page);
    QTextBrowser* text_;
};

}  // namespace view
