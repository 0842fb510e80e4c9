#pragma once
// Icons the UI names by sprite, drawn as shapes: the coin, the two power-ups and the three
// upgrades. No image files ship, so a sprite this painter does not know stays a plain rect.
//
// Each icon fills the square centred in its rect, in its own colours multiplied by the
// image's tint; a sprite name ending in "-off" is the same icon greyed.

#include <imgui.h>

#include <string_view>

#include "engine/core/Math.h"

namespace render {

class IconPainter {
public:
    // Whether the sprite is one of the icons; draws it when it is.
    static bool Paint(ImDrawList& draw, std::string_view sprite, ImVec2 min, ImVec2 max,
                      const engine::Color& tint, float alpha);
};

}  // namespace render
