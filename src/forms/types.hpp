#pragma once
// Small value types shared by every part of the forms runtime: units,
// colours, fonts, pictures and the answers of message boxes.
#include <cstdint>
#include <string>

namespace forms {

// Positions and sizes are twips: 1440 to the inch, 15 to a pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// A colour as the old runtime held it: 0x00BBGGRR. Values with the high bit
// set name a system colour (0x800000NN, NN the system colour index), which
// the renderer maps to its own palette.
using Color = std::uint32_t;

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Color rgb(int red, int green, int blue) {
    return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr Rgb splitColor(Color c) {
    return Rgb{static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)};
}
constexpr bool isSystemColor(Color c) { return (c & 0x80000000u) != 0; }
constexpr int systemColorIndex(Color c) { return static_cast<int>(c & 0xFF); }

namespace syscolor {
inline constexpr Color windowBackground = 0x80000005u;  // text boxes, lists
inline constexpr Color windowText = 0x80000008u;
inline constexpr Color buttonFace = 0x8000000Fu;         // buttons, forms, labels
inline constexpr Color buttonText = 0x80000012u;
inline constexpr Color windowFrame = 0x80000006u;
}  // namespace syscolor

// A font as a control carries it. Size is in points and may be fractional
// (8.25, 9.75); the names are the Windows face names, kept as given.
struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool operator==(const Font&) const = default;
};

// A picture is named, never held: a DOS file path ("c:\pics\maze.bmp") or
// the name of an embedded drawing (":/brindlemoor/..."); empty for none.
// The renderer decodes it (platform::pictureSource resolves either kind).
using Picture = std::string;

// Where a bar docks in its form.
enum class Align { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

// Mouse buttons and shift state as the old runtime passed them to handlers.
namespace mouse {
inline constexpr int left = 1;
inline constexpr int right = 2;
inline constexpr int middle = 4;
}  // namespace mouse
namespace shiftkey {
inline constexpr int shift = 1;
inline constexpr int ctrl = 2;
inline constexpr int alt = 4;
}  // namespace shiftkey

// Message box answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// The access key of a caption: the character after a single "&" ("E&xit"
// -> 'x'); "&&" is a literal ampersand. 0 when there is none.
char accessKey(const std::string& caption);
// The caption as displayed, with the access-key marks removed.
std::string plainCaption(const std::string& caption);

}  // namespace forms
