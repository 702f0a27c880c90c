#pragma once
// A picture loaded from a file the user names, for a button or a window.
#include <string_view>

#include "forms/types.hpp"

namespace brindlemoor {

// The picture in the file that a DOS path names (an icon, a bitmap or any
// other format the platform reads). Throws PictureLoadFailed when the file
// is missing or is no picture; the empty name gives the empty picture.
forms::Picture LoadPictureFile(std::string_view fileName);

}  // namespace brindlemoor
