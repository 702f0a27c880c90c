// Which action each command of the menu bar and the toolbar runs. One row
// per command: its menu item, the toolbar key that repeats it and the one
// function both run. A row whose window the program does not have yet holds
// no action; its item and button do nothing until the row names the opener.
#include <algorithm>
#include <iterator>

#include "app/about_box.hpp"
#include "app/game_commands.hpp"
#include "app/main_menu_commands.hpp"
#include "appearance/change_color.hpp"
#include "appearance/change_font.hpp"
#include "appearance/load_picture.hpp"
#include "appearance/remove_picture.hpp"
#include "batchtool/batch_file_creation_utility.hpp"
#include "paths/change_path_filename.hpp"
#include "tray/shell_switches.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {

// Opening a dialog is loading it: its own load step shows it, and loading
// one that is open does nothing, so a second choice neither opens a second
// window nor refills its list.
template <class Window>
void Open() {
    form<Window>().load();
}

const MenuCommand kCommands[] = {
    {"mnuAddGame", "NewGame", BeginAddGame},
    {"mnuRemoveGame", "RemoveGame", BeginRemoveGame},
    {"mnuExit", "ExitBrindlemoor", ExitOrStayInTray},
    {"mnuLoadPicture", "LoadPicture", Open<Load_Picture>},
    {"mnuRemovePicture", "RemovePicture", Open<Remove_Picture>},
    {"mnuFont", "ChangeFont", Open<Change_Font>},
    {"mnuColor", "BackgroundColor", Open<BrindlemoorGameButtonChangeColor>},
    {"mnuChangePathFilename", "ChangePath/Filename", Open<ChangePathFilename>},
    {"mnuBatchFileCreationUtility", "BatchFileCreationUtility", Open<BatchFileCreationUtility>},
    {"mnuBrindlemoorShell", "ToBrindlemoorShell", SwitchToBrindlemoorShell},
    {"mnuTaskManager", "Windows95TaskManager", OpenTaskManager},
    {"mnuWindows95", "BacktoWindows95", SwitchBackToWindows95},
    {"mnuLoadTrayIcononStartup", "", [] { ToggleLoadTrayIconOnStartup(); }},
    {"mnuGameHelp", "", OpenHelpFile},
    {"mnuContactingtheAuthor", "", [] { OpenHelpTopic(kHelpContactTopic); }},
    {"mnuLicenseAgreement", "", [] { OpenHelpTopic(kHelpLicenseTopic); }},
    {"mnuAboutBrindlemoor", "", Open<About_Box>},
};

}  // namespace

const MenuCommand* CommandOfMenuItem(std::string_view name) {
    auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                           [&](const MenuCommand& c) { return c.menuItem == name; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

const MenuCommand* CommandOfToolKey(std::string_view key) {
    if (key.empty()) return nullptr;  // separators carry no key
    auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                           [&](const MenuCommand& c) { return c.toolKey == key; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

void BindMenuCommand(forms::MenuItem& item) {
    const MenuCommand* command = CommandOfMenuItem(item.name());
    if (!command || !command->action) return;
    item.setHandler(forms::Event::Click, [action = command->action](forms::EventArgs&) { action(); });
}

}  // namespace brindlemoor
