// The main of every test program: GoogleTest's own, except that a run in
// which no test ran fails. CTest runs each case by its name through
// --gtest_filter, and GoogleTest passes a filter that matches nothing, so a
// case renamed or dropped since its CTest test was listed would otherwise
// pass having checked nothing. (Newer GoogleTest has this as
// --gtest_fail_if_no_test_run; Debian 12's 1.12 has no such flag.)
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/picture_decoder.hpp"

#ifdef BM_LSAN_SUPPRESSIONS
// LeakSanitizer's defaults for the sanitizers' build; LSAN_OPTIONS, when
// set, still has the last word.
extern "C" const char* __lsan_default_options() { return "suppressions=" BM_LSAN_SUPPRESSIONS; }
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
