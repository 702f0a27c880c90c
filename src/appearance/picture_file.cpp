#include "appearance/picture_file.hpp"

#include <string>

#include "appearance/error_trap.hpp"
#include "store/stored_values.hpp"

namespace brindlemoor {

forms::Picture LoadPictureFile(std::string_view fileName) {
    auto picture = StoredPicture(fileName);
    if (!picture) throw PictureLoadFailed(std::string(fileName));
    return *picture;
}

}  // namespace brindlemoor
