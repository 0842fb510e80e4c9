#pragma once
// A ribbon behind a moving object, drawn through the object's recent world positions.
//
// While emitting, each LateUpdate adds the object's position when it has moved at least
// minVertexDistance from the newest point; points older than `time` seconds (game time) fall
// off the end. The points live in a fixed ring (the newest `capacity` are kept), so a trail
// allocates nothing per frame. Clear() drops them all, for a mover that jumps.

#include <cstddef>

#include "engine/render/Renderer.h"
#include "engine/render/TrailPoints.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    static constexpr std::size_t kDefaultCapacity = 64;

    explicit TrailRenderer(std::size_t capacity = kDefaultCapacity) : points_(capacity) {}

    RendererKind kind() const override { return RendererKind::Trail; }

    bool emitting = true;
    float time = 0.5f;  // seconds a point lasts
    float width = 0.1f;
    float minVertexDistance = 0.05f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    // Oldest first.
    const TrailPoints& points() const { return points_; }
    std::size_t positionCount() const { return points_.size(); }
    Vector3 GetPosition(std::size_t index) const { return points_.at(index).position; }
    void Clear() { points_.Clear(); }

    void LateUpdate() override;

private:
    void DropExpired(double now);
    void Sample(double now);

    TrailPoints points_;
};

}  // namespace engine
