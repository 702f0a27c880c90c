#pragma once
// The launcher's own look, declared once: the white behind the name labels
// (and the game buttons), and the face the dialogs ask their questions in.
#include "forms/types.hpp"

namespace brindlemoor::look {

inline constexpr forms::Color kWhite = 0x00FFFFFF;
inline const forms::Font kDialogFont{.name = "MS Sans Serif", .size = 9.75};
inline const forms::Font kDialogBoldFont{.name = "MS Sans Serif", .size = 9.75, .bold = true};

}  // namespace brindlemoor::look
