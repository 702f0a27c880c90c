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
// Besides, boards of pictures whose decode costs more than their file
// says: 63 small progressive JPEGs (4000 x 3000 in about 260 KB, as the web
// gives them), costly headers (progressive photos of 6000 x 4000, a 3 KB
// progressive JPEG whose frame says 20000 x 20000, GIFs of one pixel on a
// 7000 x 7000 screen, palette PNGs of 7000 x 7000), and 16 palette PNGs of
// 4500 x 4500 that Qt decodes whole. And a board of pictures whose first
// bytes misstate what they cost, or whose files are large beside their
// decodes: icons whose one entry says 16 x 16 but holds a PNG of 5000 x
// 5000, portable bitmaps and pixmaps of 6000 x 6000 with a 70 KB comment
// before their size, interlaced PNGs of 4000 x 4000, 5-6-5 bitmaps of 6000
// x 4000, baseline noise JPEGs of 6000 x 6000 (about 80 MB each) and GIFs of
// 60 frames of 1000 x 1000 (about 68 MB each). The goals are the same
// whatever the pictures; a picture too large to decode counts as judged.
//
// The pictures are made once per run in a temporary folder and linked into
// each store under as many names as it has: each name is read and decoded on
// its own, as different files would be.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <unistd.h>

#include <array>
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
#include "support/picture_files.hpp"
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

void writeNoiseJpeg(const fs::path& file, unsigned seed, int width = 4000, int height = 3000) {
    QImage photo(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) line[x] = random();
    }
    if (!photo.save(QString::fromStdString(file.string()), "JPG", 95))
        throw std::runtime_error("cannot write " + file.string());
}

void writeImage(const fs::path& file, const QImage& image, const char* format, int quality, bool progressive) {
    QImageWriter writer(QString::fromStdString(file.string()), format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image)) throw std::runtime_error("cannot write " + file.string());
}

// A smooth 4000 x 3000 picture, progressive, in about 260 KB.
void writeSmallProgressiveJpeg(const fs::path& file, unsigned seed) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) line[x] = qRgb((x / 16 + seed * 40) & 255, (y / 12) & 255, 128);
    }
    writeImage(file, photo, "jpeg", 75, true);
}

void writeNoiseProgressiveJpeg(const fs::path& file, int width, int height) {
    QImage photo(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) line[x] = random();
    }
    writeImage(file, photo, "jpeg", 95, true);
}

// A small progressive JPEG whose frame says `side` x `side`.
void writeProgressiveHeader(const fs::path& file, int side) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image)) throw std::runtime_error("cannot encode");
    const qsizetype frame = bytes.indexOf("\xFF\xC2");
    qToBigEndian<quint16>(static_cast<quint16>(side), bytes.data() + frame + 5);
    qToBigEndian<quint16>(static_cast<quint16>(side), bytes.data() + frame + 7);
    std::ofstream(file, std::ios::binary).write(bytes.constData(), bytes.size());
}

// One pixel on a screen of `side` x `side`.
void writeGifScreen(const fs::path& file, int side) {
    std::string out = "GIF89a";
    const auto little = [&](int v) { out += {char(v & 255), char(v >> 8)}; };
    little(side);
    little(side);
    out += {'\0', '\0', '\0', ','};
    for (int v : {0, 0, 1, 1}) little(v);
    out += std::string("\x80\xFF\x00\x00\x00\x00\xFF\x02\x02\x44\x01\x00\x3B", 14);
    std::ofstream(file, std::ios::binary) << out;
}

void writePalettePng(const fs::path& file, int side) {
    QImage image(side, side, QImage::Format_Indexed8);
    image.setColorTable({qRgb(200, 40, 40), qRgb(40, 40, 200)});
    image.fill(0);
    for (int y = 0; y < side; y += 7) image.setPixel(y, y, 1);
    writeImage(file, image, "png", -1, false);
}

void writeBytes(const fs::path& file, const QByteArray& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.constData(), bytes.size());
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

enum class Kind { Photos, Pngs, SmallProgressive, CostlyHeaders, PalettePngs, Misstated };

