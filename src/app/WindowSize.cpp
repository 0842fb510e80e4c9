/*
 * Splits the text at its first 'x' and accepts it only when both halves are whole numbers in
 * range.
 */
#include "app/WindowSize.h"

#include <charconv>

namespace app {
namespace {

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up all of the text: "1280x720x2" leaves "720x2" as the second half,
    // where parsing stops early and the size is refused. An empty half fails with an error.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > kLargestWindowSide) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = ParseSide(text.substr(0, x));
    const std::optional<int> height = ParseSide(text.substr(x + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return WindowSize{*width, *height};
}

}  // namespace app
