#include "platform/pictures.hpp"

#include <QImageReader>
#include <QString>
#include <sys/stat.h>

#include <cstdint>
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
std::optional<FileStamp> stampOf(const std::string& file) {
    if (file.front() == ':') return FileStamp{};
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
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

// What a path was found to name: the file, its stamp then, and whether it
// decoded as a picture.
struct Probe {
    std::string root;
    std::string file;
    FileStamp stamp;
    bool picture = false;
};

}  // namespace

std::optional<std::string> pictureSource(std::string_view path) {
    // A board build asks this of the same few paths again and again: the
    // answer is kept while the file it found is there unchanged, under the
    // same drive mapping; a file that changed is looked up and probed anew.
    static std::unordered_map<std::string, Probe> known;
    if (path.empty()) return std::nullopt;
    std::string root = driveRoot(path);
    if (auto it = known.find(std::string(path)); it != known.end() && it->second.root == root) {
        const Probe& p = it->second;
        if (stampOf(p.file) == p.stamp) return p.picture ? std::optional(p.file) : std::nullopt;
    }
    auto source = pictureLocation(path);
    if (!source) return std::nullopt;
    const auto stamp = stampOf(*source);
    if (!stamp) return std::nullopt;  // nothing there: nothing to remember
    const bool picture = QImageReader(QString::fromStdString(*source)).canRead();
    known.insert_or_assign(std::string(path), Probe{std::move(root), *source, *stamp, picture});
    if (!picture) return std::nullopt;
    return source;
}

}  // namespace platform
