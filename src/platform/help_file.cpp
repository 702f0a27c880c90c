#include "platform/help_file.hpp"

#include <charconv>

namespace platform {

namespace {

// A heading line "[topic N] Title": its context number and title.
std::optional<HelpTopic> heading(std::string_view line) {
    constexpr std::string_view prefix = "[topic ";
    if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::size_t close = line.find(']', prefix.size());
    if (close == std::string_view::npos) return std::nullopt;
    int n = 0;
    const char* first = line.data() + prefix.size();
    const char* last = line.data() + close;
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last) return std::nullopt;
    std::string_view title = line.substr(close + 1);
    while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
    return HelpTopic{n, std::string(title), {}};
}

}  // namespace

std::string helpFileText() {
    return "[topic 1] Brindlemoor Help\n"
           "Brindlemoor keeps your games on one board of 63 buttons, nine columns of seven. Each button is one "
           "game: the game's name is its caption, and it may carry its own picture, font and colour.\n"
           "\n"
           "Click a game's button, or press Enter or the Space bar while it has the focus, to start the game. "
           "The board goes away while the game runs and comes back when the game has ended.\n"
           "\n"
           "The toolbar below the menus holds the commands used most; rest the pointer on one of its buttons "
           "to read its name. The status bar at the bottom names the game under the pointer and shows the date "
           "and the time. A right click on the board, away from the games, opens the Options menu.\n"
           "\n"
           "[topic 4] The File menu\n"
           "New Game (Ctrl+N): adds a game. Type its name, then its path and file name, or find the program "
           "with Browse (see \"A game's path\" below). The game takes the first free button. When all 63 buttons "
           "hold games, remove one first.\n"
           "Remove Game (Ctrl+R): takes a game off the board. Choose its name from the list.\n"
           "Exit: ends Brindlemoor. When Load Tray Icon on Startup is checked, the board closes and Brindlemoor "
           "stays in the notification area.\n"
           "\n"
           "[topic 5] The View menu\n"
           "Confirmation Windows: one item for each window that confirms what was done: Add Game, Remove Game, "
           "Change Path/Filename, Apply Changes, Executing Games, Brindlemoor Shell, Brindlemoor Shell Mode Exit, "
           "Batch File Creation and Enable Tray Icon Confirmation. A check mark means the window is shown; choose "
           "the item to switch it on or off. Most of these windows can also be switched off with their own box "
           "\"Show this window in the future\".\n"
           "Load Tray Icon on Startup: when checked, Brindlemoor shows its icon in the notification area.\n"
           "\n"
           "[topic 6] The Options menu\n"
           "Load Picture... (Ctrl+P): puts an icon or a picture on a game's button.\n"
           "Remove Picture (Ctrl+E): takes the picture off a game's button.\n"
           "Font... (Ctrl+F): changes the font of a game's button.\n"
           "Background Color... (Ctrl+C): changes the colour of a game's button, and the colour or the picture "
           "behind the board. Apply sets each change.\n"
           "Change Path/Filename... (Ctrl+H): points a game at another program (see \"A game's path\" below).\n"
           "Open Windows 95 Task Manager (Ctrl+O): starts the task manager.\n"
           "Restart, To Brindlemoor Shell...: restarts the system with Brindlemoor in place of the Windows "
           "desktop.\n"
           "Restart, Back to Windows 95...: restarts the system with the Windows desktop again.\n"
           "\n"
           "[topic 7] The Tools menu\n"
           "Batch File Creation Utility (F3): writes, in four steps, a batch file (.BAT) that changes to a DOS "
           "program's directory and starts it. Batch files are for a DOS environment, such as DOSBox: this "
           "system cannot run them, so a batch file cannot be started from the board.\n"
           "\n"
           "[topic 10] A game's path\n"
           "A game's path is the command line its button starts: the program, then its arguments, if any, after "
           "a blank. Write the program as a path with a drive letter, such as z:\\usr\\games\\mygame (drive z: is "
           "the whole file system of this computer, drive c: Brindlemoor's own folder), or as the name of a "
           "program on the system's PATH, such as mygame. For example: z:\\usr\\games\\mygame -fullscreen. A "
           "program path with blanks in it may be put between double quotes.\n"
           "A game's path must name a program this system can run: DOS programs and batch files (.BAT) do not "
           "run here.\n"
           "\n"
           "[topic 8] The Help menu\n"
           "Brindlemoor Help (F1): this help.\n"
           "How to Contact the Author: where to send questions and reports.\n"
           "License Agreement: the terms under which you use Brindlemoor.\n"
           "About Brindlemoor: the program's name and version.\n"
           "\n"
           "[topic 9] The tray icon\n"
           "A click on Brindlemoor's icon in the notification area hides the board or shows it again. A right "
           "click opens the icon's menu: Load Tray Icon on Startup, Add a New Game..., Remove a Game..., To "
           "Brindlemoor Shell..., Back to Windows 95..., About and Close, which ends Brindlemoor.\n"
           "\n"
           "[topic 2] How to Contact the Author\n"
           "Questions, faults and wishes are welcome on the project's issue tracker. Please say what you did, "
           "what you expected and what happened instead.\n"
           "\n"
           "[topic 3] License Agreement\n"
           "Brindlemoor is free software. You may use, copy, change and pass it on, with or without changes, "
           "provided this notice stays with it.\n"
           "It comes without any warranty: use it at your own risk.\n";
}

std::vector<HelpTopic> helpTopics(std::string_view helpText) {
    std::vector<HelpTopic> topics;
    std::size_t i = 0;
    while (i < helpText.size()) {
        std::size_t next = helpText.find('\n', i);
        next = next == std::string_view::npos ? helpText.size() : next + 1;
        std::string_view line = helpText.substr(i, next - i);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        i = next;
        if (auto h = heading(line)) {
            topics.push_back(std::move(*h));
            continue;
        }
        if (topics.empty()) topics.push_back(HelpTopic{});
        topics.back().text.append(line).push_back('\n');
    }
    return topics;
}

std::optional<HelpTopic> helpTopic(std::string_view helpText, int context) {
    for (HelpTopic& t : helpTopics(helpText)) {
        if (t.context == context) return std::move(t);
    }
    return std::nullopt;
}

}  // namespace platform
