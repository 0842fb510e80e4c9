#pragma once
// What the physics world reads of a transform chain to spot moves made by game code between
// steps: the version stamps that every change pushes down to the transforms it moves (see
// Transform). Internal to the physics folder.

#include <cstdint>

namespace engine {
class Transform;
}

namespace engine::physics_detail {

// The latest stamp of a change that moves `from` relative to `stop`, an ancestor or `from`
// itself: from `from` up to, but not including, `stop`. With a null stop, the whole chain's.
std::uint64_t PoseVersionOf(const Transform& from, const Transform* stop = nullptr);

// Number of ancestors.
int DepthOf(const Transform& transform);

}  // namespace engine::physics_detail
