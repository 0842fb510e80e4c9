/*
 * Keeps each registered component's record in an owning list and mirrors it into Bullet, which
 * holds only raw pointers to the records' objects. The Add calls touch no Bullet object: they file
 * a record and raise a dirty flag, and EnsureStructure lets the resolver act on the flags before a
 * query. Leaving happens at once: joints break first, then the body or object goes, then the links
 * between records. A body goes through three states, in the world, stowed or out of Bullet, and
 * its record may be freed only in the last.
 */
#include "engine/physics/WorldState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ComponentLink.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/StepSync.h"
#include "engine/physics/StructureResolver.h"
#include "engine/physics/TransformVersion.h"
#include "engine/physics/UnmovedPairs.h"

namespace engine::physics_detail {
namespace {

// Moves the record out of the list and hands its ownership to the caller, or returns null when the
// owner is null or not in this list. The search compares addresses, and the records left behind
// keep their order.
template <class Record, class Owner>
std::unique_ptr<Record> TakeRecord(std::vector<std::unique_ptr<Record>>& records,
                                   const Owner* owner) {
    if (owner == nullptr) {
        return nullptr;
    }
    const auto found = std::find_if(records.begin(), records.end(),
                                    [owner](const auto& record) { return record.get() == owner; });
    if (found == records.end()) {
        return nullptr;
    }
    // Moved out before the erase, which would otherwise destroy the record along with its slot.
    std::unique_ptr<Record> taken = std::move(*found);
    records.erase(found);
    return taken;
}

// The pairs of one proxy that the pair filter now refuses.
class RefusedPairs final : public btOverlapCallback {
public:
    RefusedPairs(const btBroadphaseProxy& proxy, const btOverlappingPairCache& pairs)
        : proxy_(proxy), pairs_(pairs) {}
    bool processOverlap(btBroadphasePair& pair) override {
        // Returning true makes Bullet's pair cache remove the pair. Both proxies' filter fields
        // are read here, so they must already hold the new values.
        return (pair.m_pProxy0 == &proxy_ || pair.m_pProxy1 == &proxy_) &&
               !pairs_.needsBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
    }

private:
    const btBroadphaseProxy& proxy_;
    const btOverlappingPairCache& pairs_;
};

// Pairs one proxy with every proxy whose box overlaps its own, where the filter allows it
// (a pair that is there already stays as it is).
class AllowedPairs final : public btBroadphaseAabbCallback {
public:
    AllowedPairs(btBroadphaseProxy& proxy, btOverlappingPairCache& pairs)
        : proxy_(proxy), pairs_(pairs) {}
    bool process(const btBroadphaseProxy* other) override {
        // The proxy's own box overlaps itself, so the tree search reports it too. The cache
        // applies the filter when a pair is added, so a refused one never gets in.
        if (other != &proxy_) {
            pairs_.addOverlappingPair(&proxy_, const_cast<btBroadphaseProxy*>(other));
        }
        return true;
    }

private:
    btBroadphaseProxy& proxy_;
    btOverlappingPairCache& pairs_;
};

// Far outside any field, where stowed bodies' boxes wait.
const btVector3 kStowedBoxMin(btScalar(-1e6), btScalar(-1e6), btScalar(-1e6));
// One unit wide on each axis. In single precision, numbers near a million are 0.0625 apart, so
// adding 1 still gives a box with volume.
const btVector3 kStowedBoxMax = kStowedBoxMin + btVector3(1, 1, 1);

}  // namespace

// Members are built in the order the header declares them: the configuration comes before the two
// create functions that look up Bullet's default algorithms in it, and the dispatcher, broadphase
// and solver before the world that takes their addresses.
WorldState::WorldState(PhysicsWorld& world)
    : owner(world),
      capsuleBox(*configuration.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE,
                                                                BOX_SHAPE_PROXYTYPE),
                 false),
      boxCapsule(*configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE,
                                                                CAPSULE_SHAPE_PROXYTYPE),
                 true),
      dispatcher(&configuration),
      bullet(&dispatcher, &broadphase, &solver, &configuration),
      gravity(ToBullet(Physics::defaultGravity())),
      matrixRevision(LayerCollisionMatrix::revision()) {
    // The dispatcher keeps the addresses of these members, which is one reason why a WorldState
    // can't be copied.
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           &capsuleBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                           &boxCapsule);
    bullet.getPairCache()->setOverlapFilterCallback(&pairFilter);
    dispatcher.setNearCallback(&NearCallbackSkippingUnmovedPairs);
    // Static colliders sleep and are refreshed by hand when they move.
    bullet.setForceUpdateAllAabbs(false);
    // With this on, Bullet would give motion states poses interpolated one fixed step behind the
    // simulation.
    bullet.setLatencyMotionStateInterpolation(false);
    bullet.setGravity(gravity);
}

