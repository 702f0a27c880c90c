// The decoding service behind pictures.hpp and picture_decoder.hpp: every
// picture file is opened, read and decoded on worker threads, never on the
// thread that asks, and each version of a file once.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <malloc.h>
#include <sys/stat.h>

#include <array>
#include <bit>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/drives.hpp"
#include "platform/file_read.hpp"
#include "platform/kept_pictures.hpp"
#include "platform/picture_cost.hpp"
#include "platform/picture_decoder.hpp"
#include "platform/picture_structure.hpp"
#include "platform/pictures.hpp"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// No picture file worth showing on a button is larger.
constexpr std::size_t kPictureFileLimit = std::size_t{128} << 20;
// A picture of up to this many pixels is decoded whole; a larger one is
// shrunk to the room it is drawn in, and its small copy kept. Decoded
// pictures stay for the run: 63 of them whole stay within a megabyte each.
constexpr qint64 kWholePixels = 512 * 512;
// The room a large picture is shrunk to before anyone has said where it is
// drawn: a kept copy's, more than any button's.
constexpr int kFirstRoomSide = kept::kSide;
// Enough of a file's start for its header: the size and the layout.
constexpr std::size_t kStartBytes = std::size_t{64} << 10;
// What the decodes under way may hold at once (file bytes while they are
// walked, then what each decode takes by its header). A picture whose decode
// alone would take more is refused: with the program's own memory, the
// launcher stays within 250 MB whatever its pictures. Qt's own limit on one
// image is the same.
constexpr qint64 kMemoryBudget = qint64{160} << 20;
constexpr int kAllocationLimitMiB = 160;
constexpr std::size_t kMostWorkers = 4;
constexpr std::uint32_t kLargestSide = std::numeric_limits<int>::max();

std::atomic<double> waitLimit{30.0};

std::int64_t nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

FileStamp stampOf(const struct stat& st) {
    return FileStamp{st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

// The host folder of the path's drive, so that a path is known again only
// under the same mapping; empty for an embedded drawing or an unmapped drive.
std::string driveRoot(std::string_view path) {
    if (path.size() < 2 || path[1] != ':') return {};
    try {
        return Drives::current().root(path[0]).string();
    } catch (const std::exception&) {
        return {};
    }
}

QSize fitted(QSize size, QSize room) { return size.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)); }

// More than 8 bits a channel (16-bit PNGs, float pixels).
bool deepPixels(QImage::Format format) {
    return format == QImage::Format_Grayscale16 ||
           (format != QImage::Format_Invalid && QImage::toPixelFormat(format).bitsPerPixel() > 32);
}

// A picture's pixels as its 8-bit twin's, before anything scales them (Qt's
// smooth scaling of 64-bit pixels loses most of their alpha: half becomes a
// quarter), shrunk to `drawn` when it is valid. Deep pixels are converted a
// row at a time into the rows they came from, so that no second whole image
// is held and no thread pool is woken for a conversion of millions of pixels.
QImage eightBit(QImage image, QSize drawn) {
    const bool shrink = !image.isNull() && drawn.isValid() && image.size() != drawn;
    if (deepPixels(image.format())) {
        QImage::Format to = QImage::Format_RGB32;
        if (image.format() == QImage::Format_Grayscale16) to = QImage::Format_Grayscale8;
        else if (image.hasAlphaChannel()) to = QImage::Format_ARGB32_Premultiplied;
        const int width = image.width();
        const qsizetype fromLine = image.bytesPerLine();
        const qsizetype toLine = ((qsizetype(width) * QImage::toPixelFormat(to).bitsPerPixel() + 31) >> 5) << 2;
        uchar* bits = image.bits();
        // Row y is written where rows up to y lay: no row still to be read is touched.
        for (int y = 0; y < image.height(); ++y) {
            const QImage source(static_cast<const uchar*>(bits + y * fromLine), width, 1, fromLine, image.format());
            const QImage row = source.convertToFormat(to);
            std::memcpy(bits + y * toLine, row.constBits(), static_cast<std::size_t>(toLine));
        }
        const int height = image.height();
        auto* held = new QImage(std::move(image));
        const QImage converted(bits, width, height, toLine, to, [](void* i) { delete static_cast<QImage*>(i); },
                               held);
        // Compact either way: the rows' first buffer is let go.
        return shrink ? converted.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : converted.copy();
    }
    // The smooth shrink works on premultiplied pixels: converted where they
    // lie, not into a second whole image.
    if (shrink && image.format() == QImage::Format_ARGB32) image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (shrink && image.format() == QImage::Format_RGBA8888) image.convertTo(QImage::Format_RGBA8888_Premultiplied);
    return shrink ? image.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : image;
}

