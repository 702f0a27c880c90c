#include "appearance/picture_file.hpp"

#include <chrono>
#include <string>

#include "appearance/error_trap.hpp"
#include "forms/runtime.hpp"
#include "platform/pictures.hpp"

namespace brindlemoor {

forms::Picture LoadPictureFile(std::string_view fileName) {
    if (fileName.empty()) return forms::Picture{};
    // The picture is decoded apart; meanwhile the windows stay painted and
    // the user's input waits for the answer, at most the wait's bound: a
    // file still being read then is said so, and nothing is stored.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(platform::pictureWaitLimit());
    std::optional<platform::PictureProbe> found;
    while (!(found = platform::probePictureWithin(fileName, 0.05))) {
        if (Clock::now() >= deadline)
            throw PictureLoadFailed(std::string(fileName), platform::PictureProblem::Unanswered);
        forms::runtime().doEventsButInput();
    }
    const platform::PictureProbe& probe = *found;
    if (!probe.source) throw PictureLoadFailed(std::string(fileName), probe.problem);
    return forms::Picture(fileName);
}

}  // namespace brindlemoor
