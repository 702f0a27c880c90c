#pragma once
// The stored options the board and more than one subsystem use, each given
// once. The game slots' keys are in game_slot.hpp; a confirmation window
// gives its own flag, a dialog keeps its own option in its folder.
#include <string_view>

#include "store/stored_option.hpp"

namespace brindlemoor::option {

// The install directory, ending in a backslash: the help file and the
// launcher's executable are found there.
inline constexpr StoredOption InstallDirectory{"InstallDirectory", "Directory"};

// "FirstTime" once the first run's defaults are all stored.
inline constexpr StoredOption FirstRunMarker{"Brindlemoor", "Load"};
inline constexpr std::string_view kFirstRunDone = "FirstTime";

// The board's picture (a file name) and colour (the decimal text of a
// 32-bit colour); absent, the board's common dialog gives them.
inline constexpr StoredOption BoardPicture{"Brindlemoor", "Picture"};
inline constexpr TypedOption<stored::Color> BoardColor{"Brindlemoor", "BackgroundColor"};

// Load Tray Icon on Startup, a flag ("1" or "0"): "1" puts the icon into the
// tray at the board's load. Both menus' marks read it as a menu's mark reads
// a flag (any Boolean text as it stands) and count an absent or unreadable
// value as on; the icon itself comes only for the exact text "1".
class TrayIconOnStartupOption {
public:
    bool marked() const;
    bool iconShown() const;
    void write(bool on) const;
    void writeIfAbsent(WriteBatch& batch) const;

private:
    static constexpr TypedOption<stored::FlagMark> stored_{"Settings", "LoadOnStartup"};
};
inline constexpr TrayIconOnStartupOption LoadTrayIconOnStartup;

}  // namespace brindlemoor::option