// The pictures of one kind, made at their first use, once per run.
class Pictures {
public:
    static const std::vector<fs::path>& of(Kind kind) {
        static Pictures made;
        std::vector<fs::path>& pictures = made.made_[static_cast<std::size_t>(kind)];
        if (pictures.empty()) made.make(kind, pictures);
        return pictures;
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
    }
    fs::path named(const std::string& name) const { return folder_ / name; }
    void make(Kind kind, std::vector<fs::path>& out) {
        switch (kind) {
        case Kind::Photos:
            for (unsigned n = 0; n < 8; ++n) {
                out.push_back(named("photo" + std::to_string(n) + ".jpg"));
                writeNoiseJpeg(out.back(), n);
            }
            return;
        case Kind::Pngs:
            for (unsigned n = 0; n < 2; ++n) {
                out.push_back(named("picture" + std::to_string(n) + ".png"));
                writeUncompressedPng(out.back(), 5000, n);
            }
            return;
        case Kind::SmallProgressive:
            for (unsigned n = 0; n < 4; ++n) {
                out.push_back(named("web" + std::to_string(n) + ".jpg"));
                writeSmallProgressiveJpeg(out.back(), n);
            }
            return;
        case Kind::CostlyHeaders: {
            // 4 photos, 3 JPEG headers, 3 GIFs and 4 PNGs, one slot each.
            const fs::path photo = named("costly-photo.jpg"), header = named("costly-header.jpg");
            const fs::path gif = named("costly-screen.gif"), png = named("costly-palette.png");
            writeNoiseProgressiveJpeg(photo, 6000, 4000);
            writeProgressiveHeader(header, 20000);
            writeGifScreen(gif, 7000);
            writePalettePng(png, 7000);
            for (const auto& [file, count] : {std::pair{photo, 4}, {header, 3}, {gif, 3}, {png, 4}})
                out.insert(out.end(), static_cast<std::size_t>(count), file);
            return;
        }
        case Kind::PalettePngs:
            out.push_back(named("palette.png"));
            writePalettePng(out.back(), 4500);
            return;
        case Kind::Misstated: {
            const fs::path icon = named("lying.ico"), bitmap = named("commented.pbm"),
                           pixmap = named("commented.ppm");
            const fs::path interlaced = named("interlaced.png"), narrow = named("565.bmp");
            const fs::path noise = named("noise.jpg"), frames = named("frames.gif");
            writeBytes(icon, testsupport::lyingIconBytes(5000, Qt::blue));
            writeBytes(bitmap, testsupport::portableBitmapBytes('4', 6000, 6000, 70 << 10, {}));
            writeBytes(pixmap, testsupport::portableBitmapBytes('6', 6000, 6000, 70 << 10, Qt::red));
            writeBytes(interlaced, testsupport::interlacedPngBytes(4000, 4000, Qt::green));
            writeBytes(narrow, testsupport::sixteenBitBitmapBytes(6000, 4000, Qt::white, true));
            writeNoiseJpeg(noise, 11, 6000, 6000);
            writeBytes(frames, testsupport::animatedGifBytes(1000, 60));
            for (const auto& [file, count] : {std::pair{icon, 4},
                                              {bitmap, 2},
                                              {pixmap, 1},
                                              {interlaced, 2},
                                              {narrow, 2},
                                              {noise, 4},
                                              {frames, 4}})
                out.insert(out.end(), static_cast<std::size_t>(count), file);
            return;
        }
        }
    }
    fs::path folder_;
    std::array<std::vector<fs::path>, 6> made_;
};

// How many slots of a store of the kind show a picture.
int slotsOf(Kind kind) {
    switch (kind) {
    case Kind::Pngs: return 12;
    case Kind::CostlyHeaders:
    case Kind::Misstated: return static_cast<int>(Pictures::of(kind).size());
    case Kind::PalettePngs: return 16;
    default: return kSlotCount;
    }
}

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
        const int count = slotsOf(kind);
        fs::create_directories(home.driveC() / "pics");
        WriteBatch batch;
        for (int n = 1; n <= kSlotCount; ++n) {
            const std::string s = SlotSection(n);
            batch.add(s, "Caption", "Game " + std::to_string(n));
            batch.add(s, "Path", "true");
            if (n > count) continue;
            // The costly boards have one slot for each of their files.
            const fs::path& from = kind == Kind::CostlyHeaders || kind == Kind::Misstated
                                       ? made[static_cast<std::size_t>(n - 1)]
                                       : made[static_cast<std::size_t>(n) % made.size()];
            const std::string name = "game" + std::to_string(n) + from.extension().string();
            fs::create_hard_link(from, home.driveC() / "pics" / name);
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
    // Every picture judged: shown, or refused as too large to decode.
    bool waitDecoded() {
        bool all = true;
        for (const std::string& p : dosPaths) {
            const platform::PictureProblem problem = platform::probePicture(p).problem;
            all =
                (problem == platform::PictureProblem::None || problem == platform::PictureProblem::TooLarge) && all;
        }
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
BENCHMARK_CAPTURE(timeStarts, CostlyHeaders14FirstStart, Kind::CostlyHeaders, Start::First)->Apply(twice);
BENCHMARK_CAPTURE(timeStarts, PalettePngs16FirstStart, Kind::PalettePngs, Start::First)->Apply(twice);
BENCHMARK_CAPTURE(timeStarts, Misstated19FirstStart, Kind::Misstated, Start::First)->Apply(twice);

// The launcher's own goals, each the worst of its iterations: its first
// window within 1.5 s, the board with every picture within 8.5 s (the
// splash's six seconds are spent while the pictures decode), and no more
// than 250 MB resident, whatever the pictures and their files' sizes (a
// small file is waited for no more than a large one).
class PictureGoals : public bench::GoalReporter {
    void checkGoals() override {
        for (const char* start :
             {"timeStarts/Photos63FirstStart", "timeStarts/Photos63SecondStart", "timeStarts/Pngs12FirstStart",
              "timeStarts/Pngs12SecondStart", "timeStarts/SmallProgressive63FirstStart",
              "timeStarts/SmallProgressive63SecondStart", "timeStarts/CostlyHeaders14FirstStart",
              "timeStarts/PalettePngs16FirstStart", "timeStarts/Misstated19FirstStart"}) {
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
