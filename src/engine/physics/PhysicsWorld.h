#pragma once
// The physics world of one scene host: a frame system that steps Bullet once per fixed step.
//
// A fixed step: bring the world in line with the scene (new and removed colliders and bodies,
// layer and matrix changes, teleported and kinematic bodies, pending moves), step Bullet once
// with the fixed step and no substeps, write the poses back to the objects, move the triggers
// to their objects (sweeping from their previous pose, so what they crossed is reported too),
// sweep fast bodies, then deliver the contacts found, in order. Handlers may switch objects off,
// move or destroy them: a switched-off or destroyed-marked object gets no further calls in that
// delivery, and a collider leaving the world ends its trigger contacts at once (exit goes to the
// partner that is still active).
//
// Bullet runs without motion states, so game code reads the stepped pose, never an
// interpolated one. Every Bullet object and query carries an explicit group (its object's layer
// bit) and mask (its layer's row of the LayerCollisionMatrix).
//
// The world registers itself with the host; components register with the world of their host
// when they are enabled, so make the world before the objects. The world and its host may be
// destroyed in either order, and so may the world and its components.

#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class SceneHost;
class Collider;
struct RaycastHit;
namespace physics_detail {
class WorldState;
class ComponentLink;
}  // namespace physics_detail

class PhysicsWorld final : public FrameSystem {
public:
    explicit PhysicsWorld(SceneHost& host);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The newest world, or null.
    static PhysicsWorld* Current();
    // The newest world of that host, or null.
    static PhysicsWorld* ForHost(const SceneHost* host);

    void FixedStep(float fixedDeltaTime) override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    // Queries first catch up with transforms moved since the last step (about 10 us for a few
    // hundred colliders). Switched off, they see the poses of the last step (and of the last
    // SyncTransforms), which suits many queries in a row; new and removed colliders count
    // either way.
    bool autoSyncTransforms() const;
    void SetAutoSyncTransforms(bool sync);
    void SyncTransforms();

    // Nearest hit along the ray within maxDistance (a non-finite distance is taken as 1e5 m).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 RaycastHit& hit, LayerMask mask = kAllLayers, bool hitTriggers = true);
    // Colliders (static, on bodies, triggers) whose shape comes within `radius` of `centre`,
    // each once. Clears `out` first; allocates nothing while `out` has room.
    int OverlapSphere(const Vector3& centre, float radius, std::vector<Collider*>& out,
                      LayerMask mask = kAllLayers);

    SceneHost& host() const { return host_; }
    int bodyCount() const;
    int colliderCount() const;
    // Joints acting now.
    int formedJointCount() const;

private:
    friend class physics_detail::ComponentLink;

    SceneHost& host_;
    std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace engine
