#include "engine/physics/TransformVersion.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine::physics_detail {

std::uint64_t PoseVersionOf(const Transform& from, const Transform* stop) {
    if (stop == nullptr) {
        return from.poseVersion();
    }
    // Stamps only grow, so the newest own change on the way is the one to compare.
    std::uint64_t version = 0;
    for (const Transform* node = &from; node != nullptr && node != stop; node = node->parent()) {
        version = std::max(version, node->ownVersion());
    }
    return version;
}

int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* node = transform.parent(); node != nullptr; node = node->parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace engine::physics_detail