// A file whose reads fail once the program ends, so that no decode keeps
// it waiting.
class StoppableFile : public QFile {
public:
    StoppableFile(int fd, const std::atomic<bool>& stop) : stop_(stop) {
        open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
    }

protected:
    qint64 readData(char* data, qint64 size) override { return stop_ ? -1 : QFile::readData(data, size); }

private:
    const std::atomic<bool>& stop_;
};

// How urgently a picture is wanted: the one the user waits for first, then
// the board's. Within one, first asked, first judged.
enum class Priority { User = 0, Board = 1 };
constexpr std::size_t kPriorities = 2;

// One version of one file, from its stat to its decoded images.
struct Entry {
    std::string file;
    FileStamp stamp;
    PictureProblem problem = PictureProblem::None;
    bool judged = false;      // decoded at least once (or refused)
    bool queued = false;      // waiting for a worker
    bool running = false;     // in a worker's decode
    int level = -1;           // the priority it waits at
    bool superseded = false;  // a newer version of the file was seen: never decoded
    bool large = false;       // over kWholePixels: shrunk to its room
    QSize room;               // the largest room asked for (large pictures)
    std::vector<QImage> images;
    bool shrunk = false;
    // The last version of the file judged a picture, shown until this one
    // is: a file rewritten in place passes through versions cut short.
    std::vector<QImage> earlier;
    bool earlierShrunk = false;
};

// What one decode found.
struct Outcome {
    PictureProblem problem = PictureProblem::None;
    std::vector<QImage> images;
    bool shrunk = false;
    bool large = false;
    bool changed = false;  // the file is no longer the version asked for
};

struct Found {
    std::shared_ptr<Entry> entry;
    PictureProblem problem = PictureProblem::None;
    bool judged = true;
};

// What a decode holds at its peak, the file's bytes apart, when each image
// larger than `box` is shrunk to fit it (invalid: decoded whole): from the
// header when it is one the cost model knows. A picture of any other
// format is charged the whole budget: it decodes alone, and Qt's limit on
// one image is the budget.
qint64 decodeCost(const QByteArray& bytes, QSize box) {
    const PictureBytes start(reinterpret_cast<const unsigned char*>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size()));
    PictureExtent to;
    if (box.isValid()) to = {static_cast<std::uint32_t>(box.width()), static_cast<std::uint32_t>(box.height())};
    const auto known = decodePeakBytes(start, to);
    if (!known) return kMemoryBudget;
    return static_cast<qint64>(std::min<std::uint64_t>(*known, std::numeric_limits<qint64>::max()));
}

bool fitsIn(QSize size, QSize room) { return size.width() <= room.width() && size.height() <= room.height(); }

// Widens each channel narrower than 8 bits in full: the decoder only shifts
// it (a 5-bit channel's 31 becomes 248, not 255).
void widenChannels(QImage& image, const std::array<std::uint32_t, 4>& masks) {
    if (image.isNull() || image.depth() != 32) return;
    std::array<std::array<uchar, 256>, 4> widened{};
    for (std::size_t c = 0; c < 4; ++c) {
        const int bits = std::popcount(masks[c]);
        for (int v = 0; v < 256; ++v) {
            // The decoder's value is the channel's times 256 >> bits.
            const int step = bits > 0 && bits < 8 ? 256 >> bits : 0;
            widened[c][static_cast<std::size_t>(v)] =
                step ? static_cast<uchar>(std::min(255, (v / step) * 255 / ((1 << bits) - 1)))
                     : static_cast<uchar>(v);
        }
    }
    const auto at = [&](std::size_t c, int v) { return widened[c][static_cast<std::size_t>(v)]; };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(at(0, qRed(p)), at(1, qGreen(p)), at(2, qBlue(p)), at(3, qAlpha(p)));
        }
    }
}