// Bullet's world would otherwise outlive the records, since the lists are declared after it and so
// destroyed first, and its own destructor would walk over freed objects.
WorldState::~WorldState() {
    DetachEverything();
}

// ---- registration --------------------------------------------------------------------------

void WorldState::AddCollider(Collider& collider) {
    if (ComponentLink::Record(collider) != nullptr) {
        return;
    }
    PhysicsWorld* home = ComponentLink::World(collider);
    if (home != nullptr && home != &owner) {
        ComponentLink::State(*home).ReleaseCollider(collider);
    }
    // The parked record is looked up before Bind sets the new link. It returns under a fresh id:
    // if two colliders got 1 and 2 and the first is switched off and on, it comes back as 3, at
    // the end of the list.
    std::unique_ptr<ColliderRecord> record =
        TakeRecord(parkedColliders, ComponentLink::Parked(collider));
    if (record != nullptr) {
        record->Reactivate(nextColliderId++);
    } else {
        record = std::make_unique<ColliderRecord>(collider, nextColliderId++);
    }
    ComponentLink::Bind(collider, &owner, record.get());
    colliders.push_back(std::move(record));
    // The collider has no place in Bullet yet; the next structure run decides its role.
    structureDirty = true;
}

// The record is filed and the link changed before LeaveWorld delivers contacts, so whatever that
// delivery runs finds the collider already parked. The reference stays good through the move,
// because only the owning pointer changes hands.
void WorldState::ParkCollider(Collider& collider) {
    std::unique_ptr<ColliderRecord> record = TakeRecord(colliders, ComponentLink::Record(collider));
    if (record == nullptr) {
        return;
    }
    ColliderRecord& parked = *record;
    parkedColliders.push_back(std::move(record));
    ComponentLink::Park(collider, owner, parked);
    LeaveWorld(parked);
}

// Both lookups come before Bind clears the link, and the local pointers keep the records alive
// while LeaveWorld still works on them. A parked record needs no more than freeing, as parking
// already took its object out of Bullet.
void WorldState::ReleaseCollider(Collider& collider) {
    // Whichever record it has goes on return.
    const std::unique_ptr<ColliderRecord> parked =
        TakeRecord(parkedColliders, ComponentLink::Parked(collider));
    const std::unique_ptr<ColliderRecord> record =
        TakeRecord(colliders, ComponentLink::Record(collider));
    ComponentLink::Bind(collider, nullptr, nullptr);
    if (record != nullptr) {
        LeaveWorld(*record);
    }
}

// A part can't leave alone: its whole body is taken out and marked for rebuilding. Anything else,
// a record not yet placed included, goes through ExtractObject. Contacts are forgotten only after
// that, then delivered.
void WorldState::LeaveWorld(ColliderRecord& record) {
    if (record.role == ColliderRole::BodyPart) {
        DetachPart(record);
    } else {
        ExtractObject(record);
    }
    contacts.Forget(record);
    contacts.Deliver();
}

void WorldState::AddBody(Rigidbody& body) {
    if (ComponentLink::Record(body) != nullptr) {
        return;
    }
    PhysicsWorld* home = ComponentLink::World(body);
    if (home != nullptr && home != &owner) {
        ComponentLink::State(*home).ReleaseBody(body);
    }
    std::unique_ptr<BodyRecord> record = TakeRecord(parkedBodies, ComponentLink::Parked(body));
    if (record != nullptr) {
        record->Reactivate();
    } else {
        record = std::make_unique<BodyRecord>(body);
    }
    BodyRecord& added = *record;
    ComponentLink::Bind(body, &owner, &added);
    bodies.push_back(std::move(record));
    // A raw pointer to the record just filed in bodies. LeaveWorld erases it again, so both lists
    // name the same bodies.
    bodiesByDepth.push_back(&added);
    structureDirty = true;
}

