// The benchmark programs' goals are checked, not passed over: a goal whose
// benchmark the filter selects but that did not run (renamed since the goal
// was written) fails the program, naming the goal and the name it reads;
// only a benchmark the filter leaves out leaves its goal unchecked.
#include "goals.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

int runCaptured(bench::GoalReporter& goals, std::string& out) {
    ::testing::internal::CaptureStdout();
    const int status = goals.run("goals_test");
    std::fflush(stdout);
    out = ::testing::internal::GetCapturedStdout();
    return status;
}

void BM_Measured(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
    state.counters["ms"] = 2;
}
BENCHMARK(BM_Measured)->Iterations(1);
void BM_Yardstick(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
    state.counters["ms"] = 1;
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
    std::string out;
    const int status = runCaptured(goals, out);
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

// A goal reads figures by name: one its run did not report (a counter
// renamed since) fails the goal, naming it, rather than reading as zero.
enum class Reads { TwoRuns, OneRun, OneFigure };

class FigureGoal : public bench::GoalReporter {
public:
    FigureGoal(Reads reads, std::string first, std::string second)
        : reads_(reads), first_(std::move(first)), second_(std::move(second)) {}

private:
    void checkGoals() override {
        switch (reads_) {
        case Reads::TwoRuns: ratioAtMost("the goal", "BM_Measured", "BM_Yardstick", first_, 1e12); break;
        case Reads::OneRun: figureRatioAtMost("the goal", "BM_Measured", first_, second_, 1e12); break;
        case Reads::OneFigure:
            if (const Seen* s = seen("BM_Measured", "the goal")) figureAtMost("the goal", *s, first_, 1e12, "");
            break;
        }
    }
    Reads reads_;
    std::string first_, second_;
};

struct FigureCase {
    const char* name;
    Reads reads;
    const char* first;
    const char* second;
    const char* missing;  // the figure said to be missing; null: the goal is met
};

const FigureCase kFigureCases[] = {
    {"CounterOfTwoRuns", Reads::TwoRuns, "ms", "", nullptr},
    {"RenamedCounterOfTwoRuns", Reads::TwoRuns, "gone", "", "gone"},
    {"CountersOfOneRun", Reads::OneRun, "ms", "real", nullptr},
    {"RenamedNumeratorOfOneRun", Reads::OneRun, "gone", "ms", "gone"},
    {"RenamedDenominatorOfOneRun", Reads::OneRun, "ms", "gone", "gone"},
    {"OneFigure", Reads::OneFigure, "ms", "", nullptr},
    {"RenamedOneFigure", Reads::OneFigure, "gone", "", "gone"},
};

class GoalFigure : public ::testing::TestWithParam<FigureCase> {};

TEST_P(GoalFigure, FailsWhenItsFigureWasNotReported) {
    const FigureCase& c = GetParam();
    benchmark::SetBenchmarkFilter("");
    FigureGoal goals(c.reads, c.first, c.second);
    std::string out;
    const int status = runCaptured(goals, out);
    if (c.missing) {
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(
            out.find(std::string("goals_test: missed its goal: the goal: BM_Measured reported no ") + c.missing),
            std::string::npos)
            << out;
    } else {
        EXPECT_EQ(status, 0) << out;
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, GoalFigure, ::testing::ValuesIn(kFigureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
