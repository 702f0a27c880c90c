// What a user waits for in the settings store: one write (every change a
// dialog confirms), one read, the 504 slot reads of a board build (one by
// one, and in one read scope as the build makes them), and the 516 writes of
// the first-run defaults, committed as one batch.
#include <benchmark/benchmark.h>

#include <string>

#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "support/temp_home.hpp"

namespace {

using namespace brindlemoor;

void addFirstRunDefaults(WriteBatch& batch) {
    batch.add("Brindlemoor", "Load", "FirstTime");
    batch.add("RebootSystem", "Reboot", "BacktoWindows95");
    for (const char* section : {"AddGameConfirm", "RemoveGameConfirm", "ChangePathFilenameConfirm", "ApplyConfirm",
                                "ExecutingGamesConfirm", "BrindlemoorShellConfirm", "BrindlemoorShellModeExit",
                                "BatchFileCreationUtilityConfirm"}) {
        batch.add(section, "ShowWindow", "1");
    }
    batch.add("Settings", "LoadOnStartup", "1");
    batch.add("TrayIconSettings", "Enable", "1");
    for (int slot = 1; slot <= kSlotCount; ++slot) AddSlotDefaults(batch, slot);
}

void writeFirstRunDefaults() {
    WriteBatch batch;
    addFirstRunDefaults(batch);
    batch.commit();
}

void BM_WriteSetting(benchmark::State& state) {
    testsupport::TempHome home;
    writeFirstRunDefaults();
    bool game = false;
    for (auto _ : state) {
        WriteSetting("Command7", "Caption", game ? "Maze" : "Command7");
        game = !game;
    }
}
BENCHMARK(BM_WriteSetting)->Unit(benchmark::kMicrosecond);

void BM_ReadSetting(benchmark::State& state) {
    testsupport::TempHome home;
    writeFirstRunDefaults();
    for (auto _ : state) benchmark::DoNotOptimize(ReadSetting("Command7", "Caption"));
}
BENCHMARK(BM_ReadSetting)->Unit(benchmark::kMicrosecond);

void readAllSlots() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const std::string section = SlotSection(slot);
        for (std::string_view key : kSlotKeys) benchmark::DoNotOptimize(ReadSetting(section, key));
    }
}

void BM_ReadAllSlots(benchmark::State& state) {
    testsupport::TempHome home;
    writeFirstRunDefaults();
    for (auto _ : state) readAllSlots();
}
BENCHMARK(BM_ReadAllSlots)->Unit(benchmark::kMicrosecond);

// The same reads as a board build makes them: in one read scope.
void BM_ReadAllSlotsInAScope(benchmark::State& state) {
    testsupport::TempHome home;
    writeFirstRunDefaults();
    for (auto _ : state) {
        ReadScope build;
        readAllSlots();
    }
}
BENCHMARK(BM_ReadAllSlotsInAScope)->Unit(benchmark::kMicrosecond);

void BM_FirstRunDefaults(benchmark::State& state) {
    testsupport::TempHome home;
    std::size_t writes = 0;
    for (auto _ : state) {
        WriteBatch batch;
        addFirstRunDefaults(batch);
        writes = batch.size();
        batch.commit();
    }
    state.counters["writes"] = static_cast<double>(writes);
}
BENCHMARK(BM_FirstRunDefaults)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
