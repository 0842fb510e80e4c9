#pragma once
// Raycasts and sphere overlaps against every collider in the world (static, on bodies,
// triggers), filtered by the colliders' own layers, with candidates from the broadphase and
// exact shape tests after. Internal to the physics folder.

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
struct RaycastHit;
}  // namespace engine

namespace engine::physics_detail {

class WorldState;

class WorldQueries {
public:
    explicit WorldQueries(WorldState& state) : state_(state) {}

    int OverlapSphere(const Vector3& centre, float radius, std::vector<Collider*>& out,
                      LayerMask mask);
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 RaycastHit& hit, LayerMask mask, bool hitTriggers);

private:
    WorldState& state_;
};

}  // namespace engine::physics_detail
