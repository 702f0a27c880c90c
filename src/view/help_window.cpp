/*
 * Turns a help request into a page and shows it. helpPage reads the file and either picks all its
 * topics or one of them, or falls back to a sentence saying what went wrong. HelpWindow::showHelp
 * builds that page, renders it into its text browser block by block, and brings the window to the
 * front. A window that is already visible keeps its place; only one that is not visible is centred
 * over the window that asked.
 */
#include "view/help_window.hpp"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <optional>

#include "forms/common_dialog.hpp"
#include "forms/file_lists.hpp"
#include "platform/drives.hpp"
#include "platform/file_read.hpp"
#include "platform/files.hpp"
#include "platform/help_file.hpp"
#include "platform/plain_reason.hpp"
#include "view/host_look.hpp"
#include "view/plain_text.hpp"
#include "view/work_area.hpp"

namespace view {

namespace {

// The help file's text, or why it cannot be had.
struct HelpText {
    // Set only when the file was read; if it is unset, an empty refusal means the file was not
    // found.
    std::optional<std::string> text;
    std::string refusal;
};

// A FileError whose reason is kFileNotFound yields an empty refusal, and any other FileError keeps
// its reason for the message.
HelpText readHelpFile(const std::string& helpFile) {
    try {
        return {platform::readWholeFile(platform::Drives::current().resolve(helpFile), helpFile), {}};
    } catch (const platform::FileError& e) {
        // A missing file keeps its own words; anything else is said.
        return {std::nullopt, e.reason() == platform::kFileNotFound ? std::string() : e.reason()};
    } catch (const std::exception&) {
        // Any other exception gives no text and an empty refusal, so the page reports the file as
        // not found rather than unreadable.
        return {};
    }
}

}  // namespace

HelpPage helpPage(const std::string& helpFile, int command, long context) {
    HelpPage page;
    page.title = "Help - " + forms::dospath::splitLast(helpFile).second;
    const auto [text, refusal] = readHelpFile(helpFile);
    if (!text) {
        page.missing = refusal.empty() ? "Cannot find the help file " + helpFile + "."
                                       : "Cannot read the help file " + helpFile + ": " + refusal + ".";
        return page;
    }
    // forceFile shows every topic and needs no lookup, so once the file is read it always counts
    // as found.
    if (command == forms::helpcmd::forceFile) {
        page.topics = platform::helpTopics(*text);
        page.found = true;
        return page;
    }
    // contents always asks for topic 1 and ignores context; every other command looks up context.
    const long topic = command == forms::helpcmd::contents ? 1 : context;
    auto found = platform::helpTopic(*text, static_cast<int>(topic));
    if (!found) {
        page.missing = "The topic " + std::to_string(topic) + " does not exist in the help file " + helpFile + ".";
        return page;
    }
    page.topics.push_back(std::move(*found));
    page.found = true;
    return page;
}

HelpWindow::HelpWindow() : QWidget(nullptr), text_(new QTextBrowser(this)) {
    setObjectName("helpWindow");
    // Clicking a link never replaces the page built by render.
    text_->setOpenLinks(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // close() only hides this widget, because delete-on-close is not set, so the same window
    // serves the next showHelp.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(520, 400);
    // Some window managers place no window themselves (it would open at the
    // screen's corner, its title bar above it): it opens where it is put,
    // inside the work area.
    keepOnScreen(*this);
}

void HelpWindow::showHelp(const std::string& helpFile, int command, long context, const QWidget* over) {
    // quit hides the window without reading the file or touching the shown page.
    if (command == forms::helpcmd::quit) {
        hide();
        return;
    }
    const HelpPage page = helpPage(helpFile, command, context);
    setWindowTitle(titleText(page.title));
    render(page);
    // The check keeps a window the user already moved where it is.
    if (!isVisible()) centreOver(*this, over);
    show();
    raise();
    activateWindow();
}

// Built block by block from the file's text, which is never read as markup:
// a topic's title is a heading, each of its lines a paragraph.
void HelpWindow::render(const HelpPage& page) {
    QTextDocument& doc = *text_->document();
    // After clear() the document still holds one empty block. The first added line takes over that
    // block instead of inserting a new one, so no blank paragraph leads the page.
    doc.clear();
    QTextCursor cursor(&doc);
    QTextCharFormat body;
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(text_->font().pointSizeF() * 1.25);
    QTextBlockFormat headingBlock;
    headingBlock.setHeadingLevel(2);
    headingBlock.setTopMargin(10);
    headingBlock.setBottomMargin(4);
    QTextBlockFormat paragraph;
    paragraph.setBottomMargin(6);
    bool first = true;
    auto add = [&](const QTextBlockFormat& block, const QTextCharFormat& chars, const std::string& line) {
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(chars);
        } else {
            cursor.insertBlock(block, chars);
        }
        cursor.insertText(qs(line), chars);
        first = false;
    };
    // When nothing was found, the only content is the missing message, shown as an ordinary
    // paragraph.
    if (!page.found) add(paragraph, body, page.missing);
    for (const platform::HelpTopic& topic : page.topics) {
        if (!topic.title.empty()) add(headingBlock, heading, topic.title);
        std::string_view rest = topic.text;
        // The topic text is split on '\n', trailing '\r's are stripped and empty lines are
        // dropped. For example, "a\r\n\r\nb" gives the two paragraphs "a" and "b".
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            std::string line(rest.substr(0, end));
            // With no '\n' left, end is npos: substr takes the whole remainder, and rest becomes
            // empty so the loop stops.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            while (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) add(paragraph, body, line);
        }
    }
    // Scrolls the view back to the top for every new page.
    text_->moveCursor(QTextCursor::Start);
}

void HelpWindow::keyPressEvent(QKeyEvent* e) {
    // Only a plain Esc closes the window; Esc with a modifier goes to the base class like any
    // other key.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

QString HelpWindow::shownText() const { return text_->toPlainText(); }

const QTextDocument& HelpWindow::document() const { return *text_->document(); }

}  // namespace view
