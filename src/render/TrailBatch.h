#pragma once
// The ribbons of every trail (or of debug lines) in one vertex buffer: each segment between two recent positions
// becomes a quad turned towards the camera, fading out towards the oldest point.
//
// The vertex list and the buffer are kept and only grow, so a frame allocates nothing once
// the largest set of trails has been seen. Drawn blended without depth writes, which the
// caller sets, so see-through ribbons do not hide what lies behind them.

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "render/ShaderProgram.h"

namespace engine {
class TrailRenderer;
}

namespace render {

class TrailBatch {
public:
    TrailBatch();
    ~TrailBatch();
    TrailBatch(const TrailBatch&) = delete;
    TrailBatch& operator=(const TrailBatch&) = delete;

    void Clear() { vertices_.clear(); }
    bool empty() const { return vertices_.empty(); }
    void Add(const engine::TrailRenderer& trail, const engine::Vector3& cameraPosition);
    // One segment of even colour, as a ribbon of the given half width turned to the camera.
    void AddLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color,
                 float halfWidth, const engine::Vector3& cameraPosition);
    void Draw(const glm::mat4& viewProjection);

private:
    struct Vertex {
        float position[3];
        float color[4];
    };

    void AddQuad(const engine::Vector3& a, const engine::Vector3& b, const engine::Color& color,
                 float alphaA, float alphaB, float halfWidth, const engine::Vector3& cameraPosition);
    void Push(const engine::Vector3& position, const engine::Color& color, float alpha);

    ShaderProgram program_;
    int viewProjectionLocation_;
    std::vector<Vertex> vertices_;
    std::size_t bufferCapacity_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
};

}  // namespace render
