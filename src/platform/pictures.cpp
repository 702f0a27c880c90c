#include "platform/pictures.hpp"

#include <QBuffer>
#include <QCryptographicHash>
#include <QUrl>
#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QImageReader>
#include <QString>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/drives.hpp"
#include "platform/file_read.hpp"
#include "platform/picture_decoder.hpp"

static void initBrindlemoorResources() { Q_INIT_RESOURCE(resources); }

namespace platform {

void initResources() {
    static const bool done = (initBrindlemoorResources(), true);
    (void)done;
}

std::string resource::toolbarImage(int index) {
    static const char* const names[] = {"tb_new_game", "tb_remove", "tb_load_picture", "tb_font",    "tb_color",
                                        "tb_path",     "tb_batch",  "tb_shell",        "tb_windows", "tb_exit"};
    if (index < 1 || index > 10) return {};
    return std::string(":/brindlemoor/") + names[index - 1] + ".png";
}

std::optional<std::string> pictureLocation(std::string_view path) {
    if (path.empty()) return std::nullopt;
    if (path.front() == ':') {
        initResources();
        return std::string(path);
    }
    try {
        return Drives::current().resolve(path).string();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

// What tells one state of a file from another.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;  // ns
    std::int64_t changed = 0;   // ns
    bool operator==(const FileStamp&) const = default;
};

std::int64_t nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// The file's stamp; nullopt when there is no such file. The drawings inside
// the program never change.
std::optional<FileStamp> stampOf(const std::string& file, bool* regular) {
    *regular = true;
    if (file.front() == ':') return FileStamp{};
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    *regular = S_ISREG(st.st_mode);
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

// No picture file worth showing on a button is larger.
constexpr std::size_t kPictureFileLimit = std::size_t{128} << 20;
// A picture of up to this many pixels is decoded whole, and at once.
constexpr qint64 kWholePixels = 1024 * 1024;
// The room a large picture is shrunk to before anyone has said where it is
// drawn: more than any button's.
constexpr int kFirstRoomSide = 256;

// --- What a file's layout must hold: the decoders call a file cut short a
// picture, with only a warning, for these formats.

std::uint32_t little(const unsigned char* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

using Bytes = std::basic_string_view<unsigned char>;

// A run-length bitmap must reach its end mark, or fill its rows, within the
// file.
bool runLengthRowsEnd(Bytes b, std::size_t at, std::int64_t rows, bool fourBits) {
    std::int64_t row = 0;
    while (at + 1 < b.size()) {
        const unsigned count = b[at], value = b[at + 1];
        at += 2;
        if (count > 0) continue;  // a run of one value
        if (value == 0) {
            ++row;  // end of a row
        } else if (value == 1) {
            return true;  // end of the bitmap
        } else if (value == 2) {
            if (at + 1 >= b.size()) return false;
            row += b[at + 1];  // a move ahead
            at += 2;
        } else {
            const std::size_t bytes = fourBits ? (value + 1) / 2 : value;
            at += bytes + (bytes & 1);  // literal pixels, padded to a word
        }
        if (row >= rows) return true;
    }
    return false;
}

// A bitmap must hold every row its header promises: the decoder would fill
// the missing rows with whatever memory held and call the picture read.
bool bitmapHoldsItsRows(Bytes b) {
    if (b.size() < 34) return false;
    const std::uint32_t pixelsAt = little(&b[10], 4);
    const std::uint32_t headerSize = little(&b[14], 4);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {  // the old OS/2 header: 16-bit sizes, never compressed
        width = little(&b[18], 2);
        height = little(&b[20], 2);
        bits = little(&b[24], 2);
    } else if (headerSize >= 40) {
        width = static_cast<std::int32_t>(little(&b[18], 4));
        height = static_cast<std::int32_t>(little(&b[22], 4));
        bits = little(&b[28], 2);
        compression = little(&b[30], 4);
    } else {
        return true;
    }
    constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
    const std::int64_t rows = height < 0 ? -height : height;
    if (compression == kRle8 || compression == kRle4)
        return pixelsAt < b.size() && runLengthRowsEnd(b, pixelsAt, rows, compression == kRle4);
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) return true;
    if (width <= 0 || bits == 0) return true;
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    return std::int64_t(pixelsAt) + rowBytes * rows <= std::int64_t(b.size());
}

// A JPEG must reach its end mark: segment by segment, through the coded
// data of each scan.
bool jpegReachesItsEnd(Bytes b) {
    std::size_t at = 2;
    for (;;) {
        while (at < b.size() && b[at] != 0xFF) ++at;  // stray bytes: the decoder skips them too
        while (at < b.size() && b[at] == 0xFF) ++at;
        if (at >= b.size()) return false;
        const unsigned marker = b[at++];
        if (marker == 0xD9) return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // marks without a length
        if (at + 2 > b.size()) return false;
        at += (std::size_t(b[at]) << 8) | b[at + 1];
        if (at > b.size()) return false;
        if (marker != 0xDA) continue;
        // Coded data runs to the next mark that is neither a stuffed byte
        // nor a restart.
        while (at + 1 < b.size() && !(b[at] == 0xFF && b[at + 1] != 0 && !(b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7)))
            ++at;
        if (at + 1 >= b.size()) return false;
    }
}

// A GIF must hold each of its blocks whole, up to its trailer (or end just
// after a whole block).
bool gifHoldsItsBlocks(Bytes b) {
    if (b.size() < 13) return false;
    std::size_t at = 13;
    if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);
    const auto subBlocks = [&] {
        while (at < b.size()) {
            const std::size_t size = b[at++];
            if (size == 0) return true;
            at += size;
        }
        return false;
    };
    bool image = false;
    for (;;) {
        if (at >= b.size()) return image && at == b.size();
        const unsigned kind = b[at];
        if (kind == 0x3B) return image;
        if (kind == 0x21) {
            at += 2;
        } else if (kind == 0x2C) {
            if (at + 10 > b.size()) return false;
            const unsigned flags = b[at + 9];
            at += 10;
            if (flags & 0x80) at += 3u << ((flags & 7) + 1);
            at += 1;  // the code size
            image = true;
        } else {
            return false;
        }
        if (!subBlocks()) return false;
    }
}

bool holdsItsWhole(const QByteArray& data) {
    const Bytes b(reinterpret_cast<const unsigned char*>(data.constData()), static_cast<std::size_t>(data.size()));
    if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return bitmapHoldsItsRows(b);
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return jpegReachesItsEnd(b);
    if (b.size() >= 6 && (data.startsWith("GIF87a") || data.startsWith("GIF89a"))) return gifHoldsItsBlocks(b);
    return true;
}

// --- Small decoded pictures kept across starts, where the desktop's file
// managers keep theirs: $XDG_CACHE_HOME/thumbnails/large/<MD5 of the file's
// URI>.png, valid while the file's modification time and size are those
// written in it. Only the ones this program wrote are trusted; anything
// wrong with one (or with the folder) just means decoding the file again.
namespace thumbnails {

constexpr int kSide = 256;  // the "large" size of the layout
constexpr const char* kSoftware = "Brindlemoor";
constexpr std::size_t kFileLimit = std::size_t{4} << 20;

std::optional<std::filesystem::path> folder() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".cache";
    if (base.empty() || base.is_relative()) return std::nullopt;
    return base / "thumbnails" / "large";
}

QString uriOf(const std::string& file) {
    return QString::fromLatin1(QUrl::fromLocalFile(QString::fromStdString(file)).toEncoded());
}

std::filesystem::path fileFor(const std::filesystem::path& folder, const QString& uri) {
    const QByteArray md5 = QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex();
    return folder / (md5.toStdString() + ".png");
}

bool describes(const QImage& thumbnail, const QString& uri, const FileStamp& stamp) {
    return thumbnail.text(QStringLiteral("Software")) == QLatin1String(kSoftware) &&
           thumbnail.text(QStringLiteral("Thumb::URI")) == uri &&
           thumbnail.text(QStringLiteral("Thumb::MTime")) == QString::number(stamp.modified / 1'000'000'000) &&
           thumbnail.text(QStringLiteral("Thumb::Size")) == QString::number(stamp.size);
}

std::optional<QImage> find(const std::string& file, const FileStamp& stamp) {
    const auto dir = folder();
    if (!dir) return std::nullopt;
    const QString uri = uriOf(file);
    const std::filesystem::path kept = fileFor(*dir, uri);
    QByteArray bytes;
    try {
        ReadableFile in(kept, kept.string(), kFileLimit);
        const std::string read = in.read(in.size());
        bytes = QByteArray(read.data(), static_cast<qsizetype>(read.size()));
    } catch (const FileError&) {
        return std::nullopt;
    }
    QImage thumbnail;
    if (!thumbnail.loadFromData(bytes, "PNG") || !describes(thumbnail, uri, stamp)) return std::nullopt;
    return thumbnail;
}

void keep(const std::string& file, const FileStamp& stamp, const QImage& image) {
    if (image.width() > kSide || image.height() > kSide) return;
    const auto dir = folder();
    if (!dir) return;
    // The folders are the user's alone, as the layout asks.
    std::filesystem::path made;
    for (const auto& part : *dir) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return;
    }
    const QString uri = uriOf(file);
    const std::filesystem::path kept = fileFor(*dir, uri);
    // Written beside, then renamed: a reader never sees half a file.
    const std::filesystem::path temp = kept.string() + ".brindlemoor" + std::to_string(::getpid()) + "_" +
                                       std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    QImage marked = image;
    marked.setText(QStringLiteral("Software"), QLatin1String(kSoftware));
    marked.setText(QStringLiteral("Thumb::URI"), uri);
    marked.setText(QStringLiteral("Thumb::MTime"), QString::number(stamp.modified / 1'000'000'000));
    marked.setText(QStringLiteral("Thumb::Size"), QString::number(stamp.size));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(temp.c_str());
        return;
    }
    const bool written = marked.save(&out, "PNG") && out.flush();
    out.close();
    if (!written || ::rename(temp.c_str(), kept.c_str()) != 0) ::unlink(temp.c_str());
}

}  // namespace thumbnails

// --- The decoded pictures.

// The bytes of a file being decoded; reads fail once the program ends, so
// that no decode keeps it waiting.
class StoppableBuffer : public QBuffer {
public:
    StoppableBuffer(const QByteArray& bytes, const std::atomic<bool>& stop) : stop_(stop) {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 size) override { return stop_ ? -1 : QBuffer::readData(data, size); }

private:
    const std::atomic<bool>& stop_;
};

// One version of one file, from its read to its decoded images.
struct Entry {
    std::string file;
    FileStamp stamp;
    PictureProblem problem = PictureProblem::None;
    bool large = false;    // over a megapixel: decoded apart, shrunk
    bool judged = false;   // decoded at least once (or refused before)
    bool queued = false;   // waiting for, or in, a decode
    QByteArray bytes;      // kept while a decode may still need them
    QSize room;            // the largest room asked for (large pictures)
    std::vector<QImage> images;
    bool shrunk = false;
};

QSize fitted(QSize size, QSize room) { return size.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)); }

