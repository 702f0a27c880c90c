// The benchmark programs' goals are checked, not passed over: a goal whose
// benchmark the filter selects but that did not run (renamed since the goal
// was written) fails the program, naming the goal and the name it reads;
// only a benchmark the filter leaves out leaves its goal unchecked.
#include "goals.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

void BM_Measured(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_Measured)->Iterations(1);
void BM_Yardstick(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_Yardstick)->Iterations(1);

// One goal, against a limit no run can miss.
class OneGoal : public bench::GoalReporter {
public:
    explicit OneGoal(std::string measured) : measured_(std::move(measured)) {}

private:
    void checkGoals() override { ratioAtMost("the goal", measured_, "BM_Yardstick", "real", 1e12); }
    std::string measured_;
};

struct Case {
    const char* name;
    const char* measured;  // the benchmark the goal reads
    const char* filter;    // --benchmark_filter
    bool fails;
};

const Case kCases[] = {
    {"BothRan", "BM_Measured", "", false},
    {"Renamed", "BM_Renamed", "", true},
    {"RenamedUnderTheAllFilter", "BM_Renamed", "all", true},
    {"RenamedThoughTheFilterSelectsIt", "BM_Renamed", "Renamed|Yardstick", true},
    {"RenamedThoughANegativeFilterKeepsIt", "BM_Renamed", "-BM_Measured", true},
    {"LeftOutByTheFilter", "BM_Measured", "BM_Yardstick", false},
    {"LeftOutByANegativeFilter", "BM_Measured", "-Measured", false},
};

class GoalOfABenchmark : public ::testing::TestWithParam<Case> {};

TEST_P(GoalOfABenchmark, FailsWhenItsBenchmarkDidNotRun) {
    const Case& c = GetParam();
    benchmark::SetBenchmarkFilter(c.filter);
    OneGoal goals(c.measured);
    ::testing::internal::CaptureStdout();
    const int status = goals.run("goals_test");
    std::fflush(stdout);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string said = std::string("the goal: ") + c.measured + " did not run";
    if (c.fails) {
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(out.find("goals_test: missed its goal: " + said), std::string::npos) << out;
    } else {
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("did not run"), std::string::npos) << out;
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, GoalOfABenchmark, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