// libjpeg tells of coded data that stops before the picture does (the rest
// drawn grey) only as a warning, which Qt's reader logs and decodes on:
// while a worker decodes a JPEG, such a warning marks it cut.
constexpr const char* kJpegCategory = "qt.gui.imageio.jpeg";
thread_local bool* jpegCutNoticed = nullptr;
// Read by any thread that logs; set once the service is made.
std::atomic<QtMessageHandler> earlierHandler{nullptr};
std::atomic<QLoggingCategory::CategoryFilter> earlierFilter{nullptr};

void noticeCutJpeg(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (jpegCutNoticed && context.category && std::strcmp(context.category, kJpegCategory) == 0 &&
        message.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
        *jpegCutNoticed = true;
    if (const QtMessageHandler earlier = earlierHandler) earlier(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The warning is needed whatever the logging rules say.
void keepJpegWarnings(QLoggingCategory* category) {
    if (const QLoggingCategory::CategoryFilter earlier = earlierFilter) earlier(category);
    if (std::strcmp(category->categoryName(), kJpegCategory) == 0) category->setEnabled(QtWarningMsg, true);
}

class Pictures {
public:
    Pictures() {
        // Pictures' buffers come and go by the hundred megabytes: each is
        // given back to the system when freed, not kept in a thread's heap.
        ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
        earlierHandler = qInstallMessageHandler(noticeCutJpeg);
        earlierFilter = QLoggingCategory::installFilter(keepJpegWarnings);
    }
    ~Pictures() { stop(); }

    // The entry of the file a path names, judged as far as a wait of
    // `seconds` allows; with none, the file is queued and the answer is
    // what is known now.
    Found find(std::string_view path, Priority priority, double seconds) {
        if (path.empty()) return {nullptr, PictureProblem::Missing};
        auto source = located(path, false);
        if (!source) return {nullptr, PictureProblem::Missing};
        if (source->front() == ':') return resource(*source);
        struct stat st{};
        if (::stat(source->c_str(), &st) != 0) {
            // Gone from where it was found: looked up afresh.
            source = located(path, true);
            if (!source || ::stat(source->c_str(), &st) != 0) return {nullptr, PictureProblem::Missing};
        }
        // Decided from the stat alone: reading a FIFO would wait for a writer.
        if (!S_ISREG(st.st_mode)) return {nullptr, PictureProblem::NotAFile};
        if (static_cast<std::uint64_t>(st.st_size) > kPictureFileLimit)
            return {nullptr, PictureProblem::NotAPicture};
        std::unique_lock lock(mutex_);
        std::shared_ptr<Entry> e = entryFor(*source, stampOf(st), lock);
        if (!e->judged) {
            // Someone waits for it: it goes before the pictures no one waits for.
            enqueue(e, seconds > 0 ? Priority::User : priority, lock);
            if (seconds > 0)
                done_.wait_for(lock, std::chrono::duration<double>(seconds),
                               [&] { return e->judged || e->superseded; });
        }
        return {e, e->judged ? e->problem : PictureProblem::None, e->judged};
    }

    // Waits for the answer, at most the wait limit.
    std::optional<PictureProbe> probe(std::string_view path, double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
            const Found found = find(path, Priority::User, std::max(left, 0.0));
            if (found.judged) return answer(found, path);
            if (left <= 0) return std::nullopt;
        }
    }

    DecodedPicture show(std::string_view path, QSize room) {
        const Found found = find(path, Priority::Board, 0);
        const std::shared_ptr<Entry>& e = found.entry;
        if (!e) return {};
        std::unique_lock lock(mutex_);
        if (!e->judged || e->problem != PictureProblem::None) {
            if (!e->earlier.empty()) return {DecodedPicture::State::Ready, e->earlier, e->earlierShrunk};
            if (!e->judged) return {DecodedPicture::State::Pending, {}, false};
            return {};
        }
        if (e->large && room.isValid() && !room.isEmpty()) {
            // Drawn larger than it was shrunk to: decoded again for this room
            // (never one larger than the screen, which no decode exceeds).
            room = room.boundedTo(screen_);
            const bool grows = room.width() > e->room.width() || room.height() > e->room.height();
            if (grows) e->room = e->room.expandedTo(room);
            if (e->shrunk && grows && !e->images.empty() && e->images.front().width() < e->room.width() &&
                e->images.front().height() < e->room.height())
                enqueue(e, Priority::Board, lock);
        }
        return {DecodedPicture::State::Ready, e->images, e->shrunk};
    }

    PictureProbe answer(const Found& found, std::string_view path) {
        if (found.problem != PictureProblem::None || !found.entry) return {{}, found.problem};
        return {located(path, false), PictureProblem::None, found.judged};
    }

    void setHandler(std::function<void()> handler) {
        // Waits for a call under way: once this returns, the old handler is
        // never called again.
        std::lock_guard lock(handlerMutex_);
        ready_ = std::move(handler);
    }

    void forget() {
        std::lock_guard lock(mutex_);
        for (auto& [file, e] : entries_) e->superseded = true;
        entries_.clear();
        located_.clear();
        resources_.clear();
        done_.notify_all();
    }

    void setRoom(QSize room) {
        std::lock_guard lock(mutex_);
        screen_ = room;
    }

    void hold(bool held) {
        {
            std::lock_guard lock(mutex_);
            held_ = held;
        }
        work_.notify_all();
    }

    void start() {
        std::lock_guard lock(mutex_);
        stop_ = false;
        stopping_ = false;
    }

    // Ends every worker: a decode under way is cut short, the queued ones
    // are dropped, and no handler is called once this returns.
    void stop() {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            stopping_ = true;
            workers.swap(workers_);
            for (auto& queue : queues_) queue.clear();
        }
        work_.notify_all();
        budget_.notify_all();
        for (std::thread& t : workers) t.join();
    }

    // The host file a path names. A board asks for the same few paths again
    // and again: a path is looked up once under one drive mapping.
    std::optional<std::string> located(std::string_view path, bool afresh) {
        std::string root = driveRoot(path);
        std::string key(path);
        {
            std::lock_guard lock(mutex_);
            if (auto it = located_.find(key); !afresh && it != located_.end() && it->second.first == root)
                return it->second.second;
        }
        auto source = pictureLocation(path);
        if (!source) return source;
        std::lock_guard lock(mutex_);
        located_.insert_or_assign(std::move(key), std::make_pair(std::move(root), *source));
        return source;
    }

private:
    // The entry of this version of the file; a new version supersedes the
    // last, which is dropped if it still waits for a worker.
    std::shared_ptr<Entry> entryFor(const std::string& source, const FileStamp& stamp,
                                    std::unique_lock<std::mutex>&) {
        auto& slot = entries_[source];
        if (slot && slot->stamp == stamp && !slot->superseded) return slot;
        auto fresh = std::make_shared<Entry>();
        fresh->file = source;
        fresh->stamp = stamp;
        if (slot) {
            slot->superseded = true;
            const bool picture = slot->judged && slot->problem == PictureProblem::None && !slot->images.empty();
            fresh->earlier = picture ? slot->images : slot->earlier;
            fresh->earlierShrunk = picture ? slot->shrunk : slot->earlierShrunk;
        }
        slot = std::move(fresh);
        return slot;
    }

    // The drawings inside the program are small and in memory: decoded at once.
    Found resource(const std::string& name) {
        {
            std::lock_guard lock(mutex_);
            if (auto it = resources_.find(name); it != resources_.end()) return {it->second, it->second->problem};
        }
        auto e = std::make_shared<Entry>();
        e->file = name;
        QFile file(QString::fromStdString(name));
        if (file.open(QIODevice::ReadOnly)) {
            QImageReader reader(&file);
            const int count = reader.imageCount();
            for (int i = 0; i < std::max(count, 1) && (i == 0 || reader.jumpToImage(i)); ++i) {
                QImage image = reader.read();
                if (!image.isNull()) e->images.push_back(std::move(image));
            }
        }
        e->problem = e->images.empty() ? (file.exists() ? PictureProblem::NotAPicture : PictureProblem::Missing)
                                       : PictureProblem::None;
        e->judged = true;
        std::lock_guard lock(mutex_);
        resources_.emplace(name, e);
        return {e, e->problem};
    }

    void enqueue(const std::shared_ptr<Entry>& e, Priority priority, std::unique_lock<std::mutex>&) {
        const int level = static_cast<int>(priority);
        if (e->superseded || e->running || (e->queued && e->level <= level)) return;
        e->queued = true;
        e->level = level;
        queues_[static_cast<std::size_t>(level)].push_back(e);
        if (!stop_ &&
            workers_.size() < std::min<std::size_t>(kMostWorkers, std::max(1u, std::thread::hardware_concurrency())))
            workers_.emplace_back([this] { work(); });
        work_.notify_one();
    }

    // The most urgent entry still wanted; null when none waits.
    std::shared_ptr<Entry> next() {
        for (std::size_t level = 0; level < kPriorities; ++level) {
            auto& queue = queues_[level];
            while (!queue.empty()) {
                std::shared_ptr<Entry> e = std::move(queue.front());
                queue.pop_front();
                // Moved to a more urgent queue since, or already taken there.
                if (!e->queued || e->level != static_cast<int>(level)) continue;
                e->queued = false;
                e->level = -1;
                if (e->superseded) {
                    done_.notify_all();
                    continue;
                }
                return e;
            }
        }
        return nullptr;
    }

    bool anyQueued() const {
        for (const auto& queue : queues_)
            if (!queue.empty()) return true;
        return false;
    }

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stop_ || (!held_ && anyQueued()); });
            if (stop_) return;
            const std::shared_ptr<Entry> e = next();
            if (!e) continue;
            ++busy_;
            const bool again = e->judged;  // a larger room for a large picture
            QSize room(kFirstRoomSide, kFirstRoomSide);
            if (e->room.isValid()) room = room.expandedTo(e->room);
            room = room.boundedTo(screen_);
            e->running = true;
            lock.unlock();
            Outcome out = decode(e->file, e->stamp, room, again);
            lock.lock();
            e->running = false;
            if (out.changed) {
                // The file changed under the decode: whoever waits asks again.
                e->superseded = true;
            } else {
                if (!again) e->problem = out.images.empty() ? out.problem : PictureProblem::None;
                if (!out.images.empty()) {
                    e->images = std::move(out.images);
                    e->shrunk = out.shrunk;
                }
                e->large = e->large || out.large;
                e->judged = true;
            }
            if (!stop_) {
                lock.unlock();
                {
                    std::lock_guard handler(handlerMutex_);
                    if (ready_) ready_();
                }
                lock.lock();
            }
            --busy_;
            done_.notify_all();
            if (stop_) return;
        }
    }

