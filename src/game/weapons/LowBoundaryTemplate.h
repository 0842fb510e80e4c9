#pragma once
// Builds the volume under the whole play field that takes back whatever falls out of it.

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class LowBoundaryManager;

class LowBoundaryTemplate {
public:
    // Its top lies below the ground's underside, so nothing resting on the field touches it.
    static constexpr float kTop = -3.0f;
    static constexpr float kDepth = 50.0f;
    static constexpr float kWidth = 1000.0f;  // along x and z, well past the ground's edges

    // `root` becomes the boundary, placed in world coordinates.
    static LowBoundaryManager& Build(engine::GameObject& root);
};

}  // namespace game
