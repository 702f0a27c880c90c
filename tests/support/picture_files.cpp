#include "support/picture_files.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

namespace testsupport {

namespace {

// One image written as a one-image icon file by Qt: its 16-byte directory
// entry and its data, taken apart again to be joined with the others.
struct Entry {
    QByteArray directory;
    QByteArray data;
};

Entry iconEntry(const IconImage& image) {
    QImage picture(image.size, image.size, QImage::Format_ARGB32);
    picture.fill(image.color);
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    if (!writer.write(picture))
        throw std::runtime_error("cannot write an icon: " + writer.errorString().toStdString());
    const quint32 size = qFromLittleEndian<quint32>(file.constData() + 6 + 8);
    const quint32 offset = qFromLittleEndian<quint32>(file.constData() + 6 + 12);
    return Entry{file.mid(6, 16), file.mid(offset, size)};
}

}  // namespace

void writeIconFile(const std::filesystem::path& file, const std::vector<IconImage>& images) {
    std::vector<Entry> entries;
    for (const IconImage& image : images) entries.push_back(iconEntry(image));
    QByteArray out;
    const quint16 header[3] = {0, 1, static_cast<quint16>(entries.size())};
    for (quint16 h : header) out.append(reinterpret_cast<const char*>(&h), 2);  // little-endian hosts only
    quint32 offset = 6 + 16 * static_cast<quint32>(entries.size());
    for (Entry& e : entries) {
        qToLittleEndian<quint32>(offset, e.directory.data() + 12);
        offset += static_cast<quint32>(e.data.size());
        out += e.directory;
    }
    for (const Entry& e : entries) out += e.data;
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size())
        throw std::runtime_error("cannot write " + file.string());
}

void writeBitmapFile(const std::filesystem::path& file, int width, int height, QColor color) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    if (!picture.save(QString::fromStdString(file.string()), "BMP"))
        throw std::runtime_error("cannot write " + file.string());
}

void writePngFile(const std::filesystem::path& file, int width, int height, QColor color) {
    std::filesystem::create_directories(file.parent_path());
    // One bit a pixel keeps a huge picture cheap for the test to make.
    QImage picture(width, height, QImage::Format_Mono);
    picture.setColorTable({color.rgb(), qRgb(0, 0, 0)});
    picture.fill(0);
    if (!picture.save(QString::fromStdString(file.string()), "PNG"))
        throw std::runtime_error("cannot write " + file.string());
}

const char* describe(BadPicture kind) {
    switch (kind) {
    case BadPicture::Fifo: return "a FIFO";
    case BadPicture::Folder: return "a folder";
    case BadPicture::Device: return "a device";
    case BadPicture::Truncated: return "a truncated bitmap";
    case BadPicture::BadCrc: return "a PNG with a bad checksum";
    case BadPicture::LyingHeader: return "a bitmap whose header lies";
    }
    return "?";
}

std::string testName(BadPicture kind) {
    std::string name = describe(kind);
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

namespace {
QByteArray fileBytes(const std::filesystem::path& file) {
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + file.string());
    return f.readAll();
}
void putBytes(const std::filesystem::path& file, const QByteArray& bytes) {
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.string());
}
}  // namespace

void makeBadPicture(const std::filesystem::path& file, BadPicture kind) {
    std::filesystem::create_directories(file.parent_path());
    switch (kind) {
    case BadPicture::Fifo:
        if (::mkfifo(file.c_str(), 0644) != 0) throw std::runtime_error("cannot make a FIFO " + file.string());
        return;
    case BadPicture::Folder: std::filesystem::create_directory(file); return;
    case BadPicture::Device: std::filesystem::create_symlink("/dev/zero", file); return;
    case BadPicture::Truncated: {
        writeBitmapFile(file, 64, 48, Qt::blue);
        const QByteArray whole = fileBytes(file);
        putBytes(file, whole.left(whole.size() / 2));
        return;
    }
    case BadPicture::BadCrc: {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        // The checksum follows the chunk's type and data: flip its last byte.
        const int at = png.indexOf("IDAT");
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at - 4);
        const int crcEnd = at + 4 + static_cast<int>(length) + 4;
        png[crcEnd - 1] = static_cast<char>(png[crcEnd - 1] ^ 0x5A);
        putBytes(file, png);
        return;
    }
    case BadPicture::LyingHeader: {
        // A 1-bit bitmap's header and colour table, 62 bytes, then 92 of rows.
        QImage picture(32, 23, QImage::Format_Mono);
        picture.fill(0);
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        bmp = bmp.left(154);
        qToLittleEndian<quint32>(154, bmp.data() + 2);
        qToLittleEndian<qint32>(30000, bmp.data() + 18);
        qToLittleEndian<qint32>(30000, bmp.data() + 22);
        putBytes(file, bmp);
        return;
    }
    }
}

FifoRelease::FifoRelease(std::filesystem::path fifo, std::chrono::seconds deadline)
    : fifo_(std::move(fifo)), thread_([this, deadline] {
          std::unique_lock lock(mutex_);
          auto wait = std::chrono::milliseconds(deadline);
          while (!stop_.wait_for(lock, wait, [this] { return stopping_; })) {
              // A writer that opens without waiting succeeds only while a
              // reader waits; closing it at once gives that reader the end of
              // the file. Done again and again until the test is over.
              const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) {
                  blocked_ = true;
                  ::close(fd);
              }
              wait = std::chrono::milliseconds(100);
          }
      }) {}

FifoRelease::~FifoRelease() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    thread_.join();
}

bool FifoRelease::blocked() const {
    std::lock_guard lock(mutex_);
    return blocked_;
}

}  // namespace testsupport
