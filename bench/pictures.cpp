// Starts on stores whose games show pictures as cameras and editors write
// them: 63 photographs of 4000 x 3000 (noise, so that each JPEG is as large
// and as slow to decode as a real one, about 14 MB), 63 smooth progressive
// JPEGs of 4000 x 3000 as the web gives them (about 264 KB each: small
// files, large pictures), and 12 uncompressed PNGs of 5000 x 5000 (75 MB
// each). Each start is timed to its first window
// (the board built and the splash shown, on the scripted clock, so the
// splash's six seconds cost nothing) and to the board with every picture
// decoded, and the resident memory is sampled throughout. A first start
// finds no kept copies and files changed since; a second start finds the
// copies the first one kept.
//
// The pictures are made once per run in a temporary folder and linked into
// each store under 63 (or 12) names: each name is read and decoded on its
// own, as different files would be.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QImageWriter>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <zlib.h>

#include "app/brindlemoor.hpp"
#include "app/game_save.hpp"
#include "app/startup.hpp"
#include "goals.hpp"
#include "forms/forms.hpp"
#include "platform/picture_decoder.hpp"
#include "platform/pictures.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "support/scripted_runtime.hpp"
#include "support/temp_home.hpp"
#include "tray/brindlemoor_monitor.hpp"
#include "ui/the_forms.hpp"

namespace {

using namespace brindlemoor;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// An RGB PNG of noise, stored without compression, as an editor that saves
// quickly writes it.
void writeUncompressedPng(const fs::path& file, int side, unsigned seed) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + file.string());
    const auto be = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    const auto chunk = [&](const char* type, const std::string& data) {
        const std::string body = std::string(type, 4) + data;
        const std::string length = be(static_cast<std::uint32_t>(data.size()));
        const std::string crc = be(static_cast<std::uint32_t>(
            ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
        std::fwrite(length.data(), 1, 4, out);
        std::fwrite(body.data(), 1, body.size(), out);
        std::fwrite(crc.data(), 1, 4, out);
    };
    std::fwrite("\x89PNG\r\n\x1a\n", 1, 8, out);
    chunk("IHDR",
          be(static_cast<std::uint32_t>(side)) + be(static_cast<std::uint32_t>(side)) + std::string{8, 2, 0, 0, 0});
    std::mt19937 random(seed);
    std::string rows;
    for (int y = 0; y < side; ++y) {
        rows += '\0';
        for (int x = 0; x < 3 * side; ++x) rows += static_cast<char>(random());
    }
    z_stream z{};
    deflateInit(&z, Z_NO_COMPRESSION);
    std::string data(deflateBound(&z, static_cast<uLong>(rows.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(rows.data());
    z.avail_in = static_cast<uInt>(rows.size());
    z.next_out = reinterpret_cast<Bytef*>(data.data());
    z.avail_out = static_cast<uInt>(data.size());
    deflate(&z, Z_FINISH);
    data.resize(z.total_out);
    deflateEnd(&z);
    chunk("IDAT", data);
    chunk("IEND", "");
    std::fclose(out);
}

void writeNoiseJpeg(const fs::path& file, unsigned seed) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) line[x] = random();
    }
    if (!photo.save(QString::fromStdString(file.string()), "JPG", 95))
        throw std::runtime_error("cannot write " + file.string());
}

// Smooth shades, progressive: small as a file, as large as a photograph
// to decode.
void writeSmallProgressiveJpeg(const fs::path& file, unsigned seed) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    const double phase = seed;
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int blue = static_cast<int>(128 + 100 * std::sin(x / 97.0 + phase) * std::cos(y / 131.0));
            line[x] = qRgb(x * 255 / photo.width(), y * 255 / photo.height(), blue);
        }
    }
    QImageWriter writer(QString::fromStdString(file.string()), "jpeg");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(true);
    if (!writer.write(photo)) throw std::runtime_error("cannot write " + file.string());
}

enum class Kind { Photos, SmallProgressive, Pngs };

// The pictures of the whole run, made at the first use.
class Pictures {
public:
    static const std::vector<fs::path>& of(Kind kind) {
        static Pictures made;
        switch (kind) {
        case Kind::Photos: return made.photos_;
        case Kind::SmallProgressive: return made.progressive_;
        case Kind::Pngs: break;
        }
        return made.pngs_;
    }
    ~Pictures() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

private:
    Pictures() {
        std::string name = (fs::temp_directory_path() / "brindlemoor-bench-pictures-XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = name;
        for (unsigned n = 0; n < 8; ++n) {
            photos_.push_back(folder_ / ("photo" + std::to_string(n) + ".jpg"));
            writeNoiseJpeg(photos_.back(), n);
        }
        for (unsigned n = 0; n < 8; ++n) {
            progressive_.push_back(folder_ / ("web" + std::to_string(n) + ".jpg"));
            writeSmallProgressiveJpeg(progressive_.back(), n);
        }
        for (unsigned n = 0; n < 2; ++n) {
            pngs_.push_back(folder_ / ("picture" + std::to_string(n) + ".png"));
            writeUncompressedPng(pngs_.back(), 5000, n);
        }
    }
    fs::path folder_;
    std::vector<fs::path> photos_;
    std::vector<fs::path> progressive_;
    std::vector<fs::path> pngs_;
};

long residentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}

