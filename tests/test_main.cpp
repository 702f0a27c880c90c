// The main of every test program: GoogleTest's own, except that a run in
// which no test ran fails. CTest runs each case by its name through
// --gtest_filter, and GoogleTest passes a filter that matches nothing, so a
// case renamed or dropped since its CTest test was listed would otherwise
// pass having checked nothing. (Newer GoogleTest has this as
// --gtest_fail_if_no_test_run; Debian 12's 1.12 has no such flag.)
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/picture_decoder.hpp"

#if defined(BM_LSAN_SUPPRESSIONS) || defined(BM_TSAN_SUPPRESSIONS)
#include <array>
#include <string_view>

namespace {

// A sanitizer's options are read before anything runs, as one line split
// at blanks, commas and colons: a path is written between quotes there, of
// a kind the path does not hold (the options know no escape).
template <std::size_t N>
struct Options {
    std::array<char, N> text{};
};

template <std::size_t N>
consteval auto suppressions(const char (&path)[N], std::string_view more) {
    constexpr std::string_view name = "suppressions=";
    const std::string_view p(path, N - 1);
    const char quote = p.find('\'') == std::string_view::npos ? '\'' : '"';
    if (p.find(quote) != std::string_view::npos) throw "a suppressions path holding both kinds of quote";
    Options<N + 64> out;
    std::size_t at = 0;
    const auto put = [&](std::string_view s) {
        if (at + s.size() >= out.text.size()) throw "options too long";
        for (const char c : s) out.text[at++] = c;
    };
    put(name);
    put({&quote, 1});
    put(p);
    put({&quote, 1});
    put(more);
    return out;
}

}  // namespace
#endif

#ifdef BM_LSAN_SUPPRESSIONS
// LeakSanitizer's defaults for the sanitizers' build; LSAN_OPTIONS, when
// set, still has the last word.
extern "C" const char* __lsan_default_options() {
    static constexpr auto options = suppressions(BM_LSAN_SUPPRESSIONS, "");
    return options.text.data();
}
#endif

#ifdef BM_TSAN_SUPPRESSIONS
// ThreadSanitizer's defaults for its build: Qt's own frames left out, and
// the first report ends the run. TSAN_OPTIONS, when set, has the last word.
extern "C" const char* __tsan_default_options() {
    static constexpr auto options = suppressions(BM_TSAN_SUPPRESSIONS, " halt_on_error=1 second_deadlock_stack=1");
    return options.text.data();
}
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A test may end while pictures it put up are still being decoded: the
    // workers are stopped here, as the program's main does, not left to the
    // end of the process, where Qt's own state goes from under them.
    const platform::PictureWorkers workers;
    const int failed = RUN_ALL_TESTS();
    if (GTEST_FLAG_GET(list_tests)) return failed;
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "No test ran: no test matches the filter \"%s\".\n", GTEST_FLAG_GET(filter).c_str());
        return 1;
    }
    return failed;
}
