// A start on a store whose games show large pictures: one 46000 x 46000 PNG
// in a slot, or 63 different 5600 x 5600 PNGs. Measured: the start up to the
// board (on the scripted clock, so the splash's wait costs nothing), which
// must not wait for the decodes, and the time until every picture has been
// decoded apart. Each iteration touches the files first, so every picture is
// read and decoded afresh, as at a start after the files changed; the last
// one starts again on unchanged files, whose small copies were kept.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <zlib.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/brindlemoor.hpp"
#include "app/game_save.hpp"
#include "app/startup.hpp"
#include "forms/forms.hpp"
#include "platform/picture_decoder.hpp"
#include "platform/pictures.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "support/picture_files.hpp"
#include "support/scripted_runtime.hpp"
#include "support/temp_home.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "ui/the_forms.hpp"

namespace {

using namespace brindlemoor;
namespace fs = std::filesystem;

// An RGB PNG of one colour, compressed row by row: a 46000 x 46000 one is
// about 6 MB on disk and 6 GB of pixels to decode, as a photograph's would be.
void writeRgbPng(const fs::path& file, int side, QColor color) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + file.string());
    const auto chunk = [&](const char* type, const std::string& data) {
        const auto be = [](std::uint32_t v) {
            return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        };
        std::string body = std::string(type, 4) + data;
        const std::string length = be(static_cast<std::uint32_t>(data.size()));
        const std::string crc = be(static_cast<std::uint32_t>(
            ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
        std::fwrite(length.data(), 1, 4, out);
        std::fwrite(body.data(), 1, body.size(), out);
        std::fwrite(crc.data(), 1, 4, out);
    };
    std::fwrite("\x89PNG\r\n\x1a\n", 1, 8, out);
    std::string header;
    for (int shift : {24, 16, 8, 0}) header += char(side >> shift);
    header += header;
    header += std::string{8, 2, 0, 0, 0};
    chunk("IHDR", header);
    std::string row(1 + 3 * static_cast<std::size_t>(side), '\0');
    for (std::size_t i = 1; i < row.size(); i += 3) {
        row[i] = char(color.red());
        row[i + 1] = char(color.green());
        row[i + 2] = char(color.blue());
    }
    z_stream z{};
    deflateInit(&z, 9);
    std::string data;
    std::string buffer(1 << 20, '\0');
    for (int y = 0; y <= side; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = y < side ? static_cast<uInt>(row.size()) : 0;
        int rc = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = static_cast<uInt>(buffer.size());
            rc = deflate(&z, y < side ? Z_NO_FLUSH : Z_FINISH);
            data.append(buffer.data(), buffer.size() - z.avail_out);
        } while (z.avail_out == 0 || (y == side && rc != Z_STREAM_END));
    }
    deflateEnd(&z);
    chunk("IDAT", data);
    chunk("IEND", "");
    std::fclose(out);
}

struct Store {
    // 1: one huge picture in slot 1; 63: a large picture of its own per slot.
    explicit Store(int pictures) {
        WriteFirstRunDefaults();
        fs::create_directories(home.driveC() / "pics");
        WriteBatch batch;
        for (int n = 1; n <= kSlotCount; ++n) {
            const std::string s = SlotSection(n);
            batch.add(s, "Caption", "Game " + std::to_string(n));
            batch.add(s, "Path", "true");
            if (n > pictures) continue;
            const std::string name = "game" + std::to_string(n) + ".png";
            const int side = pictures == 1 ? 46000 : 5600;
            writeRgbPng(home.driveC() / "pics" / name, side, QColor::fromHsv(n * 5, 200, 255));
            files.push_back(home.driveC() / "pics" / name);
            dosPaths.push_back("c:\\pics\\" + name);
            batch.add(s, "Picture", dosPaths.back());
        }
        batch.add("Settings", "LoadOnStartup", "0");
        batch.commit();
        InstallBrindlemoor();
    }
    ~Store() { resetForms(); }

    // A new version of every file: read and decoded anew.
    void touch() {
        stamp += std::chrono::seconds(1);
        for (const fs::path& f : files) fs::last_write_time(f, stamp);
    }
    void start() {
        forms::dispatch([] { form<BrindlemoorMonitor>().load(); });
    }
    // The forms gone and every picture forgotten, as at the end of a run.
    void stop() {
        resetForms();
        platform::forgetDecodedPictures();
    }
    void waitDecoded() {
        for (const std::string& p : dosPaths) benchmark::DoNotOptimize(platform::probePicture(p));
    }

    testsupport::TempHome home;
    testsupport::ScriptedRuntime scripted;
    std::vector<fs::path> files;
    std::vector<std::string> dosPaths;
    fs::file_time_type stamp = fs::file_time_type::clock::now();
};

enum class Files { Changed, Unchanged };

// Starts again and again, each timed up to the board shown (its pictures
// left decoding) or up to every picture decoded. Changed files are read and
// decoded afresh; unchanged ones show the small copies kept at the start
// before.
void timeStarts(benchmark::State& state, Files files, bool everyPicture) {
    Store store(static_cast<int>(state.range(0)));
    store.start();
    for (auto _ : state) {
        state.PauseTiming();
        store.waitDecoded();  // the last start's decodes out of the way
        store.stop();
        if (files == Files::Changed) store.touch();
        state.ResumeTiming();
        store.start();
        if (everyPicture) store.waitDecoded();
    }
    store.waitDecoded();
}

void withStores(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(63)->ArgNames({"pictures"})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK_CAPTURE(timeStarts, ToBoard, Files::Changed, false)->Apply(withStores);
BENCHMARK_CAPTURE(timeStarts, ToEveryPicture, Files::Changed, true)->Apply(withStores);
BENCHMARK_CAPTURE(timeStarts, ToEveryPictureKept, Files::Unchanged, true)->Apply(withStores);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
