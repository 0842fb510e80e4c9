#pragma once
// The sky: a full-screen vertical gradient from the sky material's "_ColorLow" at the bottom
// of the view to its "_ColorHigh" at the top, drawn on the far plane after the world so only
// the pixels nothing covers are filled. Expects depth testing with GL_LEQUAL.

#include "engine/core/Math.h"
#include "render/ShaderProgram.h"

namespace render {

class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    void Draw(const engine::Color& low, const engine::Color& high, int viewportHeight) const;

private:
    ShaderProgram program_;
    int lowLocation_;
    int highLocation_;
    int heightLocation_;
    unsigned emptyArray_ = 0;  // a core context draws only with a vertex array bound
};

}  // namespace render
