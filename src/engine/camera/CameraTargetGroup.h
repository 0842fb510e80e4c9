#pragma once
// A set of transforms that a virtual camera frames together.
//
// Each target has a weight (its pull on the centre) and a radius (the room it needs around
// its position). Destroyed targets and weights of zero or less do not count. The centre is
// the weighted mean of the counted positions; the bounding sphere is centred there and holds
// every counted target's own sphere. With nothing counted, both sit at the group's own
// position with radius 0.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

struct CameraTarget {
    Ref<Transform> target;
    float weight = 1.0f;
    float radius = 0.0f;
};

struct BoundingSphere {
    Vector3 center{0.0f};
    float radius = 0.0f;
};

class CameraTargetGroup : public Component {
public:
    // Replaces the whole list (reusing its storage).
    void SetTargets(const std::vector<CameraTarget>& targets) { targets_ = targets; }
    // The same without a list to copy from: one target, or `count` empty entries.
    void SetOnlyTarget(const CameraTarget& only) { targets_.assign(1, only); }
    void SetEmptyTargets(std::size_t count) { targets_.assign(count, CameraTarget{}); }
    // Replaces one entry of the list, keeping its size; an index past the end is refused.
    bool SetTarget(std::size_t index, const CameraTarget& target);
    const std::vector<CameraTarget>& targets() const { return targets_; }

    Vector3 Center() const;
    BoundingSphere Sphere() const;

private:
    static bool Counts(const CameraTarget& target);

    std::vector<CameraTarget> targets_;
};

}  // namespace engine
