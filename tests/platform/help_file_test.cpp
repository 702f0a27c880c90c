/*
 * Splits help text into topics at lines of the form "[topic N] Title", and text before the first
 * heading becomes topic 0 with an empty title. A heading whose number is not digits stays in the
 * body. CrLf becomes \n, and the last line gains a \n. helpTopic picks one topic by its number, or
 * gives nullopt.
 */
#include "platform/help_file.hpp"

#include <gtest/gtest.h>

namespace {

using platform::HelpTopic;

bool same(const HelpTopic& a, const HelpTopic& b) {
    return a.context == b.context && a.title == b.title && a.text == b.text;
}

TEST(HelpFile, TopicRunsToTheNextHeading) {
    const std::string text =
        "intro line\n"
        "[topic 1] One\r\nfirst\r\n"
        "[topic x] not a heading\n"
        "[topic 12] Twelve\nlast";
    const std::vector<HelpTopic> topics = platform::helpTopics(text);
    const HelpTopic expected[] = {
        {0, "", "intro line\n"},
        {1, "One", "first\n[topic x] not a heading\n"},
        {12, "Twelve", "last\n"},
    };
    ASSERT_EQ(topics.size(), std::size(expected));
    for (std::size_t i = 0; i < topics.size(); ++i) {
        EXPECT_TRUE(same(topics[i], expected[i])) << i << ": " << topics[i].title << " / " << topics[i].text;
    }
    EXPECT_TRUE(same(*platform::helpTopic(text, 12), expected[2]));
    EXPECT_EQ(platform::helpTopic(text, 2), std::nullopt);
    EXPECT_TRUE(platform::helpTopics("").empty());
}

}  // namespace