class Pictures {
public:
    ~Pictures() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            stopping_ = true;
        }
        work_.notify_all();
        for (std::thread& t : workers_) t.join();
    }

    enum class Wait { Whole, Small, Seconds };

    // The entry of the file a path names, judged as far as `wait` allows.
    std::pair<std::shared_ptr<Entry>, PictureProblem> find(std::string_view path, Wait wait, double seconds = 0) {
        if (path.empty()) return {nullptr, PictureProblem::Missing};
        auto source = located(path, false);
        if (!source) return {nullptr, PictureProblem::Missing};
        bool regular = true;
        auto stamp = stampOf(*source, &regular);
        if (!stamp) {
            // Gone from where it was found: looked up afresh.
            source = located(path, true);
            if (!source) return {nullptr, PictureProblem::Missing};
            stamp = stampOf(*source, &regular);
            if (!stamp) return {nullptr, PictureProblem::Missing};
        }
        // Decided from the stat alone: reading a FIFO would wait for a writer.
        if (!regular) return {nullptr, PictureProblem::NotAFile};
        std::shared_ptr<Entry> e = entryFor(*source, *stamp);
        std::unique_lock lock(mutex_);
        if (!e->judged) {
            if (wait == Wait::Whole || (wait == Wait::Small && !e->large)) {
                if (!e->queued) {
                    e->queued = true;
                    lock.unlock();
                    decode(*e);
                    lock.lock();
                }
                done_.wait(lock, [&] { return e->judged; });
            } else {
                enqueue(e, lock);
                if (seconds > 0)
                    done_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return e->judged; });
            }
        }
        return {e, e->judged ? e->problem : PictureProblem::None};
    }

    DecodedPicture show(std::string_view path, QSize room) {
        auto [e, problem] = find(path, Wait::Small);
        if (!e || problem != PictureProblem::None) return {};
        std::unique_lock lock(mutex_);
        if (e->large && room.isValid() && !room.isEmpty()) {
            // Drawn larger than it was shrunk to: decoded again for this room
            // (never one larger than the screen, which no decode exceeds).
            room = room.boundedTo(screen_);
            const bool grows = room.width() > e->room.width() || room.height() > e->room.height();
            if (grows) e->room = e->room.expandedTo(room);
            if (e->judged && e->shrunk && grows && !e->images.empty() &&
                e->images.front().width() < e->room.width() && e->images.front().height() < e->room.height())
                enqueue(e, lock);
        }
        if (!e->judged) {
            enqueue(e, lock);
            return {DecodedPicture::State::Pending, {}, false};
        }
        return {DecodedPicture::State::Ready, e->images, e->shrunk};
    }

    void setHandler(std::function<void()> handler) {
        std::lock_guard lock(mutex_);
        ready_ = std::move(handler);
    }

    void forget() {
        std::lock_guard lock(mutex_);
        entries_.clear();
        located_.clear();
    }

    void setRoom(QSize room) {
        std::lock_guard lock(mutex_);
        screen_ = room;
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
    std::shared_ptr<Entry> entryFor(const std::string& source, const FileStamp& stamp) {
        {
            std::lock_guard lock(mutex_);
            if (auto it = entries_.find(source); it != entries_.end() && it->second->stamp == stamp)
                return it->second;
        }
        auto e = std::make_shared<Entry>();
        e->file = source;
        e->stamp = stamp;
        read(source, *e);
        std::lock_guard lock(mutex_);
        // A racing reader of the same version keeps its own: both are alike.
        auto& slot = entries_[source];
        if (!slot || !(slot->stamp == stamp)) slot = e;
        return slot;
    }

    // Reads the file and judges what its header and layout show, at once.
    static void read(const std::string& source, Entry& e) {
        if (source.front() == ':') {
            QFile resource(QString::fromStdString(source));
            if (resource.open(QIODevice::ReadOnly)) e.bytes = resource.readAll();
        } else {
            try {
                ReadableFile in(source, source, kPictureFileLimit);
                const std::string bytes = in.read(in.size());
                e.bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
            } catch (const FileError&) {
                // Too large to be a picture worth reading, or no longer a
                // regular file since its stat.
                struct stat st{};
                const bool regular = ::stat(source.c_str(), &st) == 0 && S_ISREG(st.st_mode);
                e.problem = regular ? PictureProblem::NotAPicture : PictureProblem::NotAFile;
            }
        }
        if (e.problem == PictureProblem::None && (e.bytes.isEmpty() || !holdsItsWhole(e.bytes)))
            e.problem = PictureProblem::NotAPicture;
        if (e.problem != PictureProblem::None) {
            e.judged = true;
            e.bytes.clear();
            return;
        }
        QBuffer buffer(&e.bytes);
        buffer.open(QIODevice::ReadOnly);
        const QSize size = QImageReader(&buffer).size();
        e.large = size.isValid() && qint64(size.width()) * size.height() > kWholePixels;
        // A large picture decoded at an earlier start is not decoded again.
        if (e.large) {
            if (auto kept = thumbnails::find(e.file, e.stamp)) {
                e.images = {std::move(*kept)};
                e.shrunk = true;
                e.judged = true;
            }
        }
    }

    void enqueue(const std::shared_ptr<Entry>& e, std::unique_lock<std::mutex>&) {
        if (e->queued || e->bytes.isEmpty()) return;
        e->queued = true;
        queue_.push_back(e);
        if (workers_.size() < std::min<std::size_t>(4, std::max(1u, std::thread::hardware_concurrency())))
            workers_.emplace_back([this] { work(); });
        work_.notify_one();
    }

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            std::shared_ptr<Entry> e = queue_.front();
            queue_.pop_front();
            lock.unlock();
            decode(*e);
            std::function<void()> ready;
            lock.lock();
            ready = ready_;
            if (ready) {
                lock.unlock();
                ready();
                lock.lock();
            }
        }
    }

    // The one decode of a version of a file (or a second, larger one when it
    // is drawn larger than first thought).
    void decode(Entry& e) {
        QByteArray bytes;
        QSize room;
        {
            std::lock_guard lock(mutex_);
            bytes = e.bytes;
            // Never below the size kept across starts, so that what is kept
            // serves any button.
            room = QSize(kFirstRoomSide, kFirstRoomSide);
            if (e.room.isValid()) room = room.expandedTo(e.room);
            room = room.boundedTo(screen_);
        }
        StoppableBuffer buffer(bytes, stopping_);
        QImageReader reader(&buffer);
        std::vector<QImage> images;
        bool shrunk = false;
        const int count = reader.imageCount();
        const bool iconFile =
            bytes.startsWith(QByteArray("\0\0\1\0", 4)) || bytes.startsWith(QByteArray("\0\0\2\0", 4));
        if (iconFile && count > 1) {
            // An icon file: one small image per size; the view picks one.
            for (int i = 0; i < count && reader.jumpToImage(i); ++i) {
                QImage image = reader.read();
                if (!image.isNull()) images.push_back(std::move(image));
            }
        } else {
            const QSize size = reader.size();
            if (e.large && (size.width() > room.width() || size.height() > room.height())) {
                // The decoder reads and checks every row still, without
                // holding the whole picture.
                reader.setScaledSize(fitted(size, room));
                shrunk = true;
            }
            QImage image = reader.read();
            if (!image.isNull()) images.push_back(std::move(image));
        }
        if (!images.empty() && shrunk) thumbnails::keep(e.file, e.stamp, images.front());
        std::lock_guard lock(mutex_);
        if (!e.judged) e.problem = images.empty() ? PictureProblem::NotAPicture : PictureProblem::None;
        if (!images.empty()) {
            e.images = std::move(images);
            e.shrunk = shrunk;
        }
        e.judged = true;
        e.queued = false;
        // Only a large picture may be decoded again, for a larger room.
        if (!e.large || e.problem != PictureProblem::None) e.bytes.clear();
        done_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::unordered_map<std::string, std::shared_ptr<Entry>> entries_;
    std::unordered_map<std::string, std::pair<std::string, std::string>> located_;  // path: root, file
    std::deque<std::shared_ptr<Entry>> queue_;
    std::vector<std::thread> workers_;
    bool stop_ = false;
    std::atomic<bool> stopping_{false};
    std::function<void()> ready_;
    QSize screen_{1920, 1200};
};