public:
    // Waits until no decode is queued or under way (its ready handler
    // called), at most `seconds`.
    bool settle(double seconds) {
        std::unique_lock lock(mutex_);
        return done_.wait_for(lock, std::chrono::duration<double>(seconds),
                              [&] { return !anyQueued() && busy_ == 0; });
    }

private:
    // Holds `cost` bytes of the memory budget while it lives; waits for them
    // while others hold too much.
    class Spending {
    public:
        Spending(Pictures& p, qint64 cost) : p_(p), cost_(cost) {
            std::unique_lock lock(p_.mutex_);
            p_.budget_.wait(lock, [&] { return p_.stop_ || p_.spent_ == 0 || p_.spent_ + cost_ <= kMemoryBudget; });
            p_.spent_ += cost_;
        }
        ~Spending() {
            {
                std::lock_guard lock(p_.mutex_);
                p_.spent_ -= cost_;
            }
            p_.budget_.notify_all();
        }
        Spending(const Spending&) = delete;
        Spending& operator=(const Spending&) = delete;

    private:
        Pictures& p_;
        qint64 cost_;
    };

    // The one decode of a version of a file (or a second, larger one when it
    // is drawn larger than first thought). On a worker thread.
    Outcome decode(const std::string& file, const FileStamp& stamp, QSize room, bool again) {
        Outcome out;
        out.problem = PictureProblem::NotAPicture;
        // A large picture decoded at an earlier start is not read again: its
        // copy is found from the file's status alone.
        if (!again) {
            if (auto copy = kept::find(file, stamp)) {
                out.problem = PictureProblem::None;
                out.images = {std::move(*copy)};
                out.shrunk = true;
                out.large = true;
                return out;
            }
        }
        try {
            ReadableFile in(file, file, kPictureFileLimit);
            if (!unchanged(in.descriptor(), file, stamp)) {
                out.changed = true;
                return out;
            }
            const auto fileSize = static_cast<std::uint64_t>(in.size());
            const std::string start = in.read(kStartBytes);
            QByteArray head(start.data(), static_cast<qsizetype>(start.size()));
            const auto bytesOf = [](const QByteArray& b) {
                return PictureBytes(reinterpret_cast<const unsigned char*>(b.constData()),
                                    static_cast<std::size_t>(b.size()));
            };
            if (head.isEmpty()) return out;
            QBuffer headBuffer(&head);
            headBuffer.open(QIODevice::ReadOnly);
            const QSize qtSize = QImageReader(&headBuffer).size();
            // The size the decoder makes and what it costs, from the header.
            QSize size;
            bool large = false;
            qint64 cost = 0;
            const auto weigh = [&](const QByteArray& described) {
                size = qtSize;
                if (const auto extent = decodedExtent(bytesOf(described)))
                    size = QSize(static_cast<int>(std::min<std::uint32_t>(extent->width, kLargestSide)),
                                 static_cast<int>(std::min<std::uint32_t>(extent->height, kLargestSide)));
                large = size.isValid() && qint64(size.width()) * size.height() > kWholePixels;
                cost = decodeCost(described, large ? room : QSize());
            };
            if (structureNeedsEveryByte(bytesOf(head)) && fileSize > static_cast<std::uint64_t>(head.size())) {
                // Every byte is walked, held only while it is; the decode
                // reads the file again. A JPEG's frame and first scan, which
                // tell its cost, may lie past the start.
                Spending holding(*this, static_cast<qint64>(fileSize));
                if (stopping_) return out;
                const std::string all = in.read(in.size());
                const QByteArray whole = QByteArray::fromRawData(all.data(), static_cast<qsizetype>(all.size()));
                if (!holdsItsWhole(bytesOf(whole), fileSize)) return out;
                weigh(whole);
            } else {
                if (!holdsItsWhole(bytesOf(head), fileSize)) return out;
                weigh(head);
            }
            if (cost > kMemoryBudget) {
                out.problem = PictureProblem::TooLarge;
                return out;
            }
            Spending spending(*this, cost);
            if (stopping_) return out;
            StoppableFile device(in.descriptor(), stopping_);
            decodeFrom(device, head, size, room, large, cost, out);
            // Read while another program wrote it: nothing of it is trusted.
            if (!unchanged(in.descriptor(), file, stamp)) {
                out = Outcome{};
                out.changed = true;
                return out;
            }
        } catch (const FileError&) {
            // Too large, unreadable, or no longer a regular file since its stat.
            return out;
        }
        // A copy holds one image: an icon file of several is decoded again.
        if (out.shrunk && out.images.size() == 1) kept::keep(file, stamp, out.images.front());
        return out;
    }

    // Whether the open file, and the file its name gives now, are still the
    // version asked for.
    static bool unchanged(int fd, const std::string& file, const FileStamp& stamp) {
        struct stat open{};
        struct stat named{};
        return ::fstat(fd, &open) == 0 && stampOf(open) == stamp && ::stat(file.c_str(), &named) == 0 &&
               stampOf(named) == stamp;
    }

    // Decodes the picture, each image shrunk to the room when the picture
    // is large, or found larger than its header said. What the decoder made
    // is weighed against what it was charged: a decode that made more is
    // refused, never shown or kept.
    static void decodeFrom(QIODevice& device, const QByteArray& start, QSize size, QSize room, bool large,
                           qint64 charged, Outcome& out) {
        QImageReader reader(&device);
        reader.setAllocationLimit(kAllocationLimitMiB);
        const PictureBytes head(reinterpret_cast<const unsigned char*>(start.constData()),
                                static_cast<std::size_t>(start.size()));
        const bool iconFile = isIconFile(head);
        const auto narrow = narrowBitmapChannels(head);
        const int count = iconFile ? reader.imageCount() : 1;
        qint64 made = 0;
        // An image whole as the decoder made it, shrunk to `drawn` (or to
        // the room, when it is larger than it should be).
        const auto shown = [&](QImage image, QSize drawn) {
            made += image.sizeInBytes();
            if (!drawn.isValid() && qint64(image.width()) * image.height() > kWholePixels &&
                !fitsIn(image.size(), room))
                drawn = fitted(image.size(), room);
            if (narrow) widenChannels(image, *narrow);
            if (drawn.isValid() && !image.isNull()) out.shrunk = true;
            return eightBit(std::move(image), drawn);
        };
        if (iconFile && count > 1) {
            // An icon file: one image per size; the view picks one.
            for (int i = 0; i < count && reader.jumpToImage(i); ++i) {
                QImage image = reader.read();
                const QSize drawn = large && !fitsIn(image.size(), room) ? fitted(image.size(), room) : QSize();
                image = shown(std::move(image), drawn);
                if (!image.isNull()) out.images.push_back(std::move(image));
            }
        } else {
            QSize drawn;
            if (large && !fitsIn(size, room)) {
                // Decoded at the size drawn where the decoder scales while it
                // decodes (the JPEG decoder, and PNG's); every decoder still
                // reads and checks every row. Any other picture is shrunk
                // here once it is whole, its channels widened and its pixels
                // 8 bits.
                drawn = fitted(size, room);
                if (!deepPixels(reader.imageFormat()) && !narrow &&
                    reader.supportsOption(QImageIOHandler::ScaledSize))
                    reader.setScaledSize(drawn);
            }
            bool cut = false;
            jpegCutNoticed = &cut;
            QImage image = reader.read();
            jpegCutNoticed = nullptr;
            // Scaled while it was decoded: nothing left to shrink.
            if (image.size() == drawn) drawn = QSize();
            const bool planned = large && !fitsIn(size, room);
            image = shown(std::move(image), drawn);
            if (planned && !image.isNull()) out.shrunk = true;
            if (!image.isNull() && !cut) out.images.push_back(std::move(image));
        }
        if (made > charged) {
            out = Outcome{};
            out.problem = PictureProblem::TooLarge;
            return;
        }
        out.large = large || out.shrunk;
        if (!out.images.empty()) out.problem = PictureProblem::None;
        else out.shrunk = false;
    }

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::condition_variable budget_;
    std::unordered_map<std::string, std::shared_ptr<Entry>> entries_;
    std::unordered_map<std::string, std::shared_ptr<Entry>> resources_;
    std::unordered_map<std::string, std::pair<std::string, std::string>> located_;  // path: root, file
    std::array<std::deque<std::shared_ptr<Entry>>, kPriorities> queues_;
    std::vector<std::thread> workers_;
    qint64 spent_ = 0;
    int busy_ = 0;  // decodes taken by a worker, until their handler is called
    bool stop_ = false;
    bool held_ = false;
    std::atomic<bool> stopping_{false};
    QSize screen_{1920, 1200};
    std::mutex handlerMutex_;  // held while the handler runs
    std::function<void()> ready_;
};

