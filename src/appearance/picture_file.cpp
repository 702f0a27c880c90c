#include "appearance/picture_file.hpp"

#include <string>

#include "app/stored_values.hpp"
#include "appearance/error_trap.hpp"

namespace brindlemoor {

forms::Picture LoadPictureFile(std::string_view fileName) {
    auto picture = StoredPicture(fileName);
    if (!picture) throw PictureLoadFailed(std::string(fileName));
    return *picture;
}

}  // namespace brindlemoor
