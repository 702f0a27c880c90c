/*
 * Splits help text into lines without their CR or LF. A heading line opens a new topic, and every
 * other line is appended, with "\n", to the latest topic. Text before the first heading goes into
 * a topic with context 0 and an empty title. helpTopic parses the whole text each call.
 */
#include "platform/help_file.hpp"

#include <charconv>

namespace platform {

namespace {

// A heading line "[topic N] Title": its context number and title.
std::optional<HelpTopic> heading(std::string_view line) {
    constexpr std::string_view prefix = "[topic ";
    // The prefix must match exactly, lowercase and with one space.
    if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::size_t close = line.find(']', prefix.size());
    if (close == std::string_view::npos) return std::nullopt;
    int n = 0;
    const char* first = line.data() + prefix.size();
    const char* last = line.data() + close;
    const auto [end, ec] = std::from_chars(first, last, n);
    // from_chars must consume every character up to ']', so "[topic 3a]" or "[topic  3]" is not a
    // heading and stays body text.
    if (ec != std::errc() || end != last) return std::nullopt;
    std::string_view title = line.substr(close + 1);
    while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
    return HelpTopic{n, std::string(title), {}};
}

}  // namespace

std::vector<HelpTopic> helpTopics(std::string_view helpText) {
    std::vector<HelpTopic> topics;
    std::size_t i = 0;
    while (i < helpText.size()) {
        std::size_t next = helpText.find('\n', i);
        // A last line without a newline is still taken whole.
        next = next == std::string_view::npos ? helpText.size() : next + 1;
        std::string_view line = helpText.substr(i, next - i);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        i = next;
        if (auto h = heading(line)) {
            topics.push_back(std::move(*h));
            continue;
        }
        // Only text before the first heading reaches this.
        if (topics.empty()) topics.push_back(HelpTopic{});
        topics.back().text.append(line).push_back('\n');
    }
    return topics;
}

std::optional<HelpTopic> helpTopic(std::string_view helpText, int context) {
    for (HelpTopic& t : helpTopics(helpText)) {
        // With duplicate context numbers, the first in file order wins.
        if (t.context == context) return std::move(t);
    }
    return std::nullopt;
}

}  // namespace platform