Pictures& pictures() {
    static Pictures service;
    return service;
}

}  // namespace

double pictureWaitLimit() { return waitLimit; }

void setPictureWaitLimit(double seconds) { waitLimit = seconds; }

PictureProbe probePicture(std::string_view path) {
    if (auto found = pictures().probe(path, waitLimit)) return *found;
    return {{}, PictureProblem::Unanswered};
}

std::optional<PictureProbe> probePictureWithin(std::string_view path, double seconds) {
    return pictures().probe(path, seconds);
}

PictureProbe glancePicture(std::string_view path) {
    const Found found = pictures().find(path, Priority::Board, 0);
    return pictures().answer(found, path);
}

std::optional<std::string> pictureSource(std::string_view path) { return probePicture(path).source; }

DecodedPicture decodedPicture(std::string_view path, QSize room) { return pictures().show(path, room); }

void setPictureReadyHandler(std::function<void()> handler) { pictures().setHandler(std::move(handler)); }

void setPictureRoom(QSize room) { pictures().setRoom(room); }

void forgetDecodedPictures() { pictures().forget(); }

void holdPictureDecodes(bool held) { pictures().hold(held); }

bool pictureDecodesSettle(double seconds) { return pictures().settle(seconds); }

PictureWorkers::PictureWorkers() { pictures().start(); }

PictureWorkers::~PictureWorkers() { pictures().stop(); }

}  // namespace platform
