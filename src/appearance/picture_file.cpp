#include "appearance/picture_file.hpp"

#include <string>

#include "appearance/error_trap.hpp"
#include "platform/pictures.hpp"

namespace brindlemoor {

forms::Picture LoadPictureFile(std::string_view fileName) {
    if (fileName.empty()) return forms::Picture{};
    const platform::PictureProbe probe = platform::probePicture(fileName);
    if (!probe.source) throw PictureLoadFailed(std::string(fileName), probe.problem);
    return forms::Picture(fileName);
}

}  // namespace brindlemoor
