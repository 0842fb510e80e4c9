#pragma once
// A "WIDTHxHEIGHT" size from the command line.

#include <optional>
#include <string_view>

namespace app {

struct WindowSize {
    int width = 1280;
    int height = 720;
};

constexpr int kLargestWindowSide = 16384;

// Empty for anything but two positive integers up to kLargestWindowSide joined by 'x'.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

}  // namespace app
