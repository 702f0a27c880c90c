// The X server's news of a window's size that the program has already
// replaced is dropped before Qt reads it, by the order the server numbered
// it in: news older than the program's own size request, and only that.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "view/window_manager.hpp"

namespace viewtest {
namespace {

constexpr std::uint32_t kBoard = 0x400001;
constexpr std::uint32_t kOther = 0x600001;

struct News {
    std::uint8_t type;  // with the bit a window manager's sent news carries, where it does
    std::uint32_t window;
    std::uint32_t sequence;
    bool dropped;
};

struct Sequence {
    const char* name;
    std::uint32_t request;  // the program's size request for the board
    std::vector<News> news;
};

const Sequence kSequences[] = {
    {"older_sizes_dropped_newer_kept",
     100,
     {{XCB_CONFIGURE_NOTIFY, kBoard, 98, true},
      {XCB_CONFIGURE_NOTIFY | 0x80, kBoard, 99, true},
      {XCB_CONFIGURE_NOTIFY, kBoard, 100, false},
      {XCB_CONFIGURE_NOTIFY, kBoard, 101, false}}},
    {"another_windows_size_kept",
     100,
     {{XCB_CONFIGURE_NOTIFY, kOther, 98, false}, {XCB_CONFIGURE_NOTIFY, kBoard, 99, true}}},
    {"other_news_kept_and_the_wait_goes_on",
     100,
     {{XCB_PROPERTY_NOTIFY, kBoard, 97, false}, {XCB_CONFIGURE_NOTIFY, kBoard, 98, true}}},
    // Once news as new as the request has come, older news cannot follow:
    // the same numbers later (after the counter has wrapped) are new.
    {"the_wait_ends_at_news_as_new",
     100,
     {{XCB_PROPERTY_NOTIFY, kBoard, 100, false}, {XCB_CONFIGURE_NOTIFY, kBoard, 99, false}}},
    {"numbers_wrap",
     5,
     {{XCB_CONFIGURE_NOTIFY, kBoard, 0xFFFFFFF0u, true},
      {XCB_CONFIGURE_NOTIFY, kBoard, 2, true},
      {XCB_CONFIGURE_NOTIFY, kBoard, 5, false}}},
};

class OutdatedSizeNews : public ::testing::TestWithParam<Sequence> {};

TEST_P(OutdatedSizeNews, DroppedByTheServersOrder) {
    const Sequence& c = GetParam();
    view::OutdatedSizes filter;
    filter.dropBefore(kBoard, c.request);
    for (const News& n : c.news) {
        // As the X library hands news on: the event, then its full number.
        xcb_configure_notify_event_t configure{};
        configure.response_type = n.type;
        configure.sequence = static_cast<std::uint16_t>(n.sequence);
        configure.event = configure.window = n.window;
        xcb_generic_event_t event{};
        static_assert(sizeof configure <= sizeof event);
        std::memcpy(&event, &configure, sizeof configure);
        event.full_sequence = n.sequence;
        EXPECT_EQ(filter.nativeEventFilter("xcb_generic_event_t", &event, nullptr), n.dropped)
            << "news " << n.sequence << " of window " << n.window;
    }
    // Not the X server's news at all: left alone.
    xcb_generic_event_t other{};
    other.response_type = XCB_CONFIGURE_NOTIFY;
    EXPECT_FALSE(filter.nativeEventFilter("windows_generic_MSG", &other, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Sequences, OutdatedSizeNews, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewtest
