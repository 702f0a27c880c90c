#include "platform/help_file.hpp"

#include <gtest/gtest.h>

namespace {

TEST(HelpFile, OwnTextHasTheThreeTopics) {
    const std::string text = platform::helpFileText();
    for (int context : {1, 2, 3}) {
        SCOPED_TRACE(context);
        const auto topic = platform::helpTopic(text, context);
        ASSERT_TRUE(topic);
        EXPECT_EQ(topic->rfind("[topic " + std::to_string(context) + "] ", 0), 0u);
    }
    EXPECT_EQ(platform::helpTopic(text, 2)->rfind("[topic 2] How to contact\n", 0), 0u);
    EXPECT_EQ(platform::helpTopic(text, 3)->rfind("[topic 3] Licence\n", 0), 0u);
}

TEST(HelpFile, TopicRunsToTheNextHeading) {
    const std::string text =
        "intro line\n"
        "[topic 1] One\r\nfirst\r\n"
        "[topic x] not a heading\n"
        "[topic 12] Twelve\nlast";
    EXPECT_EQ(platform::helpTopic(text, 1), "[topic 1] One\r\nfirst\r\n[topic x] not a heading\n");
    EXPECT_EQ(platform::helpTopic(text, 12), "[topic 12] Twelve\nlast");
    EXPECT_EQ(platform::helpTopic(text, 2), std::nullopt);
    EXPECT_EQ(platform::helpTopic("", 1), std::nullopt);
}

}  // namespace