Pictures& pictures() {
    static Pictures service;
    return service;
}

PictureProbe answer(const std::pair<std::shared_ptr<Entry>, PictureProblem>& found, std::string_view path) {
    if (found.second != PictureProblem::None || !found.first) return {{}, found.second};
    return {pictures().located(path, false), PictureProblem::None};
}

}  // namespace

PictureProbe probePicture(std::string_view path) {
    return answer(pictures().find(path, Pictures::Wait::Whole), path);
}

std::optional<PictureProbe> probePictureWithin(std::string_view path, double seconds) {
    const auto found = pictures().find(path, Pictures::Wait::Seconds, seconds);
    if (found.first && !found.first->judged) return std::nullopt;
    return answer(found, path);
}

PictureProbe glancePicture(std::string_view path) {
    return answer(pictures().find(path, Pictures::Wait::Small), path);
}

std::optional<std::string> pictureSource(std::string_view path) { return probePicture(path).source; }

DecodedPicture decodedPicture(std::string_view path, QSize room) { return pictures().show(path, room); }

void setPictureReadyHandler(std::function<void()> handler) { pictures().setHandler(std::move(handler)); }

void setPictureRoom(QSize room) { pictures().setRoom(room); }

void forgetDecodedPictures() { pictures().forget(); }

}  // namespace platform
