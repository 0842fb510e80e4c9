/*
 * Copies the back buffer into memory and writes such copies as PNG files, with or without alpha.
 * Rows stay bottom first in memory and are flipped only on writing.
 */
#include "render/PixelReader.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace render {

Pixels ReadFrame(int width, int height) {
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Rows must follow each other without padding, since Pixels::At finds them from the width
    // alone.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    return pixels;
}

bool WritePng(const std::filesystem::path& file, const Pixels& pixels) {
    // The frame's alpha is whatever blending left there; a picture of it is opaque.
    std::vector<std::uint8_t> rgb;
    // Three of every four bytes are kept, so 8 bytes of RGBA become 6.
    rgb.reserve(pixels.rgba.size() / 4 * 3);
    for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
        rgb.insert(rgb.end(), pixels.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                   pixels.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    // PNG rows go top first.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(file.c_str(), pixels.width, pixels.height, 3, rgb.data(),
                          pixels.width * 3) != 0;
}

bool WriteRgbaPng(const std::filesystem::path& file, const Pixels& pixels) {
    // The flip is a global setting in stb, so each writer sets it for itself.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(file.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                          pixels.width * 4) != 0;
}

}  // namespace render
