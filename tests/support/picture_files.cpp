#include "support/picture_files.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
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

}  // namespace testsupport
