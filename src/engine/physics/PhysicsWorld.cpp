/*
 * Keeps the list of live worlds and runs the fixed step, handing the rest to the WorldState it
 * owns. Helpers such as StepSync, PoseWriter and WorldQueries are built around that state for one
 * call, so what must last from step to step lives in the state. In a step the results pass through
 * the state too: the sweeps and the collector run between BeginStep and Commit, and handlers run
 * last, in Deliver.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/SceneHost.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ContactCollector.h"
#include "engine/physics/MoverSweeps.h"
#include "engine/physics/PoseWriter.h"
#include "engine/physics/StepSync.h"
#include "engine/physics/WorldQueries.h"
#include "engine/physics/WorldState.h"

namespace engine {
namespace {

// Live worlds, oldest first; the newest is current.
std::vector<PhysicsWorld*>& LiveWorlds() {
    // Built on first use, so a world made during static initialisation finds it ready. The
    // pointers own nothing: the constructor adds a world and the destructor takes it out.
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

}  // namespace

PhysicsWorld::PhysicsWorld(SceneHost& host)
    : host_(host), state_(std::make_unique<physics_detail::WorldState>(*this)) {
    host_.AddSystem(*this);
    LiveWorlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Off the list first, so that Current and ForHost cannot return this world while it is being
    // torn down. The state was given a reference to this world, so it is freed here, while the
    // other members still exist.
    std::erase(LiveWorlds(), this);
    LeaveHost();
    state_.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

// Searching from the back finds the newest: with worlds A (host 1), B (host 2) and C (host 1),
// host 1 gives C. Addresses alone are compared, so a null host simply matches nothing.
PhysicsWorld* PhysicsWorld::ForHost(const SceneHost* host) {
    const auto& worlds = LiveWorlds();
    const auto found =
        std::find_if(worlds.rbegin(), worlds.rend(),
                     [host](const PhysicsWorld* world) { return &world->host_ == host; });
    return found != worlds.rend() ? *found : nullptr;
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    physics_detail::WorldState& state = *state_;
    physics_detail::StepSync(state).BeforeStep();
    // With 0 substeps Bullet takes one step of exactly the time passed in and keeps no remainder:
    // 0.02 s in is 0.02 s simulated.
    state.bullet.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    physics_detail::PoseWriter(state).Run();
    state.contacts.BeginStep();
    physics_detail::MoverSweeps(state).Run();
    physics_detail::ContactCollector(state).Run();
    // PoseWriter reads movedByCall, so the marks must last until it has run. They are cleared
    // before Deliver, so that a mark set while handlers run is kept for the next step.
    for (const auto& body : state.bodies) {
        body->teleported = false;
        body->movedByCall = false;
    }
    state.contacts.Commit();
    state.contacts.Deliver();
}

Vector3 PhysicsWorld::gravity() const {
    return physics_detail::ToEngine(state_->gravity);
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    state_->SetGravity(physics_detail::ToBullet(gravity));
}

bool PhysicsWorld::autoSyncTransforms() const {
    return state_->autoSyncTransforms;
}

void PhysicsWorld::SetAutoSyncTransforms(bool sync) {
    state_->autoSyncTransforms = sync;
}

void PhysicsWorld::SyncTransforms() {
    state_->SyncForQuery();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit& hit, LayerMask mask, bool hitTriggers) {
    return physics_detail::WorldQueries(*state_).Raycast(origin, direction, maxDistance, hit, mask,
                                                         hitTriggers);
}

int PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, std::vector<Collider*>& out,
                                LayerMask mask) {
    return physics_detail::WorldQueries(*state_).OverlapSphere(centre, radius, out, mask);
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(state_->bodies.size());
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(state_->colliders.size());
}

int PhysicsWorld::formedJointCount() const {
    return static_cast<int>(std::count_if(state_->joints.begin(), state_->joints.end(),
                                          [](const auto& joint) { return joint->formed(); }));
}

}  // namespace engine
