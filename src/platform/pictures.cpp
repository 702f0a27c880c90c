#include "platform/pictures.hpp"

#include <QImageReader>
#include <QString>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <unordered_map>
#include <utility>

#include "platform/drives.hpp"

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
std::optional<FileStamp> stampOf(const std::string& file, bool* regular = nullptr) {
    if (regular) *regular = true;
    if (file.front() == ':') return FileStamp{};
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    if (regular) *regular = S_ISREG(st.st_mode);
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

// What a path was found to name: the file, its stamp then, and what it holds.
struct Probe {
    std::string root;
    std::string file;
    FileStamp stamp;
    PictureProblem problem = PictureProblem::None;
};

std::uint32_t little(const unsigned char* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

// An uncompressed bitmap must hold every row its header promises: the
// decoder would fill the missing rows with whatever memory held and call the
// picture read. False only for such a bitmap; any other file is left to the
// decoder.
bool bitmapHoldsItsRows(const std::string& file, off_t fileSize) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 34> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size()) || h[0] != 'B' || h[1] != 'M') return true;
    const std::uint32_t pixelsAt = little(&h[10], 4);
    const std::uint32_t headerSize = little(&h[14], 4);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {  // the old OS/2 header: 16-bit sizes, never compressed
        width = little(&h[18], 2);
        height = little(&h[20], 2);
        bits = little(&h[24], 2);
    } else if (headerSize >= 40) {
        width = static_cast<std::int32_t>(little(&h[18], 4));
        height = static_cast<std::int32_t>(little(&h[22], 4));
        bits = little(&h[28], 2);
        compression = little(&h[30], 4);
    } else {
        return true;
    }
    constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) return true;
    if (width <= 0 || bits == 0) return true;
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const std::int64_t rows = height < 0 ? -height : height;
    return std::int64_t(pixelsAt) + rowBytes * rows <= std::int64_t(fileSize);
}

// Whether the file decodes to its end. A large picture is decoded at a small
// size: the decoder still reads and checks every row, without holding the
// whole picture.
bool decodesWhole(const std::string& file) {
    constexpr qint64 kWholeUpTo = 256 * 256;
    constexpr int kCheckSide = 64;
    QImageReader reader(QString::fromStdString(file));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kWholeUpTo)
        reader.setScaledSize(size.scaled(kCheckSide, kCheckSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return !reader.read().isNull();
}

PictureProblem examine(const std::string& file, const FileStamp& stamp) {
    if (file.front() != ':' && !bitmapHoldsItsRows(file, stamp.size)) return PictureProblem::NotAPicture;
    return decodesWhole(file) ? PictureProblem::None : PictureProblem::NotAPicture;
}

}  // namespace

PictureProbe probePicture(std::string_view path) {
    // A board build asks this of the same few paths again and again: the
    // answer is kept while the file it found is there unchanged, under the
    // same drive mapping; a file that changed is looked up and probed anew.
    static std::unordered_map<std::string, Probe> known;
    const auto answer = [](const Probe& p) {
        return p.problem == PictureProblem::None ? PictureProbe{p.file, p.problem} : PictureProbe{{}, p.problem};
    };
    if (path.empty()) return {{}, PictureProblem::Missing};
    std::string root = driveRoot(path);
    if (auto it = known.find(std::string(path)); it != known.end() && it->second.root == root) {
        const Probe& p = it->second;
        if (stampOf(p.file) == p.stamp) return answer(p);
    }
    auto source = pictureLocation(path);
    if (!source) return {{}, PictureProblem::Missing};
    bool regular = true;
    const auto stamp = stampOf(*source, &regular);
    if (!stamp) return {{}, PictureProblem::Missing};  // nothing there: nothing to remember
    // Decided from the stat alone: opening a FIFO would wait for a writer.
    const PictureProblem problem = regular ? examine(*source, *stamp) : PictureProblem::NotAFile;
    const Probe& p =
        known.insert_or_assign(std::string(path), Probe{std::move(root), *source, *stamp, problem}).first->second;
    return answer(p);
}

std::optional<std::string> pictureSource(std::string_view path) { return probePicture(path).source; }

}  // namespace platform
