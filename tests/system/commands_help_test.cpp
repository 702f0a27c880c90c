// The Help menu's items ask the help viewer for the program's help file,
// whole or at a topic; the Options menu starts the task manager.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "app/help_text.hpp"
#include "platform/help_file.hpp"
#include "platform/task_manager.hpp"
#include "support/scoped_variable.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

struct HelpCase {
    const char* name;
    const char* item;
    std::optional<std::string> installDirectory;
    std::string file;
    int command;
    std::optional<long> context;  // nullopt: the whole file, no topic
};

class HelpItem : public SystemTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpItem, AsksTheViewerForTheFileOrTopic) {
    const HelpCase& c = GetParam();
    firstRunDone();
    brindlemoor::DeleteSection("InstallDirectory");
    if (c.installDirectory) brindlemoor::WriteSetting("InstallDirectory", "Directory", *c.installDirectory);
    startProgram();

    forms::gesture::clickMenu(board(), c.item);

    ASSERT_EQ(rt.helpCalls().size(), 1u);
    const auto& call = rt.helpCalls()[0];
    EXPECT_EQ(call.file, c.file);
    EXPECT_EQ(call.command, c.command);
    if (c.context) {
        EXPECT_EQ(call.context, *c.context);
    }
    EXPECT_TRUE(rt.boxes().empty());
    EXPECT_TRUE(board().isShown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpItem,
    ::testing::Values(
        HelpCase{"Help", "mnuGameHelp", "c:\\brindlemoor\\", "c:\\brindlemoor\\moorvale.hlp", 9, std::nullopt},
        HelpCase{"Contact", "mnuContactingtheAuthor", "c:\\brindlemoor\\", "c:\\brindlemoor\\moorvale.hlp", 1, 2},
        HelpCase{"License", "mnuLicenseAgreement", "c:\\brindlemoor\\", "c:\\brindlemoor\\moorvale.hlp", 1, 3},
        HelpCase{"HelpNoDirectory", "mnuGameHelp", std::nullopt, "moorvale.hlp", 9, std::nullopt},
        HelpCase{"LicenseNoDirectory", "mnuLicenseAgreement", std::nullopt, "moorvale.hlp", 1, 3},
        // Nothing is put between the two: the stored directory carries its backslash.
        HelpCase{"DirectoryWithoutBackslash", "mnuGameHelp", "d:\\games", "d:\\gamesmoorvale.hlp", 9, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The topics the Help menu opens are there; the help names no web address.
TEST(HelpText, HasTheTopicsTheHelpMenuOpens) {
    const std::string text = brindlemoor::helpFileText();
    const std::pair<int, const char*> topics[] = {
        {1, "Brindlemoor Help"}, {2, "How to Contact the Author"}, {3, "License Agreement"}};
    for (const auto& [context, title] : topics) {
        SCOPED_TRACE(context);
        const auto topic = platform::helpTopic(text, context);
        ASSERT_TRUE(topic);
        EXPECT_EQ(topic->title, title);
        EXPECT_FALSE(topic->text.empty());
    }
    for (const char* address : {"://", "www.", "http"}) {
        EXPECT_EQ(text.find(address), std::string::npos) << address;
    }
}

// The help names every menu and item the program has: the main window's
// menus and the tray icon's menu.
TEST_F(SystemTest, HelpNamesEveryMenuItemTheProgramHas) {
    firstRunDone();
    startProgram();
    const std::string help = brindlemoor::helpFileText();
    int named = 0;
    for (forms::Form* f : {static_cast<forms::Form*>(&board()), static_cast<forms::Form*>(&tray())}) {
        for (forms::Control* c : f->controls()) {
            auto* item = dynamic_cast<forms::MenuItem*>(c);
            if (!item || item->isSeparator() || !item->visible()) continue;
            const std::string caption = forms::plainCaption(item->caption());
            EXPECT_NE(help.find(caption), std::string::npos) << f->name() << "." << item->name() << " " << caption;
            ++named;
        }
    }
    EXPECT_GT(named, 0);
    EXPECT_EQ(help.find("Games menu"), std::string::npos);
}

TEST_F(SystemTest, HelpAfterATopicAsksForTheWholeFile) {
    firstRunDone();
    startProgram();
    forms::gesture::clickMenu(board().mnuContactingtheAuthor);
    forms::gesture::shortcut(board(), "F1");
    ASSERT_EQ(rt.helpCalls().size(), 2u);
    EXPECT_EQ(rt.helpCalls()[1].command, forms::helpcmd::forceFile);
}

// The task manager starts without a wait; a start that fails is said (a
// missing file as such), and the launcher stays as it was.
struct TaskCase {
    const char* name;
    bool realStart;  // through the platform, on a drive c: that has no task manager
    bool failScripted;
    bool started;
    bool saysMissing;
};

class TaskManager : public SystemTest, public ::testing::WithParamInterface<TaskCase> {};

TEST_P(TaskManager, StartsWithoutWaitingAndSaysAFailure) {
    const TaskCase& c = GetParam();
    firstRunDone();
    brindlemoor::DeleteSection("RebootSystem");  // neither mode: the item is offered
    startProgram();
    rt.realStarts(c.realStart);
    if (!c.saysMissing) {
        std::filesystem::create_directories(home.driveC() / "windows");
        std::ofstream(home.driveC() / "windows" / "taskman.exe") << "#!/bin/sh\n";
    }
    if (c.failScripted) rt.failNextStart();

    forms::gesture::clickMenu(board().mnuTaskManager);

    ASSERT_EQ(rt.starts().size(), 1u);
    const auto& start = rt.starts()[0];
    EXPECT_EQ(start.commandLine, "C:\\WINDOWS\\TASKMAN.EXE");
    EXPECT_EQ(start.windowStyle, 1);
    EXPECT_FALSE(start.waited);
    EXPECT_EQ(start.started, c.started);
    ASSERT_EQ(rt.boxes().size(), c.started ? 0u : 1u);
    if (!c.started) {
        const std::string& text = rt.boxes()[0].text;
        EXPECT_EQ(text.rfind("The task manager could not be started:\n\nC:\\WINDOWS\\TASKMAN.EXE\n\n", 0), 0u)
            << text;
        EXPECT_EQ(text.find("No program of that name was found.") != std::string::npos, c.saysMissing) << text;
        EXPECT_EQ(rt.boxes()[0].title, "Brindlemoor");
    }
    EXPECT_FALSE(rt.ended());
    EXPECT_TRUE(board().isShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskManager,
                         ::testing::Values(TaskCase{"Started", false, false, true, false},
                                           TaskCase{"FailedStart", false, true, false, false},
                                           TaskCase{"NoTaskManagerOnDisk", true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stand-in on drive c: with no task manager on the host to open: the
// failed-start box names the reason and nothing is started; with one, the
// stand-in is started as any task manager.
class TaskManagerOnTheHost : public SystemTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TaskManagerOnTheHost, MissingIsSaidNotPretended) {
    const bool installed = GetParam();
    firstRunDone();
    brindlemoor::DeleteSection("RebootSystem");
    startProgram();
    std::filesystem::create_directories(home.driveC() / "windows");
    std::ofstream(home.driveC() / "windows" / "taskman.exe") << platform::taskManagerStandInText();
    std::filesystem::permissions(home.driveC() / "windows" / "taskman.exe", std::filesystem::perms::owner_all);
    const std::filesystem::path bin = home.root() / "bin";
    std::filesystem::create_directories(bin);
    if (installed) {
        std::ofstream(bin / "lxtask") << "#!/bin/sh\n";
        std::filesystem::permissions(bin / "lxtask", std::filesystem::perms::owner_all);
    }
    testsupport::ScopedVariable path("PATH", bin.string());

    forms::gesture::clickMenu(board().mnuTaskManager);

    if (installed) {
        ASSERT_EQ(rt.starts().size(), 1u);
        EXPECT_EQ(rt.starts()[0].commandLine, "C:\\WINDOWS\\TASKMAN.EXE");
        EXPECT_TRUE(rt.boxes().empty());
    } else {
        EXPECT_TRUE(rt.starts().empty());
        ASSERT_EQ(rt.boxes().size(), 1u);
        const std::string& text = rt.boxes()[0].text;
        EXPECT_EQ(text.rfind("The task manager could not be started:\n\nC:\\WINDOWS\\TASKMAN.EXE\n\n"
                             "No task manager is installed on this system",
                             0),
                  0u)
            << text;
        EXPECT_EQ(rt.boxes()[0].title, "Brindlemoor");
        EXPECT_EQ(rt.boxes()[0].style, forms::mbstyle::okOnly | forms::mbstyle::exclamation);
    }
    EXPECT_FALSE(rt.ended());
    EXPECT_TRUE(board().isShown());
}

INSTANTIATE_TEST_SUITE_P(Hosts, TaskManagerOnTheHost, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Installed" : "Missing"; });

}  // namespace
}  // namespace systemtest
