#include "view/picture_sizes.hpp"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <vector>

#include "platform/pictures.hpp"
#include "view/look.hpp"

namespace view {

namespace {

// The sizes of a file's images, known once per version of the file: the
// board asks again at every build. Empty for a file of one image.
struct Sizes {
    QDateTime modified;
    std::vector<QSize> sizes;
};

QHash<QString, Sizes>& sizeCache() {
    static QHash<QString, Sizes> cache;
    return cache;
}

std::vector<QSize> imageSizes(const QString& path, const QDateTime& modified) {
    auto& cache = sizeCache();
    if (auto it = cache.constFind(path); it != cache.constEnd() && it->modified == modified) return it->sizes;
    std::vector<QSize> sizes;
    QImageReader reader(path);
    const int count = reader.imageCount();
    for (int i = 0; count > 1 && i < count; ++i) {
        if (!reader.jumpToImage(i)) break;
        QSize size = reader.size();
        if (!size.isValid()) size = reader.read().size();
        sizes.push_back(size);
    }
    cache.insert(path, Sizes{modified, sizes});
    return sizes;
}

int chosenImage(const std::vector<QSize>& sizes, const QSize& room) {
    int best = -1;
    int smallest = -1;
    const auto area = [&](int i) { return sizes[i].width() * sizes[i].height(); };
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
        if (sizes[i].isEmpty()) continue;
        if (smallest < 0 || area(i) < area(smallest)) smallest = i;
        const bool fits = sizes[i].width() <= room.width() && sizes[i].height() <= room.height();
        if (fits && (best < 0 || area(i) > area(best))) best = i;
    }
    return best >= 0 ? best : smallest;
}

}  // namespace

QPixmap loadPictureFor(const forms::Picture& picture, const QSize& room) {
    const auto source = platform::pictureLocation(picture);
    if (!source) return {};
    const QString path = qs(*source);
    const QFileInfo info(path);
    const QDateTime modified = path.startsWith(':') ? QDateTime() : info.lastModified();
    const std::vector<QSize> sizes = imageSizes(path, modified);
    const int index = chosenImage(sizes, room);
    if (index < 0) return loadPicture(picture);

    static QHash<QString, std::pair<QDateTime, QPixmap>> images;
    const QString key = path + '|' + QString::number(index);
    if (auto it = images.constFind(key); it != images.constEnd() && it->first == modified) return it->second;
    QImageReader reader(path);
    if (!reader.jumpToImage(index)) return loadPicture(picture);
    const QPixmap pixmap = QPixmap::fromImage(reader.read());
    images.insert(key, {modified, pixmap});
    return pixmap;
}

}  // namespace view
