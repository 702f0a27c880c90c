#include "view/picture_sizes.hpp"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <algorithm>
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
    // Indices run from 0 to the image count, which the reader gives as an int.
    const auto at = [&](int i) -> const QSize& { return sizes[static_cast<std::size_t>(i)]; };
    const auto area = [&](int i) { return at(i).width() * at(i).height(); };
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
        if (at(i).isEmpty()) continue;
        if (smallest < 0 || area(i) < area(smallest)) smallest = i;
        const bool fits = at(i).width() <= room.width() && at(i).height() <= room.height();
        if (fits && (best < 0 || area(i) > area(best))) best = i;
    }
    return best >= 0 ? best : smallest;
}

}  // namespace

QPixmap loadPictureFor(const forms::Picture& picture, const QSize& room) {
    // Only a regular file that decodes is opened: a FIFO would hang here.
    const auto source = platform::pictureSource(picture);
    if (!source) return {};
    const QString path = qs(*source);
    const QFileInfo info(path);
    const QDateTime modified = path.startsWith(':') ? QDateTime() : info.lastModified();
    const std::vector<QSize> sizes = imageSizes(path, modified);
    const int index = chosenImage(sizes, room);
    return decodedImage(path, std::max(index, 0), room);
}

}  // namespace view
