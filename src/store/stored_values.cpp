/*
 * Checks stored text after the shared conversions: colours against plain RGB or the listed system
 * colours, point sizes against a ceiling, picture names by a quick probe.
 */
#include "store/stored_values.hpp"

#include "platform/pictures.hpp"
#include "store/conversions.hpp"

namespace brindlemoor {

namespace {
// The system's colours, as the old runtime numbered them.
constexpr std::uint32_t kSystemColor = 0x80000000u;
constexpr std::uint32_t kLastSystemColor = 0x80000018u;
constexpr double kLargestPointSize = 2048;
}  // namespace

std::optional<std::uint32_t> StoredColor(std::string_view text) {
    auto value = ToColor(text);
    if (!value) return std::nullopt;
    const auto color = static_cast<std::uint32_t>(*value);
    if (color <= 0x00FFFFFFu) return color;
    // With the high bit set, 0x80000005 passes, while 0x80000019 and 0x81000000 both fail.
    if ((color & kSystemColor) != 0 && color <= kLastSystemColor) return color;
    return std::nullopt;
}

std::optional<double> StoredPointSize(std::string_view text) {
    auto size = ToPointSize(text);
    // A size of 2048 itself passes; 2048.5 fails.
    if (!size || *size > kLargestPointSize) return std::nullopt;
    return size;
}

std::optional<ShownPicture> StoredPicture(std::string_view fileName) {
    // The empty name is accepted at once as the empty picture, with judged left true.
    if (fileName.empty()) return ShownPicture{};
    // A board build must not wait for any picture's decode.
    const platform::PictureProbe glance = platform::glancePicture(fileName);
    if (!glance.source) return std::nullopt;
    return ShownPicture{std::string(fileName), glance.judged};
}

}  // namespace brindlemoor