// The largest resident size seen while it lives, every few milliseconds.
class PeakMemory {
public:
    PeakMemory()
        : thread_([this] {
              while (!stop_) {
                  peak_ = std::max(peak_.load(), residentMiB());
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~PeakMemory() { stopNow(); }
    long stopNow() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return peak_ = std::max(peak_.load(), residentMiB());
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long> peak_{0};
    std::thread thread_;
};

struct Store {
    explicit Store(Kind kind) {
        WriteFirstRunDefaults();
        const std::vector<fs::path>& made = Pictures::of(kind);
        const int count = kind == Kind::Pngs ? 12 : kSlotCount;
        fs::create_directories(home.driveC() / "pics");
        WriteBatch batch;
        for (int n = 1; n <= kSlotCount; ++n) {
            const std::string s = SlotSection(n);
            batch.add(s, "Caption", "Game " + std::to_string(n));
            batch.add(s, "Path", "true");
            if (n > count) continue;
            const std::string name = "game" + std::to_string(n) + made.front().extension().string();
            fs::create_hard_link(made[static_cast<std::size_t>(n) % made.size()], home.driveC() / "pics" / name);
            dosPaths.push_back("c:\\pics\\" + name);
            batch.add(s, "Picture", dosPaths.back());
        }
        batch.add("Settings", "LoadOnStartup", "0");
        batch.commit();
        InstallBrindlemoor();
    }
    ~Store() { stop(); }

    void start() {
        forms::dispatch([] { form<BrindlemoorMonitor>().load(); });
    }
    // The forms gone and every picture forgotten, as at the end of a run.
    void stop() {
        resetForms();
        platform::forgetDecodedPictures();
    }
    // A first start: no copy kept, as after the files changed.
    void forgetKeptCopies() {
        std::error_code ignored;
        fs::remove_all(home.root() / "cache" / "thumbnails", ignored);
    }
    bool waitDecoded() {
        bool all = true;
        for (const std::string& p : dosPaths)
            all = platform::probePicture(p).problem == platform::PictureProblem::None && all;
        return all;
    }

    testsupport::TempHome home;
    testsupport::ScriptedRuntime scripted;
    std::vector<std::string> dosPaths;
};

enum class Start { First, Second };

// Each iteration is one start, timed by hand: to its first window and to
// every picture decoded, with the resident memory's peak.
void timeStarts(benchmark::State& state, Kind kind, Start which) {
    Store store(kind);
    if (which == Start::Second) {
        store.start();
        store.waitDecoded();  // the start before, which kept the copies
    }
    double window = 0, board = 0;
    long peak = 0;
    for (auto _ : state) {
        store.waitDecoded();
        store.stop();
        if (which == Start::First) store.forgetKeptCopies();
        PeakMemory memory;
        const auto began = Clock::now();
        store.start();
        const auto shown = Clock::now();
        if (!store.waitDecoded()) state.SkipWithError("a picture did not decode");
        const auto decoded = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(decoded - began).count());
        window = std::max(window, std::chrono::duration<double, std::milli>(shown - began).count());
        board = std::max(board, std::chrono::duration<double, std::milli>(decoded - began).count());
        peak = std::max(peak, memory.stopNow());
    }
    state.counters["first_window_ms"] = window;
    state.counters["board_ms"] = board;
    state.counters["peak_rss_mib"] = static_cast<double>(peak);
}

void twice(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2); }

BENCHMARK_CAPTURE(timeStarts, Photos63FirstStart, Kind::Photos, Start::First)->Apply(twice);
BENCHMARK_CAPTURE(timeStarts, Photos63SecondStart, Kind::Photos, Start::Second)->Apply(twice);
BENCHMARK_CAPTURE(timeStarts, SmallProgressive63FirstStart, Kind::SmallProgressive, Start::First)->Apply(twice);
BENCHMARK_CAPTURE(timeStarts, SmallProgressive63SecondStart, Kind::SmallProgressive, Start::Second)->Apply(twice);
BENCHMARK_CAPTURE(timeStarts, Pngs12FirstStart, Kind::Pngs, Start::First)->Apply(twice);
BENCHMARK_CAPTURE(timeStarts, Pngs12SecondStart, Kind::Pngs, Start::Second)->Apply(twice);

// The launcher's own goals, each the worst of its iterations: its first
// window within 1.5 s, the board with every picture within 8.5 s (the
// splash's six seconds are spent while the pictures decode), and no more
// than 250 MB resident, whatever the pictures and their files' sizes (a
// small file is waited for no more than a large one).
class PictureGoals : public bench::GoalReporter {
    void checkGoals() override {
        for (const char* start :
             {"timeStarts/Photos63FirstStart", "timeStarts/Photos63SecondStart",
              "timeStarts/SmallProgressive63FirstStart", "timeStarts/SmallProgressive63SecondStart",
              "timeStarts/Pngs12FirstStart", "timeStarts/Pngs12SecondStart"}) {
            const Seen* s = seen(start, "the picture goals");
            if (!s) continue;
            figureAtMost(std::string(start) + ", first window", *s, "first_window_ms", 1500, " ms");
            figureAtMost(std::string(start) + ", board with its pictures", *s, "board_ms", 8500, " ms");
            figureAtMost(std::string(start) + ", resident memory", *s, "peak_rss_mib", 250, " MiB");
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const platform::PictureWorkers workers;
    benchmark::Initialize(&argc, argv);
    PictureGoals goals;
    return goals.run(argv[0]);
}
