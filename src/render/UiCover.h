#pragma once
// The page that hides what is under it, as a frame draws it (see UiRenderer): the same cover at
// the same size lies over the same picture.

#include <cstdint>

namespace engine {
class RectTransform;
}

namespace render {

struct UiCover {
    const engine::RectTransform* element = nullptr;
    std::uint32_t color = 0;  // the fill as drawn, packed as ImGui packs it, alpha included
    int width = 0;
    int height = 0;

    bool operator==(const UiCover&) const = default;
};

}  // namespace render
