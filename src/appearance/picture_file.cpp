#include "appearance/picture_file.hpp"

#include <string>

#include "appearance/error_trap.hpp"
#include "forms/runtime.hpp"
#include "platform/pictures.hpp"

namespace brindlemoor {

forms::Picture LoadPictureFile(std::string_view fileName) {
    if (fileName.empty()) return forms::Picture{};
    // A large picture is decoded apart; meanwhile the windows stay painted
    // and the user's input waits for the answer.
    std::optional<platform::PictureProbe> found;
    while (!(found = platform::probePictureWithin(fileName, 0.05))) forms::runtime().doEventsButInput();
    const platform::PictureProbe& probe = *found;
    if (!probe.source) throw PictureLoadFailed(std::string(fileName), probe.problem);
    return forms::Picture(fileName);
}

}  // namespace brindlemoor
