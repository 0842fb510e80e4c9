/*
 * Passes calls from game code on to the current physics world, which is looked up afresh on every
 * call, and falls back to a fixed answer when there is none. Default gravity and the layer matrix
 * belong to the process instead, so they can be set before a world exists.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Transform* RaycastHit::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

PhysicsWorld* Physics::world() {
    return PhysicsWorld::Current();
}

namespace {

Vector3& DefaultGravity() {
    static Vector3 gravity = Physics::kDefaultGravity;
    return gravity;
}

}  // namespace

Vector3 Physics::gravity() {
    const PhysicsWorld* current = world();
    return current != nullptr ? current->gravity() : DefaultGravity();
}

Vector3 Physics::defaultGravity() {
    return DefaultGravity();
}

void Physics::SetDefaultGravity(const Vector3& gravity) {
    DefaultGravity() = gravity;
}

// Without a world this does nothing; in particular, it does not change the default gravity.
void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* current = world()) {
        current->SetGravity(gravity);
    }
}

// Without a world this returns false and leaves `hit` as the caller passed it.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit& hit, LayerMask mask, bool hitTriggers) {
    PhysicsWorld* current = world();
    return current != nullptr &&
           current->Raycast(origin, direction, maxDistance, hit, mask, hitTriggers);
}

int Physics::OverlapSphere(const Vector3& centre, float radius, std::vector<Collider*>& out,
                           LayerMask mask) {
    PhysicsWorld* current = world();
    if (current == nullptr) {
        // Results left from an earlier call must not pass for results of this one.
        out.clear();
        return 0;
    }
    return current->OverlapSphere(centre, radius, out, mask);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* current = world()) {
        current->SyncTransforms();
    }
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    LayerCollisionMatrix::SetTouches(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // An out-of-range layer reads as ignored, because Touches is false for it.
    return !LayerCollisionMatrix::Touches(layerA, layerB);
}

}  // namespace engine
