/*
 * Collects ribbon segments as plain coloured triangles on the CPU, then uploads and draws them in
 * one call. Add and AddLine both go through AddQuad, which appends six vertices per segment. Draw
 * leaves the list as it is, so Clear has to come before the next set is gathered. Construction,
 * drawing and destruction need a current OpenGL context.
 */
#include "render/TrailBatch.h"

#include <epoxy/gl.h>

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/TrailRenderer.h"

namespace render {
namespace {

// The locations 0 and 1 have to match the attribute indices set up in the constructor. There is no
// model matrix, so positions go in already placed in the space the view-projection matrix expects.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

TrailBatch::TrailBatch()
    : program_(kVertex, kFragment), viewProjectionLocation_(program_.Uniform("uViewProjection")) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The buffer must be bound before the attribute pointers are set, since the vertex array
    // records the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

TrailBatch::~TrailBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// The alpha argument replaces color.a, which is not read here.
void TrailBatch::Push(const engine::Vector3& position, const engine::Color& color, float alpha) {
    vertices_.push_back({{position.x, position.y, position.z}, {color.r, color.g, color.b, alpha}});
}

void TrailBatch::Add(const engine::TrailRenderer& trail, const engine::Vector3& cameraPosition) {
    const std::size_t count = trail.positionCount();
    const float halfWidth = trail.width * 0.5f;
    // Written as i + 1 < count so that zero or one point adds nothing and count - 1 is never zero
    // in the divisions. With 5 points and alpha 0.8, the first segment runs from 0 to 0.2 and the
    // last from 0.6 to 0.8; neighbours agree where they meet.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // Oldest point transparent, newest at the trail's own alpha.
        const float alphaA = trail.color.a * static_cast<float>(i) / static_cast<float>(count - 1);
        const float alphaB =
            trail.color.a * static_cast<float>(i + 1) / static_cast<float>(count - 1);
        AddQuad(trail.GetPosition(i), trail.GetPosition(i + 1), trail.color, alphaA, alphaB,
                halfWidth, cameraPosition);
    }
}

void TrailBatch::AddLine(const engine::Vector3& from, const engine::Vector3& to,
                         const engine::Color& color, float halfWidth,
                         const engine::Vector3& cameraPosition) {
    AddQuad(from, to, color, color.a, color.a, halfWidth, cameraPosition);
}

void TrailBatch::AddQuad(const engine::Vector3& a, const engine::Vector3& b,
                         const engine::Color& color, float alphaA, float alphaB, float halfWidth,
                         const engine::Vector3& cameraPosition) {
    // Perpendicular to both the segment and the line of sight from a, so the ribbon shows its full
    // width to the camera. For a at the origin, b at (2,0,0) and the camera at (0,0,5) it is
    // (0,-10,0), and a half width of 0.5 scales it to (0,-0.5,0).
    const engine::Vector3 across = glm::cross(b - a, cameraPosition - a);
    const float length = glm::length(across);
    // Near zero when the ends coincide or the camera looks straight along the segment; there is no
    // sideways direction then, and the division below would blow up.
    if (length < 1e-6f) {
        return;
    }
    const engine::Vector3 side = across * (halfWidth / length);
    // Two triangles sharing the diagonal from a - side to b + side.
    Push(a - side, color, alphaA);
    Push(a + side, color, alphaA);
    Push(b + side, color, alphaB);
    Push(a - side, color, alphaA);
    Push(b + side, color, alphaB);
    Push(b - side, color, alphaB);
}

void TrailBatch::Draw(const glm::mat4& viewProjection) {
    if (vertices_.empty()) {
        return;
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > bufferCapacity_) {
        // Doubling leaves headroom, so a slowly growing set does not reallocate every frame. The
        // new storage starts without contents, which is fine as the whole list is uploaded next.
        bufferCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    // The program has to be in use before the matrix is set, because glUniform writes to the
    // current program.
    program_.Use();
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
}

}  // namespace render
