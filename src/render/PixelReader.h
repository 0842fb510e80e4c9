#pragma once
// Reading the drawn frame back (before the buffer swap) and writing it as a PNG file.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // bottom row first, as OpenGL reads it

    // (x, y) with y from the bottom, as screen positions are.
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

Pixels ReadFrame(int width, int height);
// False when the file cannot be written. The frame's alpha is left out: a frame is opaque.
bool WritePng(const std::filesystem::path& file, const Pixels& pixels);
// With the alpha as it stands, for a picture whose alpha was set on purpose (an icon's
// see-through corners).
bool WriteRgbaPng(const std::filesystem::path& file, const Pixels& pixels);

}  // namespace render
