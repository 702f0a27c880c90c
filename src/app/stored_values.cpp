/*
 * Each function parses stored text with the store's conversions, then turns away values the window
 * cannot take.
 */
#include "app/stored_values.hpp"

#include "platform/pictures.hpp"
#include "store/conversions.hpp"

namespace brindlemoor {

namespace {
constexpr std::uint32_t kLastSystemColor = 0x80000018u;
constexpr double kLargestPointSize = 2048;
}  // namespace

std::optional<forms::Color> StoredColor(std::string_view text) {
    auto value = ToColor(text);
    if (!value) return std::nullopt;
    const auto color = static_cast<std::uint32_t>(*value);
    // A plain 0x00BBGGRR value passes as it is.
    if (color <= 0x00FFFFFFu) return color;
    // A value with high bits set passes only as a system colour no greater than kLastSystemColor.
    if (forms::isSystemColor(color) && color <= kLastSystemColor) return color;
    return std::nullopt;
}

std::optional<double> StoredPointSize(std::string_view text) {
    auto size = ToPointSize(text);
    // For example, "4096" parses but is larger than 2048, so it is refused.
    if (!size || *size > kLargestPointSize) return std::nullopt;
    return size;
}

std::optional<forms::Picture> StoredPicture(std::string_view fileName) {
    // An empty name clears the picture rather than failing.
    if (fileName.empty()) return forms::Picture{};
    if (!platform::pictureSource(fileName)) return std::nullopt;
    return forms::Picture(fileName);
}

}  // namespace brindlemoor
