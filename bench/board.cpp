// What a user waits for on the board: building it from a full store (headless
// and through the Qt view), a launch cycle (click, start a tiny game, wait,
// board painted again) and the status bar's clock, each next to yardsticks
// doing the same in the same run (plain_window.hpp): a plain Qt window of 63
// buttons, and a plain Qt main window with the board's bars and 63 buttons,
// each with its own icon file and font. The ratios are checked against their
// goals at the end (goals.hpp): one missed fails the program.
//
// The board is set up as the program sets it up (main.cpp). Every wait has a
// deadline: a benchmark that would wait for ever reports an error instead.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise (xcb under a real X
// server with a window manager gives the numbers a desktop user sees:
// tests/desktop/x_session.sh starts one). With BM_IDLE_SECONDS set, the CPU
// the board uses while idle is measured over that many seconds too.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/brindlemoor.hpp"
#include "app/game_save.hpp"
#include "app/startup.hpp"
#include "forms/forms.hpp"
#include "goals.hpp"
#include "plain_window.hpp"
#include "platform/command_line.hpp"
#include "platform/pictures.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "support/picture_files.hpp"
#include "support/scripted_runtime.hpp"
#include "support/temp_home.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "ui/the_forms.hpp"
#include "view/application_style.hpp"
#include "view/bar_views.hpp"
#include "view/form_window.hpp"
#include "view/host_look.hpp"
#include "view/qt_runtime.hpp"
#include "view/renderer.hpp"

