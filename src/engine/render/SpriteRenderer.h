#pragma once
// A flat picture by sprite name, tinted by a colour; a billboard turns to face the camera.

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    explicit SpriteRenderer(std::string spriteName = {}) : sprite(std::move(spriteName)) {}

    RendererKind kind() const override { return RendererKind::Sprite; }

    std::string sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool billboard = false;
    // Drawn after the UI, over it and over the scene: aids the player aims with, which a HUD
    // panel must not hide.
    bool overUi = false;
    // A billboard is never drawn narrower than this many pixels, so it still reads far off or
    // in a small view; 0 lets it shrink with distance.
    float minimumPixelSize = 0.0f;
};

}  // namespace engine