// Unlike ReleaseBody, this doesn't discard: the stowed Bullet body stays in Bullet's world with
// its proxy, ready for InsertBody to unstow.
void WorldState::ParkBody(Rigidbody& body) {
    std::unique_ptr<BodyRecord> record = TakeRecord(bodies, ComponentLink::Record(body));
    if (record == nullptr) {
        return;
    }
    BodyRecord& parked = *record;
    parkedBodies.push_back(std::move(record));
    ComponentLink::Park(body, owner, parked);
    LeaveWorld(parked);
    parked.Park();
}

void WorldState::ReleaseBody(Rigidbody& body) {
    // Whichever record it has goes on return.
    const std::unique_ptr<BodyRecord> parked =
        TakeRecord(parkedBodies, ComponentLink::Parked(body));
    const std::unique_ptr<BodyRecord> record = TakeRecord(bodies, ComponentLink::Record(body));
    ComponentLink::Bind(body, nullptr, nullptr);
    // LeaveWorld only stows the body, so Discard must follow before the record is freed on return;
    // Bullet would otherwise keep a pointer to a dead body. A parked record can be stowed too and
    // needs the same.
    if (record != nullptr) {
        LeaveWorld(*record);
        Discard(*record);
    }
    if (parked != nullptr) {
        Discard(*parked);
    }
}

// Joints go first, while their bodies are still in place. The parts stay registered as colliders
// without a body, and the raised flag has the resolver place them anew.
void WorldState::LeaveWorld(BodyRecord& record) {
    BreakJointsOf(record);
    ExtractBody(record);
    for (ColliderRecord* part : record.parts) {
        part->role = ColliderRole::Unplaced;
        part->body = nullptr;
    }
    // Each extraction takes the trigger off the list.
    while (!record.triggers.empty()) {
        ExtractObject(*record.triggers.front());
    }
    std::erase(bodiesByDepth, &record);
    structureDirty = true;
}

// Joints are never parked: a joint gets a new record each time it is added, and jointsDirty leaves
// the rest to the next structure run.
void WorldState::AddJoint(Joint& joint) {
    if (ComponentLink::Record(joint) != nullptr) {
        return;
    }
    joints.push_back(std::make_unique<JointRecord>(joint));
    ComponentLink::Bind(joint, &owner, joints.back().get());
    jointsDirty = true;
}

void WorldState::RemoveJoint(Joint& joint) {
    std::unique_ptr<JointRecord> record = TakeRecord(joints, ComponentLink::Record(joint));
    ComponentLink::Bind(joint, nullptr, nullptr);
    // The constraint must leave Bullet before the record is freed at the end of this method.
    if (record != nullptr) {
        record->Break(bullet);
    }
}

// ---- Bullet membership ---------------------------------------------------------------------

int WorldState::GroupOf(int layer) const {
    return static_cast<int>(Layers::MaskOf(layer));
}

// A mask of 0 shares no bit with any group, which is how an object is kept in the broadphase while
// it detects nothing.
int WorldState::MaskOf(int layer, bool detect) const {
    return detect ? static_cast<int>(LayerCollisionMatrix::RowMask(layer)) : 0;
}

// A collider without a body always detects; one on a body follows the body's switch.
bool WorldState::Detects(const ColliderRecord& record) const {
    return record.body == nullptr || record.body->component.detectCollisions();
}

// The record must not be in the world, as the reset would wipe the broadphase handle Bullet needs
// to remove the object. The object keeps its address from one placement to the next.
void WorldState::InsertObject(ColliderRecord& record) {
    if (record.object == nullptr) {
        record.object = std::make_unique<btCollisionObject>();
    } else {
        // A new object in the old storage: nothing of its last stay carries over.
        *record.object = btCollisionObject();
    }
    btCollisionObject* object = record.object.get();
    object->setCollisionShape(record.bulletShape.get());
    // The tag tells code that gets this object back from Bullet that the user pointer is a
    // ColliderRecord.
    object->setUserPointer(&record);
    object->setUserIndex(kColliderObjectTag);
    const btTransform pose = record.PoseFromTransform();
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    if (record.role == ColliderRole::Trigger) {
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Asleep, Bullet's box pass leaves it alone (and its broadphase leaf settles among the
        // still ones); the world refreshes its box when it moves, and the dispatcher still
        // pairs it as an awake object.
        object->forceActivationState(ISLAND_SLEEPING);
        // Starts the sweep at the new place, so that a start left from an earlier placement isn't
        // used.
        record.sweepFrom = pose;
        if (record.body != nullptr) {
            record.body->triggers.push_back(&record);
        }
    } else {
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->forceActivationState(ISLAND_SLEEPING);
    }
    // Shape and pose have to be set by now, because adding the object computes its box from them.
    record.layer = record.gameObject().layer();
    bullet.addCollisionObject(object, GroupOf(record.layer), MaskOf(record.layer, Detects(record)));
    record.inWorld = true;
}

