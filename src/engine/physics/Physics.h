#pragma once
// Static front end over the newest physics world, for game code (like Time over the scene
// host). Without a world, queries find nothing and gravity reads the default.

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class PhysicsWorld;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if any
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;

    Transform* transform() const;
};

class Physics {
public:
    static inline const Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    static PhysicsWorld* world();

    // The newest world's gravity (the default without a world).
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    // What worlds start with; process-wide, like the layer matrix (see PhysicsSettings).
    static Vector3 defaultGravity();
    static void SetDefaultGravity(const Vector3& gravity);

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                        RaycastHit& hit, LayerMask mask = kAllLayers, bool hitTriggers = true);
    static int OverlapSphere(const Vector3& centre, float radius, std::vector<Collider*>& out,
                             LayerMask mask = kAllLayers);

    // See PhysicsWorld::autoSyncTransforms.
    static void SyncTransforms();

    // The layer collision matrix (process-wide, see LayerCollisionMatrix).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
