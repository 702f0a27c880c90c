#pragma once
// The launcher's help file, moorvale.hlp: plain UTF-8 text in topics.
//
//   [topic 1] Brindlemoor Help
//   ...paragraphs of topic 1, one a line...
//   [topic 2] How to Contact the Author
//   ...
//
// A line "[topic N] Title" begins topic N (its context number); the topic
// runs to the next such line. The heading lines are markers for the viewer,
// which shows a topic's title as a heading. The program's own text is
// app/help_text.hpp.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HelpTopic {
    int context = 0;    // 0 for text before the first heading
    std::string title;  // empty for text before the first heading
    std::string text;   // its lines, each ending in "\n"; no heading line
};

// The topics of `helpText` in the file's order.
std::vector<HelpTopic> helpTopics(std::string_view helpText);
// Topic `context` of `helpText`; nullopt when there is none.
std::optional<HelpTopic> helpTopic(std::string_view helpText, int context);

}  // namespace platform
