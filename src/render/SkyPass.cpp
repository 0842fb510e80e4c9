/*
 * Fills the background with a single triangle whose fragments blend two colours by their height in
 * the viewport. The constructor looks up the uniforms once, and Draw sets them and draws without
 * any vertex buffer, leaving its program and empty array bound.
 */
#include "render/SkyPass.h"

#include <epoxy/gl.h>

namespace render {
namespace {

// One triangle that covers the screen, made from the vertex number alone.
constexpr const char* kVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);  // on the far plane
}
)";

// At a height of 1000, t is 0.5 at row 450 and reaches 1 at row 900.
constexpr const char* kFragment = R"(#version 330 core
uniform vec4 uLow;
uniform vec4 uHigh;
uniform float uHeight;
out vec4 fragColor;
void main() {
    // Rows near the top are the zenith colour exactly, so the sky reads true at the top edge.
    float t = clamp(gl_FragCoord.y / (uHeight * 0.9), 0.0, 1.0);
    fragColor = vec4(mix(uLow.rgb, uHigh.rgb, t), 1.0);
}
)";

}  // namespace

SkyPass::SkyPass()
    : program_(kVertex, kFragment),
      lowLocation_(program_.Uniform("uLow")),
      highLocation_(program_.Uniform("uHigh")),
      heightLocation_(program_.Uniform("uHeight")) {
    glGenVertexArrays(1, &emptyArray_);
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &emptyArray_);
}

void SkyPass::Draw(const engine::Color& low, const engine::Color& high, int viewportHeight) const {
    // The sky leaves the depth buffer untouched; writing is on afterwards, whatever the caller
    // had.
    glDepthMask(GL_FALSE);
    program_.Use();
    glUniform4f(lowLocation_, low.r, low.g, low.b, low.a);
    glUniform4f(highLocation_, high.r, high.g, high.b, high.a);
    glUniform1f(heightLocation_, static_cast<float>(viewportHeight));
    glBindVertexArray(emptyArray_);
    // Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), which encloses the whole screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace render
