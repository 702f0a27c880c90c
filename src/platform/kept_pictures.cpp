#include "platform/kept_pictures.hpp"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QImageWriter>
#include <QString>
#include <QUrl>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/atomic_file.hpp"
#include "platform/files.hpp"

namespace platform::kept {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSoftware = "Brindlemoor";
constexpr std::size_t kFileLimit = std::size_t{4} << 20;
// The freedesktop tags give the time in whole seconds; ours gives the rest,
// so that a change within the same second is told apart.
constexpr const char* kNanoseconds = "X-Brindlemoor::MTime-ns";

fs::path cacheBase() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache";
    return {};
}

// A folder of the user's alone: a real folder (no link), the user's, that
// nobody else may write to.
bool ownFolder(const fs::path& folder) {
    struct stat st{};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 022) == 0;
}

// The copies' folder when it (and the thumbnails folder above it) can be
// trusted; with `make`, the missing ones are made first, 0700.
std::optional<fs::path> folder(bool make) {
    const fs::path base = cacheBase();
    if (base.empty() || base.is_relative()) return std::nullopt;
    const fs::path thumbnails = base / "thumbnails";
    fs::path large = thumbnails / "large";
    if (make) {
        std::error_code ignored;
        fs::create_directories(base, ignored);
        for (const fs::path& f : {thumbnails, large})
            if (::mkdir(f.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    }
    if (!ownFolder(thumbnails) || !ownFolder(large)) return std::nullopt;
    return large;
}

QString uriOf(const std::string& file) {
    return QString::fromLatin1(QUrl::fromLocalFile(QString::fromStdString(file)).toEncoded());
}

fs::path fileFor(const fs::path& dir, const QString& uri) {
    const QByteArray md5 = QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex();
    return dir / (md5.toStdString() + ".png");
}

QString seconds(const FileStamp& stamp) { return QString::number(stamp.modified / 1'000'000'000); }
QString nanoseconds(const FileStamp& stamp) { return QString::number(stamp.modified % 1'000'000'000); }

bool describes(const QImage& copy, const QString& uri, const FileStamp& stamp) {
    return copy.text(QStringLiteral("Software")) == QLatin1String(kSoftware) &&
           copy.text(QStringLiteral("Thumb::URI")) == uri &&
           copy.text(QStringLiteral("Thumb::MTime")) == seconds(stamp) &&
           copy.text(QLatin1String(kNanoseconds)) == nanoseconds(stamp) &&
           copy.text(QStringLiteral("Thumb::Size")) == QString::number(stamp.size);
}

std::uint32_t bigEndian(const char* at) {
    const auto* u = reinterpret_cast<const unsigned char*>(at);
    return (std::uint32_t{u[0]} << 24) | (std::uint32_t{u[1]} << 16) | (std::uint32_t{u[2]} << 8) | u[3];
}

// A PNG whose header gives a copy's size at most, read before any decode.
// Copies are written from 8-bit pixels: one of 16 bits a channel is an
// earlier version's, shrunk by a scaling that lost most of its alpha.
bool smallPngHeader(const QByteArray& bytes) {
    if (bytes.size() < 25 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR") return false;
    const std::uint32_t width = bigEndian(bytes.constData() + 16);
    const std::uint32_t height = bigEndian(bytes.constData() + 20);
    const int bitsPerChannel = static_cast<unsigned char>(bytes[24]);
    return width >= 1 && height >= 1 && width <= kSide && height <= kSide && bitsPerChannel <= 8;
}

// The copy's bytes: a regular file of the user's, opened without following a
// link; empty for anything else.
QByteArray ownRegularFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray bytes;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size > 0 &&
        static_cast<std::size_t>(st.st_size) <= kFileLimit) {
        bytes.resize(static_cast<qsizetype>(st.st_size));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got), got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        bytes.truncate(got);
    }
    ::close(fd);
    return bytes;
}

// Copies written by hand by earlier versions went to "<name>.png.brindlemoor
// <pid>_<thread>" first; one whose run was killed mid-write stays unless
// swept. The atomic writer sweeps its own.
void sweepEarlierTemporaries(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t at = name.find(".png.brindlemoor");
        if (at == std::string::npos) continue;
        const std::string rest = name.substr(at + 16);
        const std::size_t underscore = rest.find('_');
        if (underscore == 0 || underscore == std::string::npos || underscore > 9 ||
            rest.find_first_not_of("0123456789_") != std::string::npos)
            continue;
        const pid_t maker = static_cast<pid_t>(std::stol(rest.substr(0, underscore)));
        if (maker <= 0 || maker == ::getpid() || it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
        if (::kill(maker, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
    }
}

}  // namespace

std::optional<QImage> find(const std::string& file, const FileStamp& stamp) {
    const auto dir = folder(false);
    if (!dir) return std::nullopt;
    const QString uri = uriOf(file);
    const QByteArray bytes = ownRegularFile(fileFor(*dir, uri));
    if (!smallPngHeader(bytes)) return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    QImage copy = reader.read();
    if (copy.isNull() || copy.width() > kSide || copy.height() > kSide || !describes(copy, uri, stamp))
        return std::nullopt;
    return copy;
}

void keep(const std::string& file, const FileStamp& stamp, const QImage& image) {
    if (image.isNull() || image.width() > kSide || image.height() > kSide) return;
    const auto dir = folder(true);
    if (!dir) return;
    const QString uri = uriOf(file);
    const fs::path target = fileFor(*dir, uri);
    // The writer follows a link; a link where a copy goes is nobody's copy.
    struct stat st{};
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return;
    QImage marked = image;
    marked.setText(QStringLiteral("Software"), QLatin1String(kSoftware));
    marked.setText(QStringLiteral("Thumb::URI"), uri);
    marked.setText(QStringLiteral("Thumb::MTime"), seconds(stamp));
    marked.setText(QLatin1String(kNanoseconds), nanoseconds(stamp));
    marked.setText(QStringLiteral("Thumb::Size"), QString::number(stamp.size));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(marked)) return;
    try {
        AtomicFile out(target, target.string());
        out.write(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
        out.commit(0600);
    } catch (const FileError&) {
        // Not kept: the next start decodes the file again.
        return;
    }
    sweepEarlierTemporaries(*dir);
}

}  // namespace platform::kept