// Harmless on a record that isn't placed. The role and body are read before they are reset, since
// they decide whether the body's trigger list has to let go of this record.
void WorldState::ExtractObject(ColliderRecord& record) {
    if (record.inWorld) {
        bullet.removeCollisionObject(record.object.get());
        record.inWorld = false;
    }
    if (record.role == ColliderRole::Trigger && record.body != nullptr) {
        record.body->RemoveTrigger(record);
    }
    record.role = ColliderRole::Unplaced;
    record.body = nullptr;
}

// Needs a record whose body is set. The body record stays registered, and the dirty flag gets it
// rebuilt from the parts that remain.
void WorldState::DetachPart(ColliderRecord& record) {
    BodyRecord& body = *record.body;
    BreakJointsOf(body);
    ExtractBody(body);
    body.RemovePart(record);
    record.role = ColliderRole::Unplaced;
    record.body = nullptr;
    structureDirty = true;
}

// Settings come first, because the static test below must see the component's flags and not the
// static flag that stowing left. A body first added as static and now moving is discarded, which
// clears stowed and sends it to addRigidBody; one first added as moving is unstowed and keeps its
// proxy.
void WorldState::InsertBody(BodyRecord& body) {
    body.ApplySettings(gravity);
    body.layer = body.component.gameObject().layer();
    const int group = GroupOf(body.layer);
    const int mask = MaskOf(body.layer, body.component.detectCollisions() && body.solid());
    if (body.stowed && body.addedStatic && !body.body->isStaticObject()) {
        // Bullet steps only the bodies that were not static when they were added.
        Discard(body);
    }
    if (body.stowed) {
        Unstow(*body.body, group, mask);
        body.stowed = false;
    } else {
        bullet.addRigidBody(body.body.get(), group, mask);
        // Recorded only on a real add. Stowing makes a body static for a while but doesn't change
        // which of Bullet's lists it is in.
        body.addedStatic = body.body->isStaticObject();
        // Bullet hands every added body the world's gravity.
        body.ApplyGravity(gravity);
    }
    body.inWorld = true;
}

// Does nothing unless the body is in the world, so callers needn't check. Afterwards stowed is
// true and inWorld false; the two are never both true.
void WorldState::ExtractBody(BodyRecord& body) {
    if (body.inWorld) {
        // Static and asleep, Bullet's steps pass it by; and not kinematic, for Bullet works
        // out every kinematic body's velocity before each step unless it sleeps in an island
        // (a fallen rag doll's frozen bones, a living one's, pooled bodies: each step, for good).
        // Switching on again sets the flags from the component.
        const int flags = body.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        body.body->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        Stow(*body.body);
        body.stowed = true;
        body.inWorld = false;
    }
}

// Outside the world only the layer is noted, as InsertObject works out the filter again.
void WorldState::RefreshFilter(ColliderRecord& record) {
    record.layer = record.gameObject().layer();
    btBroadphaseProxy* proxy = record.inWorld ? record.object->getBroadphaseHandle() : nullptr;
    if (proxy != nullptr) {
        Refilter(*proxy, GroupOf(record.layer), MaskOf(record.layer, Detects(record)));
    }
}

void WorldState::RefreshFilter(BodyRecord& body) {
    body.layer = body.component.gameObject().layer();
    btBroadphaseProxy* proxy = body.inWorld ? body.body->getBroadphaseHandle() : nullptr;
    if (proxy != nullptr) {
        Refilter(*proxy, GroupOf(body.layer),
                 MaskOf(body.layer, body.component.detectCollisions() && body.solid()));
    }
    // Triggers take their detect switch from the body, so a change there must reach them too.
    for (ColliderRecord* trigger : body.triggers) {
        RefreshFilter(*trigger);
    }
}

