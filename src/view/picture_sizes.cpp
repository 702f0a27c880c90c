/*
 * Picks which image of a decoded picture a control shows in a given room. decodedPicture supplies
 * the images, chosenImage picks one by size, and drawnImage turns that image into the pixmap.
 */
#include "view/picture_sizes.hpp"

#include <algorithm>
#include <vector>

#include "platform/picture_decoder.hpp"
#include "view/host_look.hpp"

namespace view {

namespace {

// Skips empty images, then keeps the largest by area that fits the room in both width and height;
// if none fits, it keeps the smallest. It returns -1 only when every image is empty. Example: with
// 16x16, 32x32 and 48x48 in a 40x40 room it picks 32x32; in a 10x10 room it picks 16x16.
int chosenImage(const std::vector<QImage>& images, const QSize& room) {
    int best = -1;
    int smallest = -1;
    const auto at = [&](int i) { return images[static_cast<std::size_t>(i)].size(); };
    const auto area = [&](int i) { return at(i).width() * at(i).height(); };
    for (int i = 0; i < static_cast<int>(images.size()); ++i) {
        if (at(i).isEmpty()) continue;
        if (smallest < 0 || area(i) < area(smallest)) smallest = i;
        const bool fits = at(i).width() <= room.width() && at(i).height() <= room.height();
        if (fits && (best < 0 || area(i) > area(best))) best = i;
    }
    return best >= 0 ? best : smallest;
}

}  // namespace

QPixmap loadPictureFor(const forms::Picture& picture, const QSize& room) {
    // Never waits: a picture still being decoded shows once it is ready.
    const platform::DecodedPicture decoded = platform::decodedPicture(picture, room);
    if (decoded.images.empty()) return {};
    // std::max turns -1 (every image empty) into index 0.
    const int index = std::max(chosenImage(decoded.images, room), 0);
    return drawnImage(decoded.images[static_cast<std::size_t>(index)], decoded.shrunk, room);
}

}  // namespace view