namespace {

using namespace brindlemoor;

// Every game is a copy of true(1) on drive c:, named as a user's games are,
// so that the board and the yardsticks start the same file the same way: by
// its whole path, with no search of PATH.
const char* const kGame = "c:\\games\\true";
std::string gameFile(const testsupport::TempHome& home) { return (home.driveC() / "games" / "true").string(); }

std::string picturePath() { return std::string(BM_SOURCE_DIR) + "/resources/joystick.png"; }

// Game n's own font and icon file (16, 32 and 48 pixels, colours of its own).
forms::Font gameFont(int n) {
    const char* names[] = {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"};
    return forms::Font{names[n % 4], 8.0 + (n % 5), n % 2 == 1, n % 3 == 0};
}
std::filesystem::path iconFile(const testsupport::TempHome& home, int n) {
    return home.driveC() / "pics" / ("game" + std::to_string(n) + ".ico");
}

// 63 games, each with an icon, a font and a colour of its own.
void fillStore(const testsupport::TempHome& home) {
    WriteFirstRunDefaults();
    std::filesystem::create_directories(home.driveC() / "pics");
    std::filesystem::create_directories(home.driveC() / "games");
    std::filesystem::copy_file(platform::searchPath("true").value(), gameFile(home),
                               std::filesystem::copy_options::overwrite_existing);
    WriteBatch batch;
    for (int n = 1; n <= kSlotCount; ++n) {
        testsupport::writeIconFile(iconFile(home, n), {{16, QColor::fromHsv(n * 5, 255, 200)},
                                                       {32, QColor::fromHsv(n * 5, 200, 255)},
                                                       {48, QColor::fromHsv(n * 5, 120, 255)}});
        const std::string s = SlotSection(n);
        const forms::Font font = gameFont(n);
        batch.add(s, "Caption", "Game " + std::to_string(n));
        batch.add(s, "Path", kGame);
        batch.add(s, "Picture", "c:\\pics\\game" + std::to_string(n) + ".ico");
        batch.add(s, "FontBold", font.bold ? "True" : "False");
        batch.add(s, "FontItalic", font.italic ? "True" : "False");
        batch.add(s, "FontName", font.name);
        batch.add(s, "FontSize", std::to_string(static_cast<int>(font.size)));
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

// The Qt runtime, noting when the game was started and when it ended.
class TimedRuntime : public view::QtRuntime {
public:
    using QtRuntime::QtRuntime;
    forms::ProcessHandle startProcess(const std::string& commandLine) override {
        forms::ProcessHandle h = QtRuntime::startProcess(commandLine);
        gameStarted = bench::Clock::now();
        return h;
    }
    forms::StartResult waitForProcess(forms::ProcessHandle& process) override {
        forms::StartResult r = QtRuntime::waitForProcess(process);
        gameEnded = bench::Clock::now();
        return r;
    }
    bench::Clock::time_point gameStarted, gameEnded;
};

// Runs a benchmark's body; a wait that passed its deadline ends the
// benchmark with an error, loudly, rather than hanging the run.
template <class Body>
void guarded(benchmark::State& state, Body body) {
    try {
        body();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_board: %s\n", e.what());
        state.SkipWithError(e.what());
    }
}

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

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
        bench::waitPainted(board(), "the board");
        qt->doEvents();  // what the event loop does next: windows of unloaded forms go
    }

    testsupport::TempHome home;
    testsupport::ScriptedRuntime scripted;
    std::unique_ptr<view::Renderer> renderer;
    std::unique_ptr<TimedRuntime> qt;
};

// The main-window yardstick with the board's games.
std::unique_ptr<bench::PlainMainWindow> plainMainWindow(const testsupport::TempHome& home) {
    std::vector<bench::PlainGame> games;
    for (int n = 1; n <= kSlotCount; ++n) {
        games.push_back({QString("Game %1").arg(n), QString::fromStdString(iconFile(home, n).string()),
                         view::toQFont(gameFont(n)), QColor::fromRgb(qRgb(n * 4, n * 2, 255 - n))});
    }
    std::vector<QPixmap> icons;
    for (int i = 0; i < 10; ++i) icons.emplace_back(QPixmap(QString::fromStdString(picturePath())));
    return std::make_unique<bench::PlainMainWindow>(icons, games, gameFile(home));
}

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
    guarded(state, [&] {
        for (auto _ : state) {
            window = std::make_unique<bench::PlainWindow>(look);
            window->showPainted();
        }
    });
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
    guarded(state, [&] {
        for (auto _ : state) buildOnce(launcher);
    });
}
BENCHMARK(BM_BoardBuildWithView)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same with a game name of 10 MB written into the store by hand: each
// control is given no more of it than it can show.
void BM_BoardBuildWithAHugeName(benchmark::State& state) {
    Launcher launcher(true);
    std::string name;
    while (name.size() < 10'000'000) name += "Space Quest ";
    WriteSetting(SlotSection(1), "Caption", name);
    guarded(state, [&] {
        for (auto _ : state) buildOnce(launcher);
    });
}
BENCHMARK(BM_BoardBuildWithAHugeName)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// again.
[[gnu::noinline]] bench::CycleTimes launchOnce(Launcher& launcher) {
    auto* button = dynamic_cast<QAbstractButton*>(launcher.renderer->widget(form<Brindlemoor>(), "Command", 1));
    const bench::Clock::time_point click = bench::Clock::now();
    button->click();
    launcher.painted();
    bench::CycleTimes t;
    t.clickToStart = std::chrono::duration<double>(launcher.qt->gameStarted - click).count();
    t.afterGame = bench::secondsSince(launcher.qt->gameEnded);
    return t;
}

double processCpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// One launch cycle's figures, kept for each of the three windows.
struct CycleFigures {
    std::vector<double> clickToStart, afterGame, cpu;
    void add(const bench::CycleTimes& t, double cpuSeconds) {
        clickToStart.push_back(t.clickToStart);
        afterGame.push_back(t.afterGame);
        cpu.push_back(cpuSeconds);
    }
};

// The board's launch cycle and the two yardsticks' taken in turn, the order
// turning each iteration: a start costs 0.25-0.55 ms from one second to the
// next on the same machine, so cycles measured one benchmark after another
// compare moments, not programs. Each figure is the median of its window's
// cycles (milliseconds).
void BM_LaunchCycles(benchmark::State& state) {
    Launcher launcher(true);
    bench::PlainWindow plain(plainLook());
    const auto plainMain = plainMainWindow(launcher.home);
    const std::string game = gameFile(launcher.home);
    const char* const names[] = {"board", "plain", "plain_main"};
    CycleFigures figures[3];
    const std::function<bench::CycleTimes()> cycles[] = {
        [&] { return launchOnce(launcher); },
        [&] { return plain.launchCycle(game.c_str()); },
        [&] { return plainMain->launchCycle(); },
    };
    guarded(state, [&] {
        forms::dispatch([] { ShowBoard(); });
        launcher.painted();
        plain.showPainted();
        plainMain->showPainted();
        std::size_t turn = 0;
        for (auto _ : state) {
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t which = (turn + k) % 3;
                const double before = processCpuNow();
                const bench::CycleTimes t = cycles[which]();
                figures[which].add(t, processCpuNow() - before);
            }
            ++turn;
        }
    });
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string name = names[i];
        state.counters[name + "_click_to_start_ms"] = median(figures[i].clickToStart) * 1000;
        state.counters[name + "_after_game_ms"] = median(figures[i].afterGame) * 1000;
        state.counters[name + "_cpu_ms"] = median(figures[i].cpu) * 1000;
    }
}
BENCHMARK(BM_LaunchCycles)->Unit(benchmark::kMillisecond)->Iterations(300);

