#pragma once
// A command of the main window, one object for all the places it is offered:
// its menu item, the toolbar button that repeats it (found by its key) and
// the tray menu's copy. Enabling and running go through the command, so the
// places cannot drift apart. The subsystem whose window it opens gives it
// its action when it registers (registration.hpp); until then the command
// does nothing.
#include <functional>
#include <string>
#include <string_view>

#include "forms/forms.hpp"

namespace brindlemoor {

class Command {
public:
    // The names of the board's menu item, of the toolbar button's key (empty:
    // none) and of the tray menu's item (empty: none).
    Command(std::string menuItem, std::string toolKey = {}, std::string trayItem = {});
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // The command a toolbar key stands for (matched exactly, case included);
    // null for a separator's empty key or a key of no command.
    static const Command* OfToolKey(std::string_view key);

    const std::string& menuItem() const { return menuItem_; }
    const std::string& toolKey() const { return toolKey_; }
    const std::string& trayItem() const { return trayItem_; }

    void runs(std::function<void()> action) { action_ = std::move(action); }
    void run() const;

    // Offers or withdraws the command everywhere it is offered.
    void setEnabled(bool on) const;

    // The board's item, and the tray's copy, as handles.
    forms::Ctl<forms::MenuItem> item() const;
    forms::Ctl<forms::MenuItem> trayTwin() const;

private:
    std::string menuItem_;
    std::string toolKey_;
    std::string trayItem_;
    std::function<void()> action_;
};

}  // namespace brindlemoor