// Bullet's own refresh would give the object a new proxy, and every pair of it new collision
// algorithms: the proxy stays, pairs the filter now refuses go and pairs it now allows come.
void WorldState::Refilter(btBroadphaseProxy& proxy, int group, int mask) {
    // Both fields are set before either pass, as the filter reads them from the proxy.
    proxy.m_collisionFilterGroup = group;
    proxy.m_collisionFilterMask = mask;
    btOverlappingPairCache& pairs = *broadphase.getOverlappingPairCache();
    RefusedPairs refused(proxy, pairs);
    pairs.processAllOverlappingPairs(&refused, &dispatcher);
    AllowedPairs allowed(proxy, pairs);
    // Searches with the box stored in the proxy, which therefore has to be current.
    broadphase.aabbTest(proxy.m_aabbMin, proxy.m_aabbMax, allowed);
}

// Drops the collision algorithms of the proxy's pairs, then clears the filter before the box
// moves, so that the move can't make new pairs.
void WorldState::Stow(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
    // Forced, because the plain setter leaves a body alone whose deactivation is disabled.
    object.forceActivationState(DISABLE_SIMULATION);
    // Its box waits far from everything: left where the body stood, every search of the
    // broadphase trees there (a moving body's new box, a sweep, a query) would visit it only
    // to be refused. Unstowing boxes it where it is again.
    broadphase.setAabb(proxy, kStowedBoxMin, kStowedBoxMax, &dispatcher);
}

// The box must come back before Refilter, which would otherwise look for partners around the
// far-off waiting box.
void WorldState::Unstow(btCollisionObject& object, int group, int mask) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    bullet.updateSingleAabb(&object);
    Refilter(*proxy, group, mask);
}

// Acts only on a stowed body, so one in the world has to go through ExtractBody first.
void WorldState::Discard(BodyRecord& record) {
    if (record.stowed) {
        bullet.removeRigidBody(record.body.get());
        record.stowed = false;
    }
}

// Only the constraints go; the joint records stay listed, and jointsDirty asks for them to be made
// again.
void WorldState::BreakJointsOf(const BodyRecord& body) {
    for (const auto& joint : joints) {
        if (joint->Involves(body)) {
            joint->Break(bullet);
            jointsDirty = true;
        }
    }
}

// ---- keeping up with the scene -------------------------------------------------------------

void WorldState::EnsureStructure() {
    // However many components came or went since the last run, one run settles them all.
    if (structureDirty || jointsDirty) {
        StructureResolver(*this).Run();
    }
}

void WorldState::SyncForQuery() {
    StepSync(*this).CatchUpWithScene();
}

void WorldState::PrepareQuery() {
    // Without automatic syncing a query may see old poses, but never an unresolved structure.
    if (autoSyncTransforms) {
        SyncForQuery();
    } else {
        EnsureStructure();
    }
}

void WorldState::SetGravity(const btVector3& newGravity) {
    // Bullet's setter passes sleeping bodies by and knows nothing of a component's own settings,
    // so each body is given its gravity afterwards. Parked bodies get the stored value when they
    // are inserted again.
    gravity = newGravity;
    bullet.setGravity(newGravity);
    for (const auto& body : bodies) {
        body->ApplyGravity(newGravity);
    }
}

// Constraints go before the bodies they join. Every component is unlinked, so one that outlives
// the world doesn't point at a freed record.
void WorldState::DetachEverything() {
    for (const auto& joint : joints) {
        joint->Break(bullet);
        ComponentLink::Bind(joint->joint, nullptr, nullptr);
    }
    for (const auto& body : bodies) {
        // Extracting turns a body in the world into a stowed one, the only kind Discard removes.
        ExtractBody(*body);
        Discard(*body);
        ComponentLink::Bind(body->component, nullptr, nullptr);
    }
    for (const auto& collider : colliders) {
        if (collider->inWorld) {
            bullet.removeCollisionObject(collider->object.get());
        }
        ComponentLink::Bind(collider->collider, nullptr, nullptr);
    }
    for (const auto& body : parkedBodies) {
        Discard(*body);
        ComponentLink::Bind(body->component, nullptr, nullptr);
    }
    for (const auto& collider : parkedColliders) {
        ComponentLink::Bind(collider->collider, nullptr, nullptr);
    }
    // Contacts and the raw pointers by depth are cleared while the records they concern still
    // exist.
    contacts.Clear();
    joints.clear();
    bodiesByDepth.clear();
    bodies.clear();
    parkedBodies.clear();
    colliders.clear();
    parkedColliders.clear();
}

}  // namespace engine::physics_detail
