#include "view/help_window.hpp"

#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <fstream>
#include <optional>
#include <sstream>

#include "forms/common_dialog.hpp"
#include "forms/file_lists.hpp"
#include "platform/drives.hpp"
#include "platform/help_file.hpp"
#include "view/look.hpp"
#include "view/plain_text.hpp"

namespace view {

namespace {

std::optional<std::string> readHelpFile(const std::string& helpFile) {
    try {
        const auto host = platform::Drives::current().resolve(helpFile);
        std::ifstream in(host, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

HelpPage helpPage(const std::string& helpFile, int command, long context) {
    HelpPage page;
    page.title = "Help - " + forms::dospath::splitLast(helpFile).second;
    const auto text = readHelpFile(helpFile);
    if (!text) {
        page.text = "Cannot find the help file " + helpFile + ".";
        return page;
    }
    if (command == forms::helpcmd::forceFile) {
        page.text = *text;
        page.found = true;
        return page;
    }
    const long topic = command == forms::helpcmd::contents ? 1 : context;
    const auto lines = platform::helpTopic(*text, static_cast<int>(topic));
    if (!lines) {
        page.text = "The topic " + std::to_string(topic) + " does not exist in the help file " + helpFile + ".";
        return page;
    }
    page.text = *lines;
    page.found = true;
    return page;
}

HelpWindow::HelpWindow() : QWidget(nullptr), text_(new QPlainTextEdit(this)) {
    setObjectName("helpWindow");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(text_);
    resize(520, 400);
}

void HelpWindow::showHelp(const std::string& helpFile, int command, long context) {
    if (command == forms::helpcmd::quit) {
        hide();
        return;
    }
    const HelpPage page = helpPage(helpFile, command, context);
    setWindowTitle(titleText(page.title));
    text_->setPlainText(qs(page.text));
    show();
    raise();
    activateWindow();
}

QString HelpWindow::shownText() const { return text_->toPlainText(); }

}  // namespace view
