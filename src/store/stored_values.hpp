#pragma once
// Stored text turned into what a window shows. The store can be mended by
// hand, so each returns nullopt for text the window cannot take, and the
// caller keeps the value the window already has. Every folder may use
// them: the board builds from them, the dialogs check a chosen picture.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brindlemoor {

// A colour 0x00BBGGRR (or one of the system's colours, as the old runtime
// accepted them) from the decimal text of a 32-bit signed integer.
std::optional<std::uint32_t> StoredColor(std::string_view text);

// A point size a font can take.
std::optional<double> StoredPointSize(std::string_view text);

// A picture to show for a stored file name: the name itself when the file
// exists and holds a picture; the empty picture for the empty name. A file
// not decoded yet counts as a picture while it is decoded apart, and says
// so (platform::glancePicture): its decode may still find it none.
struct ShownPicture {
    std::string picture;
    bool judged = true;
};
std::optional<ShownPicture> StoredPicture(std::string_view fileName);

}  // namespace brindlemoor
