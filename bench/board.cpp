// What a user waits for on the board: building it from a full store (headless
// and through the Qt view), and a launch cycle (click, start a tiny game,
// wait, board painted again), each next to a plain Qt window of 63 buttons
// doing the same in the same run. The ratios are printed at the end.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise (xcb under a real X
// server gives the numbers a desktop user sees).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/brindlemoor.hpp"
#include "app/game_save.hpp"
#include "app/startup.hpp"
#include "forms/forms.hpp"
#include "plain_window.hpp"
#include "platform/pictures.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "support/scripted_runtime.hpp"
#include "support/temp_home.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "ui/the_forms.hpp"
#include "view/application_style.hpp"
#include "view/form_window.hpp"
#include "view/look.hpp"
#include "view/qt_runtime.hpp"
#include "view/renderer.hpp"

namespace {

using namespace brindlemoor;

const char* const kGame = "true";

std::string picturePath() { return std::string(BM_SOURCE_DIR) + "/resources/joystick.png"; }

// 63 games, each with a picture, a font and a colour of its own.
void fillStore(const testsupport::TempHome& home) {
    WriteFirstRunDefaults();
    std::filesystem::create_directories(home.driveC() / "pics");
    std::filesystem::copy_file(picturePath(), home.driveC() / "pics" / "game.png");
    WriteBatch batch;
    for (int n = 1; n <= kSlotCount; ++n) {
        const std::string s = SlotSection(n);
        batch.add(s, "Caption", "Game " + std::to_string(n));
        batch.add(s, "Path", kGame);
        batch.add(s, "Picture", "c:\\pics\\game.png");
        batch.add(s, "FontBold", n % 2 ? "True" : "False");
        batch.add(s, "FontItalic", n % 3 ? "False" : "True");
        batch.add(s, "FontName", n % 2 ? "Arial" : "Times New Roman");
        batch.add(s, "FontSize", "9.75");
        batch.add(s, "BackgroundColor", std::to_string(n * 4000));
    }
    batch.add("Settings", "LoadOnStartup", "0");
    batch.commit();
}

void rebuild() {
    forms::dispatch([] {
        form<Brindlemoor>().unload();
        ShowBoard();
    });
}

// The Qt runtime, noting when the game it waited for has ended.
class TimedRuntime : public view::QtRuntime {
public:
    using QtRuntime::QtRuntime;
    forms::StartResult waitForProcess(forms::ProcessHandle& process) override {
        forms::StartResult r = QtRuntime::waitForProcess(process);
        gameEnded = bench::Clock::now();
        return r;
    }
    bench::Clock::time_point gameEnded;
};

// A launcher with a full board, started on the scripted clock (no splash
// wait), then running on the real Qt runtime as the program does.
struct Launcher {
    explicit Launcher(bool withView) {
        fillStore(home);
        if (withView) renderer = std::make_unique<view::Renderer>();
        InstallBrindlemoor();
        forms::dispatch([] { form<BrindlemoorMonitor>().load(); });
        if (renderer) qt = std::make_unique<TimedRuntime>(*renderer, "/bin/false");
    }
    ~Launcher() {
        qt.reset();
        resetForms();
    }
    QWidget* board() const { return renderer->window(form<Brindlemoor>()); }
    void painted() {
        bench::waitPainted(board());
        qt->doEvents();  // what the event loop does next: windows of unloaded forms go
    }

