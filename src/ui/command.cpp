/*
 * Keeps every constructed Command in one process-wide list so a toolbar key can be turned back
 * into its command, and sends enabling to the board's menu item, the toolbar button found by key
 * and the tray copy.
 */
#include "ui/command.hpp"

#include <vector>

#include "ui/board.hpp"

namespace brindlemoor {

namespace {
std::vector<const Command*>& allCommands() {
    static std::vector<const Command*> commands;
    return commands;
}
}  // namespace

Command::Command(std::string menuItem, std::string toolKey, std::string trayItem)
    : menuItem_(std::move(menuItem)), toolKey_(std::move(toolKey)), trayItem_(std::move(trayItem)) {
    // The list holds raw pointers and nothing here removes them, so each command must live as long
    // as lookups can run.
    allCommands().push_back(this);
}

const Command* Command::OfToolKey(std::string_view key) {
    // An empty key returns null before the walk, so a separator never matches a command that has
    // no toolbar button.
    if (key.empty()) return nullptr;
    for (const Command* c : allCommands()) {
        if (c->toolKey() == key) return c;
    }
    return nullptr;
}

void Command::run() const {
    // The actions come from the subsystems' registration at the start.
    if (action_) action_();
}

forms::Ctl<forms::MenuItem> Command::item() const { return {&BoardWindow(), menuItem_}; }

forms::Ctl<forms::MenuItem> Command::trayTwin() const { return {&TrayWindow(), trayItem_}; }

void Command::setEnabled(bool on) const {
    item()->setEnabled(on);
    if (!toolKey_.empty()) {
        if (forms::ToolbarButton* button = BoardToolbar().buttonByKey(toolKey_)) button->setEnabled(on);
    }
    if (!trayItem_.empty()) trayTwin()->setEnabled(on);
}

}  // namespace brindlemoor
