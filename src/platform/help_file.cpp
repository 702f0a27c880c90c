#include "platform/help_file.hpp"

#include <charconv>

namespace platform {

namespace {

// The context number of a heading line "[topic N] ...", or nullopt.
std::optional<int> headingContext(std::string_view line) {
    constexpr std::string_view prefix = "[topic ";
    if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::size_t close = line.find(']', prefix.size());
    if (close == std::string_view::npos) return std::nullopt;
    int n = 0;
    const char* first = line.data() + prefix.size();
    const char* last = line.data() + close;
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last) return std::nullopt;
    return n;
}

}  // namespace

std::string helpFileText() {
    return "[topic 1] Contents\n"
           "Brindlemoor keeps your games on one board of 63 buttons.\n"
           "\n"
           "Click a game's button to start it; the board comes back when the game ends.\n"
           "Games menu: add a new game, remove a game, change a game's path.\n"
           "Options menu: a button's picture, font and colours, the window's background,\n"
           "the batch file creation utility and the task manager.\n"
           "View menu: load the tray icon on startup.\n"
           "Restart menu: make Brindlemoor the shell, and go back again.\n"
           "Confirmation Windows menu: switch each confirmation window on or off.\n"
           "\n"
           "[topic 2] How to contact\n"
           "Questions, faults and wishes are welcome on the project's issue tracker.\n"
           "Please say what you did, what you expected and what happened instead.\n"
           "\n"
           "[topic 3] Licence\n"
           "Brindlemoor is free software. You may use, copy, change and pass it on,\n"
           "with or without changes, provided this notice stays with it.\n"
           "It comes without any warranty: use it at your own risk.\n";
}

std::optional<std::string> helpTopic(std::string_view helpText, int context) {
    std::optional<std::size_t> begin;
    std::size_t i = 0;
    while (i < helpText.size()) {
        std::size_t next = helpText.find('\n', i);
        next = next == std::string_view::npos ? helpText.size() : next + 1;
        std::string_view line = helpText.substr(i, next - i);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (const auto n = headingContext(line)) {
            if (begin) return std::string(helpText.substr(*begin, i - *begin));
            if (*n == context) begin = i;
        }
        i = next;
    }
    if (begin) return std::string(helpText.substr(*begin));
    return std::nullopt;
}

}  // namespace platform
