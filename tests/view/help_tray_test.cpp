// The help viewer and the tray icons.
#include <QSystemTrayIcon>
#include <filesystem>
#include <fstream>

#include "platform/help_file.hpp"
#include "view/help_window.hpp"
#include "view/tray_icons.hpp"
#include "view_fixture.hpp"

namespace viewtest {
namespace {

struct HelpCase {
    const char* what;
    const char* file;
    int command;
    long context;
    bool found;
    const char* shows;   // a line the page holds
    const char* leaves;  // a line it must not hold ("" for none)
};

class ViewHelp : public ViewTest, public ::testing::WithParamInterface<HelpCase> {
protected:
    ViewHelp() {
        std::filesystem::create_directories(home.driveC() / "brindlemoor");
        std::ofstream(home.driveC() / "brindlemoor" / "moorvale.hlp") << platform::helpFileText();
    }
};

TEST_P(ViewHelp, TheViewerShowsTheFileOrTheTopicOrSaysWhatIsMissing) {
    const HelpCase c = GetParam();
    const view::HelpPage page = view::helpPage(c.file, c.command, c.context);
    EXPECT_EQ(page.found, c.found);
    EXPECT_NE(page.text.find(c.shows), std::string::npos) << page.text;
    if (*c.leaves) {
        EXPECT_EQ(page.text.find(c.leaves), std::string::npos) << page.text;
    }
    runtime.showHelp(c.file, c.command, c.context);
    EXPECT_TRUE(runtime.helpWindow().isVisible());
    EXPECT_EQ(runtime.helpWindow().shownText().toStdString(), page.text);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ViewHelp,
    ::testing::Values(
        HelpCase{"whole file", "c:\\brindlemoor\\moorvale.hlp", forms::helpcmd::forceFile, 0, true,
                 "[topic 3] Licence", ""},
        HelpCase{"a topic", "C:\\BRINDLEMOOR\\MOORVALE.HLP", forms::helpcmd::context, 2, true,
                 "[topic 2] How to contact", "[topic 3]"},
        HelpCase{"no such topic", "c:\\brindlemoor\\moorvale.hlp", forms::helpcmd::context, 99, false,
                 "does not exist", ""},
        HelpCase{"no such file", "c:\\brindlemoor\\missing.hlp", forms::helpcmd::forceFile, 0, false,
                 "Cannot find the help file c:\\brindlemoor\\missing.hlp", ""}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) ch = ch == ' ' ? '_' : ch;
        return name;
    });

TEST_F(ViewTest, ATrayIconKeepsItsStateWhereTheDesktopHasNoTray) {
    TestForm tray("BrindlemoorMonitor", [](TestForm&, forms::Layout& l) {
        l.add<forms::TrayIcon>("qorSysTray1").trayIcon(":/brindlemoor/program_icon.png").trayTip("Brindlemoor");
    });
    forms::dispatch([&] {
        tray.load();
        tray.control<forms::TrayIcon>("qorSysTray1").setTrayIconShown(true);
    });
    EXPECT_TRUE(tray.control<forms::TrayIcon>("qorSysTray1").trayIconShown());
    QSystemTrayIcon* icon = runtime.trayIcons().icon(tray, "qorSysTray1");
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->toolTip(), "Brindlemoor");
    } else {
        EXPECT_EQ(icon, nullptr);
    }
    forms::dispatch([&] { tray.unload(); });
    EXPECT_EQ(runtime.trayIcons().icon(tray, "qorSysTray1"), nullptr);
}

}  // namespace
}  // namespace viewtest
