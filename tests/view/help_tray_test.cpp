// The help viewer and the tray icons.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTextBlock>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/help_file.hpp"
#include "support/picture_files.hpp"
#include "view/help_window.hpp"
#include "view/tray_icons.hpp"
#include "view_fixture.hpp"

namespace viewtest {
namespace {

// Checks the help viewer and the tray icons. view::helpPage works out which topics a request
// shows, and runtime.showHelp displays it in the HelpWindow that runtime.helpWindow returns. The
// parameterised cases compare the shown text and its heading blocks against that page. The help
// fixture writes a three-topic file on drive C before each test. The tray test loads a form with a
// tray control and checks that the model keeps its shown state whether or not the desktop has a
// tray.
struct HelpCase {
    const char* what;
    const char* file;
    // A command from forms::helpcmd; context holds the topic number when the command is a context
    // request.
    int command;
    long context;
    // Whether helpPage finds what was asked for.
    bool found;
    const char* shows;   // a line the page holds
    const char* leaves;  // a line it must not hold ("" for none)
};

const char* const kHelpFile = "c:\\brindlemoor\\moorvale.hlp";

// A help file of three topics, as the program's own begins.
const char* const kHelpText =
    "[topic 1] Brindlemoor Help\n"
    "Brindlemoor keeps your games on one board.\n"
    "\n"
    "Click a game's button to start the game.\n"
    "[topic 2] How to Contact the Author\n"
    "Questions are welcome on the project's issue tracker.\n"
    "[topic 3] License Agreement\n"
    "Brindlemoor is free software.\n";

class ViewHelpFile : public ViewTest {
protected:
    // Writes the help file before each test, so every request reads it as written here.
    ViewHelpFile() {
        std::filesystem::create_directories(home.driveC() / "brindlemoor");
        std::ofstream(home.driveC() / "brindlemoor" / "moorvale.hlp") << kHelpText;
    }
};

class ViewHelp : public ViewHelpFile, public ::testing::WithParamInterface<HelpCase> {};

// The text of each heading block of the viewer, in order.
std::vector<std::string> headings(const QTextDocument& doc) {
    std::vector<std::string> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // Only blocks with a heading level count; body lines have level 0.
        if (b.blockFormat().headingLevel() > 0) out.push_back(b.text().toStdString());
    }
    return out;
}

TEST_P(ViewHelp, TheViewerShowsTheFileOrTheTopicOrSaysWhatIsMissing) {
    const HelpCase c = GetParam();
    // Worked out apart from the window, so the window's headings can be checked against the page's
    // topics.
    const view::HelpPage page = view::helpPage(c.file, c.command, c.context);
    EXPECT_EQ(page.found, c.found);
    runtime.showHelp(c.file, c.command, c.context);
    view::HelpWindow& help = runtime.helpWindow();
    EXPECT_TRUE(help.isVisible());
    const std::string shown = help.shownText().toStdString();
    EXPECT_NE(shown.find(c.shows), std::string::npos) << shown;
    // An empty leaves string means there is nothing to rule out.
    if (*c.leaves) {
        EXPECT_EQ(shown.find(c.leaves), std::string::npos) << shown;
    }
    EXPECT_EQ(shown.find("[topic"), std::string::npos) << "no raw topic markers";
    // Every topic shown has its title as a heading.
    std::vector<std::string> titles;
    for (const platform::HelpTopic& t : page.topics) titles.push_back(t.title);
    // The window must show exactly the page's topic titles as headings, in the same order.
    EXPECT_EQ(headings(help.document()), titles);
}

// The second case writes the path in upper case and must still find the file, and context 2 must
// show topic 2 without topic 3.
INSTANTIATE_TEST_SUITE_P(
    Requests, ViewHelp,
    ::testing::Values(HelpCase{"whole file", "c:\\brindlemoor\\moorvale.hlp", forms::helpcmd::forceFile, 0, true,
                               "License Agreement", ""},
                      HelpCase{"a topic", "C:\\BRINDLEMOOR\\MOORVALE.HLP", forms::helpcmd::context, 2, true,
                               "How to Contact the Author", "License Agreement"},
                      HelpCase{"no such topic", "c:\\brindlemoor\\moorvale.hlp", forms::helpcmd::context, 99, false,
                               "does not exist", ""},
                      HelpCase{"no such file", "c:\\brindlemoor\\missing.hlp", forms::helpcmd::forceFile, 0, false,
                               "Cannot find the help file c:\\brindlemoor\\missing.hlp", ""}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Spaces become '_' so that each case description can serve as a test name.
        for (char& ch : name) ch = ch == ' ' ? '_' : ch;
        return name;
    });

// F1 on a help file that is a FIFO, or a link to /dev/zero, says so at once.
TEST_F(ViewHelpFile, AHelpFileThatIsNoFileIsSaid) {
    for (const auto kind : {testsupport::BadPicture::Fifo, testsupport::BadPicture::Device}) {
        SCOPED_TRACE(testsupport::describe(kind));
        const std::filesystem::path file = home.driveC() / "brindlemoor" / "odd.hlp";
        // Removed first, so the second kind can be made at the same path.
        std::filesystem::remove(file);
        testsupport::makeBadPicture(file, kind);
        // release reports whether the viewer was left waiting while opening the FIFO.
        testsupport::FifoRelease release(file);
        runtime.showHelp("c:\\brindlemoor\\odd.hlp", forms::helpcmd::forceFile, 0);
        EXPECT_FALSE(release.blocked()) << "the help waited in the open of the FIFO";
        const std::string shown = runtime.helpWindow().shownText().toStdString();
        EXPECT_NE(
            shown.find("Cannot read the help file c:\\brindlemoor\\odd.hlp: it is a pipe or a device, not a file"),
            std::string::npos)
            << shown;
    }
}

TEST_F(ViewHelpFile, ClosesWithEscAndWithItsCloseButton) {
    view::HelpWindow& help = runtime.helpWindow();
    runtime.showHelp(kHelpFile, forms::helpcmd::forceFile, 0);
    settle();
    // Saved for inspection; the test fails here only if the save itself fails.
    const auto shot = std::filesystem::path(BM_TEST_OUTPUT_DIR) / "view_help.png";
    EXPECT_TRUE(help.grab().save(QString::fromStdString(shot.string())));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the focused child when there is one, where a real key press would go.
    QApplication::sendEvent(help.focusWidget() ? help.focusWidget() : &help, &esc);
    EXPECT_FALSE(help.isVisible()) << "Esc closes it";

    runtime.showHelp(kHelpFile, forms::helpcmd::context, 3);
    settle();
    QPushButton* close = nullptr;
    for (QPushButton* b : help.findChildren<QPushButton*>()) {
        // The '&' is removed, so an accelerator marked in the caption does not stop the match.
        if (b->text().remove('&') == "Close") close = b;
    }
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(help.isVisible()) << "its Close button closes it";
}

TEST_F(ViewTest, ATrayIconKeepsItsStateWhereTheDesktopHasNoTray) {
    TestForm tray("BrindlemoorMonitor", [](TestForm&, forms::Layout& l) {
        l.add<forms::TrayIcon>("qorSysTray1").trayIcon(":/brindlemoor/program_icon.png").trayTip("Brindlemoor");
    });
    forms::dispatch([&] {
        tray.load();
        // The icon is shown through the model, inside forms::dispatch.
        tray.control<forms::TrayIcon>("qorSysTray1").setTrayIconShown(true);
    });
    EXPECT_TRUE(tray.control<forms::TrayIcon>("qorSysTray1").trayIconShown());
    QSystemTrayIcon* icon = runtime.trayIcons().icon(tray, "qorSysTray1");
    // The Qt icon exists only where a system tray is available; elsewhere the model still reports
    // it as shown.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->toolTip(), "Brindlemoor");
    } else {
        EXPECT_EQ(icon, nullptr);
    }
    forms::dispatch([&] { tray.unload(); });
    // Unloading the form removes its tray icon.
    EXPECT_EQ(runtime.trayIcons().icon(tray, "qorSysTray1"), nullptr);
}

}  // namespace
}  // namespace viewtest
