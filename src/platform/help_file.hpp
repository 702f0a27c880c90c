#pragma once
// The launcher's help file, moorvale.hlp: plain UTF-8 text in topics.
//
//   [topic 1] Contents
//   ...lines of topic 1...
//   [topic 2] How to contact
//   ...
//
// A line "[topic N] Title" begins topic N (its context number); the topic
// runs to the next such line. Topic 1 is the contents, 2 "How to contact",
// 3 the licence. Showing the whole file shows every line as it is; showing
// a context shows that topic, its own heading line included.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text provisioning writes into moorvale.hlp.
std::string helpFileText();

// The lines of topic `context` in `helpText`, from its heading line to the
// next heading; empty when there is no such topic.
std::optional<std::string> helpTopic(std::string_view helpText, int context);

}  // namespace platform
