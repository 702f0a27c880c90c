#pragma once
// Stored text turned into what a window shows. The store can be mended by
// hand, so each returns nullopt for text the window cannot take, and the
// caller keeps the value the window already has.
#include <optional>
#include <string_view>

#include "forms/types.hpp"

namespace brindlemoor {

// A colour 0x00BBGGRR (or one of the system's colours, as the old runtime
// accepted them) from the decimal text of a 32-bit signed integer.
std::optional<forms::Color> StoredColor(std::string_view text);

// A point size a font can take.
std::optional<double> StoredPointSize(std::string_view text);

// A picture to show for a stored file name: the name itself when the file
// exists and holds a picture; the empty picture for the empty name.
std::optional<forms::Picture> StoredPicture(std::string_view fileName);

}  // namespace brindlemoor
