// Resolving an unquoted command line with many blanks whose program is
// missing: every blank-delimited start of it could name a program, on PATH
// or through a drive. The time must grow with the line's length, not its
// square (a 100 KB line used to take 40 s): a line ten times as long takes
// at most twenty times as long (its square would take a hundred).
#include <benchmark/benchmark.h>

#include <string>

#include "goals.hpp"
#include "platform/command_line.hpp"
#include "support/temp_drives.hpp"

namespace {

std::string blanks(std::string start, std::size_t length) {
    while (start.size() + 2 <= length) start += " x";
    return start;
}

void BM_ResolveOnPath(benchmark::State& state) {
    testsupport::TempDrives drives;
    const std::string line = blanks("no-such-program", static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::resolveCommandLine(drives.drives(), line));
    state.SetComplexityN(state.range(0));
}

void BM_ResolveOnDrive(benchmark::State& state) {
    testsupport::TempDrives drives;
    const std::string line = blanks("c:\\games\\no-such-program", static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::resolveCommandLine(drives.drives(), line));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ResolveOnPath)->Arg(10'000)->Arg(40'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ResolveOnDrive)->Arg(10'000)->Arg(40'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

class LinearGoals : public bench::GoalReporter {
    void checkGoals() override {
        for (const char* way : {"BM_ResolveOnPath", "BM_ResolveOnDrive"}) {
            const std::string name = way;
            ratioAtMost(name + ", 100,000 against 10,000 chars", name + "/100000", name + "/10000", "real", 20);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    LinearGoals goals;
    return goals.run("bench_command_line");
}