// The status bar's clock at the turn of a minute, against the change of one
// panel's text (a hover hint), each up to the board painted again.
void BM_BoardClockRefresh(benchmark::State& state) {
    Launcher launcher(true);
    guarded(state, [&] {
        forms::dispatch([] { ShowBoard(); });
        launcher.painted();
        auto* bar =
            dynamic_cast<view::StatusBarView*>(launcher.renderer->window(form<Brindlemoor>())->view("StatusBar1"));
        for (auto _ : state) {
            // As at a new minute: the time panel shows another text.
            bar->panel(3)->setText(QString());
            launcher.renderer->refreshClocks();
            bench::waitPainted(launcher.board(), "the board's clock");
        }
    });
}
BENCHMARK(BM_BoardClockRefresh)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_BoardPanelText(benchmark::State& state) {
    Launcher launcher(true);
    guarded(state, [&] {
        forms::dispatch([] { ShowBoard(); });
        launcher.painted();
        int n = 0;
        for (auto _ : state) {
            forms::dispatch(
                [&] { form<Brindlemoor>().StatusBar1->setPanelText(1, "Play Game " + std::to_string(++n % 63)); });
            bench::waitPainted(launcher.board(), "the board's hint");
        }
    });
}
BENCHMARK(BM_BoardPanelText)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The board left alone: the CPU it takes, scaled to ten minutes.
void BM_BoardIdle(benchmark::State& state) {
    const char* seconds = std::getenv("BM_IDLE_SECONDS");
    const double span = seconds ? std::atof(seconds) : 0;
    Launcher launcher(true);
    double cpu = 0;
    guarded(state, [&] {
        forms::dispatch([] { ShowBoard(); });
        launcher.painted();
        for (auto _ : state) {
            const double before = processCpuSeconds();
            launcher.qt->waitEvents(launcher.qt->now() + span);
            cpu += processCpuSeconds() - before;
        }
    });
    state.counters["cpu_ms_per_10_min"] =
        benchmark::Counter(cpu * 1000 * 600 / span, benchmark::Counter::kAvgIterations);
}
const bool idleRegistered =
    std::getenv("BM_IDLE_SECONDS") &&
    benchmark::RegisterBenchmark("BM_BoardIdle", BM_BoardIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

// The board's goals, each against a yardstick of the same run, except the
// headless build and the idle CPU.
class BoardGoals : public bench::GoalReporter {
    void checkGoals() override {
        // After a game and in CPU the board is held to the plain main
        // window, which has its menu bar, toolbar and status bar, and to at
        // most 1.5x the CPU of the 63-button window, which has none of them
        // (those bars alone make the plain main window 1.35-1.55x of it).
        // Measured 0.77x, 0.82x and 1.11x once a show's placing ended when
        // the window was seen placed, not looked at for five seconds.
        figureRatioAtMost("board painted after a game, plain main window", "BM_LaunchCycles", "board_after_game_ms",
                          "plain_main_after_game_ms", 1.0);
        figureRatioAtMost("CPU per launch cycle, plain main window", "BM_LaunchCycles", "board_cpu_ms",
                          "plain_main_cpu_ms", 1.0);
        figureRatioAtMost("CPU per launch cycle, 63-button window", "BM_LaunchCycles", "board_cpu_ms",
                          "plain_cpu_ms", 1.5);
        for (const std::string plain : {"plain_main", "plain"}) {
            const std::string against = plain == "plain_main" ? ", plain main window" : ", 63-button window";
            // Before the start the click must read its game's command line
            // and the shell mode from the store (another program may have
            // changed either), and find the game's file on the host under
            // its DOS path, matched without regard to case. Measured in this
            // benchmark (medians): the first read 0.055 ms with the caches
            // cold after a repaint (callgrind: 11,400 instructions, two
            // fcntl locks, one kept statement; 0.007 ms warm, as the second
            // read is), the path 0.033 ms (five file system calls), the
            // event into the handler 0.01 ms: about 0.1 ms no yardstick
            // does, on a start that itself takes 0.27 ms. Measured 1.3-1.45x.
            figureRatioAtMost("click to game started" + against, "BM_LaunchCycles", "board_click_to_start_ms",
                              plain + "_click_to_start_ms", 1.6);
        }
        ratioAtMost("board build through the view, time", "BM_BoardBuildWithView", "BM_PlainWindowBuild", "real",
                    1.5);
        ratioAtMost("clock refresh against one panel's text, CPU", "BM_BoardClockRefresh", "BM_BoardPanelText",
                    "cpu", 1.5);
        // What is left is the name read from the store and copied between
        // the model's steps (measured 36 ms, against 1.8 ms for the board
        // without it); laid out whole, it held the board 21 s in the launcher.
        if (const Seen* s = seen("BM_BoardBuildWithAHugeName", "board build with a 10 MB name"))
            atMost("board build with a 10 MB name", s->real * 1000, 150, " ms");
        if (const Seen* s = seen("BM_BoardBuildHeadless", "headless board build"))
            atMost("headless board build", s->real * 1000, 1, " ms");
        if (idleRegistered)
            if (const Seen* s = seen("BM_BoardIdle", "CPU while idle"))
                figureAtMost("CPU while idle, per 10 minutes", *s, "cpu_ms_per_10_min", 20, " ms");
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // The program's style and palette for both, the yardstick included.
    view::configureApplication();
    benchmark::Initialize(&argc, argv);
    BoardGoals goals;
    return goals.run("bench_board");
}
