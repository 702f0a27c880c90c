#pragma once
// A fresh program for one test: its own settings store and drive c:, the
// scripted runtime, and every form forgotten at the end.
#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "app/brindlemoor.hpp"
#include "app/game_save.hpp"
#include "app/startup.hpp"
#include "forms/forms.hpp"
#include "platform/pictures.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "support/scripted_runtime.hpp"
#include "support/temp_home.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "ui/the_forms.hpp"

namespace systemtest {

// A readable test name from a stored value: "absent", "empty", or its
// letters and digits ("-1" -> "minus1").
inline std::string caseName(const std::optional<std::string>& value) {
    if (!value) return "absent";
    if (value->empty()) return "empty";
    std::string name;
    for (char c : *value) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        else if (c == '-') name += "minus";
        else name += '_';
    }
    return name;
}

// A system.ini as Windows 95 left it (CR LF, several sections, a blank line
// between them), and the same naming the launcher as its shell.
inline const std::string kIniNormal =
    "[386Enh]\r\nwoafont=dosapp.fon\r\n\r\n[boot]\r\nsystem.drv=system.drv\r\nshell=Explorer.exe\r\n"
    "mouse.drv=mouse.drv\r\n\r\n[drivers]\r\nwave=mmsystem.dll\r\n";

inline std::string iniNaming(const std::string& shell) {
    std::string ini = kIniNormal;
    ini.replace(ini.find("Explorer.exe"), 12, shell);
    return ini;
}

inline const std::string kIniShell = iniNaming("c:\\brindlemoor\\moorvale.exe");

// A menu item of the board by its name, as the user picks it.
inline forms::Ctl<forms::MenuItem> boardItem(const char* name) {
    return {&brindlemoor::form<brindlemoor::Brindlemoor>(), name};
}

class SystemTest : public ::testing::Test {
protected:
    // The forms are used directly as well as through a start.
    SystemTest() { brindlemoor::InstallBrindlemoor(); }
    ~SystemTest() override { brindlemoor::resetForms(); }

    // The store as the first run leaves it.
    static void firstRunDone() { brindlemoor::WriteFirstRunDefaults(); }
    static void putGame(int slot, const std::string& caption, const std::string& path = "") {
        brindlemoor::WriteSetting(brindlemoor::SlotSection(slot), "Caption", caption);
        brindlemoor::WriteSetting(brindlemoor::SlotSection(slot), "Path",
                                  path.empty() ? brindlemoor::SlotSection(slot) : path);
    }
    // The program starts as main starts it: by loading the start-up form, as
    // one event (a start that fails ends the program).
    static void startProgram() { brindlemoor::StartBrindlemoor(); }
    static brindlemoor::Brindlemoor& board() { return brindlemoor::form<brindlemoor::Brindlemoor>(); }
    // What the renderer does once pictures put up before their decode are
    // judged: each file's answer waited for (at most the picture wait
    // limit), then the news handed to the forms.
    static void picturesJudged(std::initializer_list<std::string_view> dosPaths) {
        for (std::string_view path : dosPaths) platform::probePicture(path);
        forms::picturesJudged();
    }
    static brindlemoor::BrindlemoorMonitor& tray() { return brindlemoor::form<brindlemoor::BrindlemoorMonitor>(); }

    testsupport::TempHome home;
    testsupport::ScriptedRuntime rt;
};

}  // namespace systemtest
