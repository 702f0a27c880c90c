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
    static const char* const names[] = {"tb_new_game", "tb_remove", "tb_load_picture",
                                        "tb_font",     "tb_color",  "tb_path",
                                        "tb_batch",    "tb_shell",  "tb_windows",
                                        "tb_exit"};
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

// Whether the file holds a picture that decodes. A board build asks this of
// the same few files again and again: the answer is kept until the file
// changes (for the drawings inside the program, for good).
bool holdsPicture(const std::string& file) {
    static std::unordered_map<std::string, std::pair<FileStamp, bool>> known;
    FileStamp stamp;
    if (file.front() != ':') {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) return false;
        stamp = FileStamp{st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
    }
    auto it = known.find(file);
    if (it != known.end() && it->second.first == stamp) return it->second.second;
    const bool decodes = QImageReader(QString::fromStdString(file)).canRead();
    known.insert_or_assign(file, std::make_pair(stamp, decodes));
    return decodes;
}

}  // namespace

std::optional<std::string> pictureSource(std::string_view path) {
    auto source = pictureLocation(path);
    if (!source || !holdsPicture(*source)) return std::nullopt;
    return source;
}

}  // namespace platform
