// The toolbar runs, key for key, what the menu item of the same role runs;
// a key it does not know, and a button the board has disabled, do nothing.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;

// What a user could see after a command: the windows, every menu item and
// toolbar button of the board and the tray menu, the options stored, and
// everything the runtime was asked to do.
std::vector<std::string> seenState(const testsupport::ScriptedRuntime& rt) {
    std::vector<std::string> seen;
    for (forms::Form* f : forms::allForms()) {
        std::ostringstream line;
        line << f->name() << (f->isLoaded() ? " loaded" : "") << (f->isShown() ? " shown" : "");
        seen.push_back(line.str());
        for (forms::Control* c : f->controls()) {
            if (auto* m = dynamic_cast<forms::MenuItem*>(c))
                seen.push_back(m->name() + (m->enabled() ? " on" : " off") + (m->checked() ? " checked" : ""));
            if (auto* t = dynamic_cast<forms::Toolbar*>(c))
                for (int i = 1; i <= t->buttonCount(); ++i)
                    seen.push_back(t->name() + "(" + std::to_string(i) + ")" +
                                   (t->button(i).enabled() ? " on" : " off"));
        }
    }
    seen.push_back("LoadOnStartup=" + brindlemoor::ReadSetting("Settings", "LoadOnStartup", "?"));
    seen.push_back("Unload=" + brindlemoor::ReadSetting("BrindlemoorMonitor", "Unload", "?"));
    seen.push_back("Reboot=" + brindlemoor::ReadSetting("RebootSystem", "Reboot", "?"));
    for (const auto& b : rt.boxes()) seen.push_back("box " + b.title + ": " + b.text);
    for (const auto& s : rt.starts()) seen.push_back("start " + s.commandLine + " " + std::to_string(s.windowStyle));
    for (const auto& h : rt.helpCalls())
        seen.push_back("help " + h.file + " " + std::to_string(h.command) + " " + std::to_string(h.context));
    seen.push_back(rt.trayIconVisible() ? "icon shown" : "icon hidden");
    seen.push_back(rt.ended() ? "ended" : "running");
    return seen;
}

// Two starting boards: full with the tray icon on, empty with it off. The
// reboot mode is neither, so that every button can be clicked.
struct Start {
    const char* name;
    bool full;
    const char* loadOnStartup;
};
const Start kStarts[] = {{"full board, icon on", true, "1"}, {"empty board, icon off", false, "0"}};

struct Twin {
    const char* key;
    const char* menuItem;
    bool acts;  // changes something from at least one of the starts
};

class ToolbarTwin : public SystemTest, public ::testing::WithParamInterface<Twin> {
protected:
    // A fresh program of its own (store, drive, runtime, forms) from the
    // start, the command run one way, and what could be seen afterwards.
    static std::vector<std::string> run(const Start& start, const std::function<void()>& command, bool runCommand) {
        testsupport::TempHome freshHome;
        testsupport::ScriptedRuntime freshRt;
        brindlemoor::resetForms();
        firstRunDone();
        brindlemoor::DeleteSection("RebootSystem");
        brindlemoor::WriteSetting("Settings", "LoadOnStartup", start.loadOnStartup);
        if (start.full)
            for (int n = 1; n <= brindlemoor::kSlotCount; ++n) putGame(n, "Game " + std::to_string(n));
        startProgram();
        if (runCommand) {
            try {
                command();
            } catch (const testsupport::ProgramEnded&) {}
        }
        std::vector<std::string> seen = seenState(freshRt);
        brindlemoor::resetForms();
        return seen;
    }
};

TEST_P(ToolbarTwin, LeavesTheSameStateAsItsMenuItem) {
    const Twin& t = GetParam();
    bool changedSomething = false;
    for (const Start& start : kStarts) {
        auto byMenu = run(start, [&] { forms::gesture::clickMenu(board(), t.menuItem); }, true);
        auto byToolbar = run(start, [&] { forms::gesture::clickToolbarButton(board().Toolbar1, t.key); }, true);
        auto untouched = run(start, {}, false);
        EXPECT_EQ(byToolbar, byMenu) << start.name;
        if (byMenu != untouched) changedSomething = true;
    }
    EXPECT_EQ(changedSomething, t.acts);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ToolbarTwin,
    ::testing::Values(Twin{"NewGame", "mnuAddGame", true}, Twin{"RemoveGame", "mnuRemoveGame", true},
                      Twin{"ExitBrindlemoor", "mnuExit", true}, Twin{"LoadPicture", "mnuLoadPicture", true},
                      Twin{"RemovePicture", "mnuRemovePicture", true}, Twin{"ChangeFont", "mnuFont", true},
                      Twin{"BackgroundColor", "mnuColor", true},
                      Twin{"ChangePath/Filename", "mnuChangePathFilename", true},
                      Twin{"BatchFileCreationUtility", "mnuBatchFileCreationUtility", true},
                      Twin{"ToBrindlemoorShell", "mnuBrindlemoorShell", true},
                      Twin{"Windows95TaskManager", "mnuTaskManager", true},
                      Twin{"BacktoWindows95", "mnuWindows95", true}),
    [](const auto& info) { return caseName(std::string(info.param.key)); });

TEST_F(SystemTest, ToolbarKeysMatchOnlyAsWritten) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    for (int n = 1; n <= brindlemoor::kSlotCount; ++n) putGame(n, "Game " + std::to_string(n));
    startProgram();
    // Buttons whose keys differ from known ones only in case, or have none:
    // as known keys they would refuse the full board, end the program or
    // start the task manager.
    for (const char* key : {"newgame", "NEWGAME", "Exitbrindlemoor", "windows95taskmanager", "NewGame ", ""}) {
        const int index = board().Toolbar1->addButton(key, 1, "", "");
        forms::gesture::clickToolbarButton(board(), "Toolbar1", index);
        EXPECT_TRUE(rt.boxes().empty()) << '"' << key << '"';
    }
    EXPECT_FALSE(rt.ended());
    EXPECT_TRUE(rt.starts().empty());
    EXPECT_TRUE(board().isShown());
}

TEST_F(SystemTest, DisabledToolbarButtonsDoNothing) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    brindlemoor::DeleteSection("RebootSystem");
    for (int n = 1; n <= brindlemoor::kSlotCount; ++n) putGame(n, "Game " + std::to_string(n));
    startProgram();
    for (const char* key : {"NewGame", "Windows95TaskManager", "ExitBrindlemoor"}) {
        board().Toolbar1->buttonByKey(key)->setEnabled(false);
        forms::gesture::clickToolbarButton(board().Toolbar1, key);
    }
    EXPECT_TRUE(rt.boxes().empty());
    EXPECT_TRUE(rt.starts().empty());
    EXPECT_FALSE(rt.ended());
    EXPECT_TRUE(board().isShown());
}

}  // namespace
}  // namespace systemtest
