#pragma once
// Pictures for a given room. An icon file often holds one image per size;
// the button shows the one that suits its room instead of whichever the
// file lists first.
#include <QPixmap>
#include <QSize>

#include "forms/types.hpp"

namespace view {

// From a file of several images: the largest that fits the room, or, when
// none fits, the smallest. Any other picture as loadPicture gives it.
QPixmap loadPictureFor(const forms::Picture& picture, const QSize& room);

}  // namespace view
