// What a user waits for on the board: building it from a full store (headless
// and through the Qt view), and a launch round trip (click, start a trivial
// program, wait, board shown again).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <fstream>

#include "app/brindlemoor.hpp"
#include "app/game_save.hpp"
#include "forms/forms.hpp"
#include "platform/pictures.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "support/scripted_runtime.hpp"
#include "support/temp_home.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "ui/the_forms.hpp"
#include "view/renderer.hpp"

namespace {

using namespace brindlemoor;

// 63 games, each with a picture, a font and a colour of its own.
void fillStore(const testsupport::TempHome& home) {
    WriteFirstRunDefaults();
    std::filesystem::create_directories(home.driveC() / "pics");
    std::filesystem::copy_file(std::string(BM_SOURCE_DIR) + "/resources/joystick.png",
                               home.driveC() / "pics" / "game.png");
    WriteBatch batch;
    for (int n = 1; n <= kSlotCount; ++n) {
        const std::string s = SlotSection(n);
        batch.add(s, "Caption", "Game " + std::to_string(n));
        batch.add(s, "Path", "true");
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

void startOnce(testsupport::ScriptedRuntime& rt) {
    forms::dispatch([] { form<BrindlemoorMonitor>().load(); });
    (void)rt;
}

void BM_BoardBuildHeadless(benchmark::State& state) {
    testsupport::TempHome home;
    testsupport::ScriptedRuntime rt;
    fillStore(home);
    startOnce(rt);
    for (auto _ : state) rebuild();
    resetForms();
}
BENCHMARK(BM_BoardBuildHeadless)->Unit(benchmark::kMillisecond);

void BM_BoardBuildWithView(benchmark::State& state) {
    testsupport::TempHome home;
    testsupport::ScriptedRuntime rt;
    view::Renderer renderer;
    fillStore(home);
    startOnce(rt);
    for (auto _ : state) {
        rebuild();
        QApplication::processEvents();  // the widgets are laid out and painted
    }
    resetForms();
}
BENCHMARK(BM_BoardBuildWithView)->Unit(benchmark::kMillisecond);

void BM_LaunchRoundTrip(benchmark::State& state) {
    testsupport::TempHome home;
    testsupport::ScriptedRuntime rt;
    rt.realStarts(true);
    fillStore(home);
    startOnce(rt);
    for (auto _ : state) forms::gesture::click(form<Brindlemoor>(), "Command", 1);
    resetForms();
}
BENCHMARK(BM_LaunchRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::initResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