    testsupport::TempHome home;
    testsupport::ScriptedRuntime scripted;
    std::unique_ptr<view::Renderer> renderer;
    std::unique_ptr<TimedRuntime> qt;
};

bench::PlainLook plainLook() {
    bench::PlainLook look;
    look.picture = QPixmap(QString::fromStdString(picturePath()));
    look.fonts[0] = view::toQFont(forms::Font{"Times New Roman", 9.75, false, false});
    look.fonts[1] = view::toQFont(forms::Font{"Arial", 9.75, true, false});
    return look;
}

void BM_BoardBuildHeadless(benchmark::State& state) {
    Launcher launcher(false);
    for (auto _ : state) rebuild();
}
BENCHMARK(BM_BoardBuildHeadless)->Unit(benchmark::kMillisecond);

// The yardstick: the window and its buttons made, shown and painted, the
// previous one destroyed.
void BM_PlainWindowBuild(benchmark::State& state) {
    const bench::PlainLook look = plainLook();
    std::unique_ptr<bench::PlainWindow> window;
    for (auto _ : state) {
        window = std::make_unique<bench::PlainWindow>(look);
        window->showPainted();
    }
}
BENCHMARK(BM_PlainWindowBuild)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One build through the view, painted (apart, so that a profiler can be
// told to look at it alone).
[[gnu::noinline]] void buildOnce(Launcher& launcher) {
    rebuild();
    launcher.painted();
}

void BM_BoardBuildWithView(benchmark::State& state) {
    Launcher launcher(true);
    for (auto _ : state) buildOnce(launcher);
}
BENCHMARK(BM_BoardBuildWithView)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_PlainLaunchCycle(benchmark::State& state) {
    bench::PlainWindow window(plainLook());
    window.showPainted();
    double afterGame = 0;
    for (auto _ : state) afterGame += window.launchCycle(kGame);
    state.counters["after_game_ms"] = benchmark::Counter(afterGame * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainLaunchCycle)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The user's click on the first game's button, up to the board painted
// again; returns the seconds from the game's end to the paint.
[[gnu::noinline]] double launchOnce(Launcher& launcher) {
    auto* button = dynamic_cast<QAbstractButton*>(launcher.renderer->widget(form<Brindlemoor>(), "Command", 1));
    button->click();
    launcher.painted();
    return bench::secondsSince(launcher.qt->gameEnded);
}

void BM_BoardLaunchCycle(benchmark::State& state) {
    Launcher launcher(true);
    forms::dispatch([] { ShowBoard(); });
    launcher.painted();
    double afterGame = 0;
    for (auto _ : state) afterGame += launchOnce(launcher);
    state.counters["after_game_ms"] = benchmark::Counter(afterGame * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoardLaunchCycle)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Prints the board's ratios to the plain window once every run is in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With --benchmark_repetitions the medians count, else the one run.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if ((r.run_type != Run::RT_Iteration && !median) || r.iterations == 0) continue;
            Seen& s = seen_[r.run_name.function_name];
            if (s.fromMedian && !median) continue;
            s.fromMedian = median;
            s.real = r.real_accumulated_time / static_cast<double>(r.iterations);
            s.cpu = r.cpu_accumulated_time / static_cast<double>(r.iterations);
            if (auto it = r.counters.find("after_game_ms"); it != r.counters.end()) s.afterGame = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nBoard against the plain window (goal in brackets):\n");
        ratio("board build through the view, time", "BM_BoardBuildWithView", "BM_PlainWindowBuild", &Seen::real,
              1.5);
        ratio("CPU per launch cycle", "BM_BoardLaunchCycle", "BM_PlainLaunchCycle", &Seen::cpu, 1.5);
        ratio("board painted after a game", "BM_BoardLaunchCycle", "BM_PlainLaunchCycle", &Seen::afterGame, 1.3);
        if (auto it = seen_.find("BM_BoardBuildHeadless"); it != seen_.end())
            std::printf("  %-40s %7.3f ms  (< 1 ms)\n", "headless board build", it->second.real * 1000);
    }

private:
    struct Seen {
        double real = 0, cpu = 0, afterGame = 0;
        bool fromMedian = false;
    };
    void ratio(const char* what, const std::string& board, const std::string& plain, double Seen::* field,
               double goal) {
        auto b = seen_.find(board);
        auto p = seen_.find(plain);
        if (b == seen_.end() || p == seen_.end() || p->second.*field <= 0) return;
        std::printf("  %-40s %7.2fx  (<= %.1fx)\n", what, b->second.*field / p->second.*field, goal);
    }
    std::map<std::string, Seen> seen_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // The program's style and palette for both, the yardstick included.
    view::configureApplication();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
