#pragma once
// A benchmark program's goals, checked once every run is in: each goal is
// printed with its figure, and the program fails, naming what missed, when
// a goal is missed, a benchmark ended with an error, a goal's benchmark
// that the filter selects did not run (renamed or dropped since the goal
// was written) or the filter left no benchmark to run, so that `make
// bench` fails too. Only a benchmark the filter leaves out leaves its goals
// unchecked.
//
// With --benchmark_repetitions the medians count, else the one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace bench {

class GoalReporter : public benchmark::ConsoleReporter {
public:
    // What a goal reads of one benchmark's run (the median, when repeated).
    struct Seen {
        std::string name;
        double real = 0;  // seconds per iteration
        double cpu = 0;
        std::map<std::string, double> counters;
        bool fromMedian = false;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            reported_.insert(nameOf(r));
            if (r.error_occurred) missed_.push_back(r.benchmark_name() + " ended with an error: " + r.error_message);
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if ((r.run_type != Run::RT_Iteration && !median) || r.iterations == 0 || r.error_occurred) continue;
            Seen& s = seen_[nameOf(r)];
            if (s.fromMedian && !median) continue;
            s.name = nameOf(r);
            s.fromMedian = median;
            s.real = r.real_accumulated_time / static_cast<double>(r.iterations);
            s.cpu = r.cpu_accumulated_time / static_cast<double>(r.iterations);
            for (const auto& [name, counter] : r.counters) s.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nGoals (limit in brackets):\n");
        checkGoals();
    }

    // Runs the benchmarks the command line selects; returns the program's
    // exit status.
    int run(const char* program) {
        const std::size_t ran = benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        if (ran == 0) missed_.push_back("no benchmark ran: none matches the filter");
        for (const std::string& what : missed_) std::printf("%s: missed its goal: %s\n", program, what.c_str());
        return missed_.empty() ? 0 : 1;
    }

protected:
    // Checks each goal whose benchmarks ran, through atMost.
    virtual void checkGoals() = 0;

    // The figures of the benchmark the goal `what` reads; nullptr when it
    // has none. One the filter selects but that never reported a run misses
    // the goal: a goal is never passed over because its benchmark has
    // another name.
    const Seen* seen(const std::string& name, const std::string& what) {
        auto it = seen_.find(name);
        if (it != seen_.end()) return &it->second;
        if (!reported_.contains(name) && selected(name) && unknown_.insert(what + "/" + name).second)
            missed_.push_back(what + ": " + name + " did not run (no benchmark has that name)");
        return nullptr;
    }

    // A figure that must stay at or below its limit (unit: "x" for a ratio).
    void atMost(const std::string& what, double figure, double limit, const char* unit) {
        const bool met = figure <= limit;
        std::printf("  %-48s %9.3f%s  (<= %g%s)%s\n", what.c_str(), figure, unit, limit, unit,
                    met ? "" : "  MISSED");
        if (met) return;
        char line[160];
        std::snprintf(line, sizeof line, " was %.3f%s, the limit %g%s", figure, unit, limit, unit);
        missed_.push_back(what + line);
    }

    // The ratio of two benchmarks' figures ("real" or "cpu" time per
    // iteration, or a counter's name), at most the goal; unchecked when the
    // filter leaves either benchmark out (see seen()).
    void ratioAtMost(const std::string& what, const std::string& numerator, const std::string& denominator,
                     const std::string& figure, double goal) {
        const Seen* n = seen(numerator, what);
        const Seen* d = seen(denominator, what);
        if (n && d) ratio(what, *n, figure, *d, figure, goal);
    }

    // The ratio of two figures of one benchmark's run, as above.
    void figureRatioAtMost(const std::string& what, const std::string& benchmark, const std::string& numerator,
                           const std::string& denominator, double goal) {
        if (const Seen* s = seen(benchmark, what)) ratio(what, *s, numerator, *s, denominator, goal);
    }

    // One figure of a run, as above, at most the limit.
    void figureAtMost(const std::string& what, const Seen& s, const std::string& figure, double limit,
                      const char* unit) {
        if (const auto v = value(what, s, figure)) atMost(what, *v, limit, unit);
    }

    // Whether --benchmark_filter selects the name, as the library reads it:
    // empty or "all" selects all, a leading '-' selects what does not match.
    static bool selected(const std::string& name) {
        std::string filter = benchmark::GetBenchmarkFilter();
        const bool negative = !filter.empty() && filter[0] == '-';
        if (negative) filter.erase(0, 1);
        if (filter.empty() || filter == "all") filter = ".";
        try {
            return std::regex_search(name, std::regex(filter, std::regex::extended | std::regex::nosubs)) !=
                   negative;
        } catch (const std::regex_error&) {
            return true;  // a filter the library could not read either ran nothing
        }
    }

private:
    // A run's figure; one it did not report (a counter renamed since the
    // goal was written) misses the goal, naming both.
    std::optional<double> value(const std::string& what, const Seen& s, const std::string& figure) {
        if (figure == "real") return s.real;
        if (figure == "cpu") return s.cpu;
        auto it = s.counters.find(figure);
        if (it != s.counters.end()) return it->second;
        missed_.push_back(what + ": " + s.name + " reported no " + figure);
        return std::nullopt;
    }

    void ratio(const std::string& what, const Seen& n, const std::string& nFigure, const Seen& d,
               const std::string& dFigure, double goal) {
        const auto above = value(what, n, nFigure);
        const auto below = value(what, d, dFigure);
        if (!above || !below) return;
        if (*below <= 0) {
            missed_.push_back(what + ": " + d.name + " measured no " + dFigure);
            return;
        }
        atMost(what, *above / *below, goal, "x");
    }

    static std::string nameOf(const Run& r) {
        return r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
    }

    std::map<std::string, Seen> seen_;
    std::set<std::string> reported_;  // every benchmark that ran, with an error too
    std::set<std::string> unknown_;   // goal/benchmark pairs said to have not run
    std::vector<std::string> missed_;
};

}  // namespace bench
