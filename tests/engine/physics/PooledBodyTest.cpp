// Pooled objects are switched off and on again and again; each time back they must behave like
// new ones, whatever they did before and whatever was changed while they were off.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;
using physics_testing::ContactLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Allowed gap, in metres for positions and m/s for velocities, between a reused body and its new
// twin or the computed free fall. Checks of a body resting on the floor use a wider 0.02, since
// contact does not settle that exactly.
constexpr float kTolerance = 1e-3f;
// Edge of the cube, so one resting on the floor at y = 0 has its centre at 0.25.
constexpr float kBoxSize = 0.5f;
// The layer alone blocks nothing. The test that uses it first switches off the pair with layer 0,
// where the floor is.
constexpr int kLayerPassingTheFloor = 8;

class PooledBodyTest : public physics_testing::PhysicsFixture {
protected:
    // Top face at y = 0, wide enough for twins side by side.
    GameObject& MakeFloor() {
        GameObject& floor = Make("floor", {0.0f, -0.5f, 0.0f});
        AddBox(floor, {40.0f, 1.0f, 10.0f});
        return floor;
    }

    // A box body such as a pooled projectile.
    GameObject& MakeProjectile(const std::string& name, const Vector3& position) {
        GameObject& projectile = Make(name, position);
        AddBox(projectile, Vector3(kBoxSize));
        AddBody(projectile);
        return projectile;
    }

    // Off, put somewhere else, on again: what a pool does between two uses.
    static void Respawn(GameObject& object, const Vector3& position, const Quaternion& rotation) {
        object.SetActive(false);
        // The pose is set while the object is off, so the move is a new placement and not a motion
        // the world could sweep along or turn into speed.
        object.transform().SetPositionAndRotation(position, rotation);
        object.SetActive(true);
    }
};

// ---- a body back from the pool moves like a new one ----------------------------------------

TEST_F(PooledBodyTest, RespawnedBodyFallsAndLandsLikeANewOneEveryTime) {
    MakeFloor();
    GameObject& pooled = MakeProjectile("pooled", {5.0f, 1.0f, 0.0f});
    ContactLog& pooledLog = AddProbe(pooled);
    Rigidbody& pooledBody = *pooled.GetComponent<Rigidbody>();
    // A turn about the vertical axis keeps the cube's lower face level, so it lands flat, while a
    // rotation lost in the respawn would still show against the twin.
    const Quaternion yaw = engine::math::Euler({0.0f, 30.0f, 0.0f});
    for (int use = 1; use <= 3; ++use) {
        // Give it speed and spin to forget, then send it back and drop it beside a new twin.
        pooledBody.SetVelocity({3.0f, 4.0f, 0.0f});
        pooledBody.SetAngularVelocity({0.0f, 0.0f, 5.0f});
        Step(3);
        Respawn(pooled, {5.0f, 2.0f, 0.0f}, yaw);
        // The twin starts 10 m away along x at the same height, far enough that the two do not
        // touch. It is made afresh for each use, so it has no past of its own.
        GameObject& twin = MakeProjectile("twin", {-5.0f, 2.0f, 0.0f});
        twin.transform().SetRotation(yaw);
        ContactLog& twinLog = AddProbe(twin);
        float positionGap = 0.0f;
        float velocityGap = 0.0f;
        float turnGap = 0.0f;
        for (int step = 0; step < 50; ++step) {
            Step();
            // Shifts the twin by the 10 m between the two starting points, from x = -5 to 5, so
            // that equal motion gives a gap of 0.
            const Vector3 twinPosition = twin.transform().position() + Vector3(10.0f, 0.0f, 0.0f);
            const Vector3 twinVelocity = twin.GetComponent<Rigidbody>()->velocity();
            // The dot product of two unit quaternions is 1 or -1 for the same rotation, as q and
            // -q turn alike. The absolute value makes both count as no difference.
            const float sameTurn =
                std::abs(glm::dot(pooled.transform().rotation(), twin.transform().rotation()));
            // Keeps the largest gap over the 50 steps instead of the last one. Two bodies at rest
            // on the floor would agree at the end even if they had fallen differently.
            positionGap =
                std::max(positionGap, glm::length(pooled.transform().position() - twinPosition));
            velocityGap = std::max(velocityGap, glm::length(pooledBody.velocity() - twinVelocity));
            turnGap = std::max(turnGap, 1.0f - sameTurn);
        }
        SCOPED_TRACE("use " + std::to_string(use));
        EXPECT_LT(positionGap, kTolerance);
        EXPECT_LT(velocityGap, kTolerance);
        EXPECT_LT(turnGap, kTolerance);
        EXPECT_NEAR(pooled.transform().position().y, 0.5f * kBoxSize, 0.02f);
        EXPECT_THAT(twinLog.calls, ElementsAre("collide:floor"));
        // The pooled object keeps one log across its uses, so it must hold one landing per use:
        // two lines after the second. The twin's log is new and holds one.
        EXPECT_EQ(pooledLog.calls, std::vector<std::string>(use, "collide:floor"));
        host.Destroy(twin);
    }
    // Lets the last twin's destruction reach the world before the counts: the pooled body is left,
    // and the colliders are its box and the floor.
    Step();
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_EQ(world.colliderCount(), 2);
}

// ---- a projectile that waits kinematic between throws --------------------------------------

// How a throw frees a held projectile: the calls in the order the thrower makes them.
struct ThrowOrder {
    const char* name;
    // Has to leave the body free of kinematic mode, with gravity on and the given velocity. Both
    // orders set the velocity last, once the body can move freely.
    std::function<void(Rigidbody&, const Vector3&)> launch;
};

class PooledThrowTest : public PooledBodyTest, public ::testing::WithParamInterface<ThrowOrder> {
protected:
    // Held still until thrown, and touching things only through a trigger along its shaft.
    GameObject& MakeHeldProjectile(const std::string& name, const Vector3& position) {
        // The body is added before the collider here, the other way round from MakeProjectile.
        // With a trigger as its one collider, the flight is not disturbed by solid contacts.
        GameObject& projectile = Make(name, position);
        auto& body = projectile.AddComponent<Rigidbody>();
        body.SetMass(0.1f);
        body.SetKinematic(true);
        AddBox(projectile, {0.1f, 0.1f, 0.8f}, true);
        return projectile;
    }
};

TEST_P(PooledThrowTest, ThrownAgainAfterBeingStoppedFliesLikeANewOne) {
    const Vector3 throwVelocity(20.0f, 5.0f, 0.0f);
    // The throw stays in the x-y plane, so a twin shifted 5 m along z flies beside the pooled
    // projectile without meeting it.
    const Vector3 twinOffset(0.0f, 0.0f, 5.0f);
    GameObject& pooled = MakeHeldProjectile("pooled", {-3.0f, 7.0f, 0.0f});
    Rigidbody& pooledBody = *pooled.GetComponent<Rigidbody>();
    for (int use = 1; use <= 3; ++use) {
        SCOPED_TRACE("use " + std::to_string(use));
        GameObject& twin = MakeHeldProjectile("twin", pooled.transform().position() + twinOffset);
        Rigidbody& twinBody = *twin.GetComponent<Rigidbody>();
        // Brings both projectiles through one step while still kinematic, so the throw frees
        // bodies that the world already holds.
        Step();
        const Vector3 start = pooled.transform().position();
        GetParam().launch(pooledBody, throwVelocity);
        GetParam().launch(twinBody, throwVelocity);
        float positionGap = 0.0f;
        for (int step = 0; step < 20; ++step) {
            Step();
            positionGap =
                std::max(positionGap, glm::length(pooled.transform().position() + twinOffset -
                                                  twin.transform().position()));
        }
        EXPECT_LT(positionGap, kTolerance);
        EXPECT_LT(glm::length(pooledBody.velocity() - twinBody.velocity()), kTolerance);
        // 0.4 s of flight: 8 m along, and gravity has taken about 3.9 m/s of the climb.
        EXPECT_NEAR(pooled.transform().position().x - start.x, 8.0f, 0.01f);
        // 20 steps of 0.02 s take 9.81 * 0.4 = 3.92 m/s from the climb, leaving about 1.08. A body
        // thrown without gravity would still climb at 5.
        EXPECT_NEAR(pooledBody.velocity().y, 5.0f - 9.81f * 0.4f, 0.01f);
        // Stopped where it hit, then handed back to the pool and placed for the next throw.
        pooledBody.SetKinematic(true);
        // Gravity goes off together with the stop, so the next launch has to switch it on again as
        // well as end kinematic mode. A launch that missed either would show in the second use.
        pooledBody.SetUseGravity(false);
        Step(5);
        pooled.SetActive(false);
        Step();
        // Placed while off, after a full step in that state, so the world has had time to drop the
        // body before it returns. The quaternion is the identity.
        pooled.transform().SetPositionAndRotation({-3.0f, 7.0f, 0.0f},
                                                  Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        pooled.SetActive(true);
        host.Destroy(twin);
    }
}

INSTANTIATE_TEST_SUITE_P(PooledBody, PooledThrowTest,
                         ::testing::Values(ThrowOrder{"ByTheBow",
                                                      [](Rigidbody& body, const Vector3& velocity) {
                                                          body.SetKinematic(false);
                                                          body.SetUseGravity(true);
                                                          body.SetVelocity(velocity);
                                                      }},
                                           ThrowOrder{"ByTheAutoAim",
                                                      [](Rigidbody& body, const Vector3& velocity) {
                                                          // Sets gravity to the value it already has, so the
                                                          // call changes no number and the flight must match
                                                          // the other order. Gravity is then switched on while
                                                          // the body is still kinematic.
                                                          engine::Physics::SetGravity(
                                                              engine::Physics::gravity());
                                                          body.SetUseGravity(true);
                                                          body.SetKinematic(false);
                                                          body.SetVelocity(velocity);
                                                      }}),
                         [](const auto& info) { return info.param.name; });

// ---- changes made while it was off ---------------------------------------------------------

struct OffChange {
    const char* name;
    // Called while the object is off and already placed for the drop, so the world learns of the
    // change when the object comes back.
    std::function<void(GameObject&, Rigidbody&, BoxCollider&)> change;
    float heightAfterASecond;  // dropped from 2 m over a floor whose top is at 0
};

// 50 steps of semi-implicit Euler from rest: 2 - g dt^2 (1 + ... + 50).
constexpr float kFreeFallHeight = 2.0f - 9.81f * 0.02f * 0.02f * 1275.0f;

class PooledBodyChangeTest : public PooledBodyTest,
                             public ::testing::WithParamInterface<OffChange> {};

TEST_P(PooledBodyChangeTest, ChangeMadeWhileOffHoldsWhenBackOn) {
    // The floor keeps layer 0, as MakeFloor sets none. The pair is blocked for every case, but the
    // one that moves the object to this layer is the one it affects.
    engine::LayerCollisionMatrix::SetTouches(kLayerPassingTheFloor, 0, false);
    MakeFloor();
    GameObject& pooled = MakeProjectile("pooled", {0.0f, 1.0f, 0.0f});
    Step(40);  // lands and comes to rest on the floor
    // Ends the test at once if the body did not land: the cases below are about an object that had
    // really been at rest in the world before it went off.
    ASSERT_NEAR(pooled.transform().position().y, 0.5f * kBoxSize, 0.02f);
    pooled.SetActive(false);
    Step();
    pooled.transform().SetPosition({0.0f, 2.0f, 0.0f});
    GetParam().change(pooled, *pooled.GetComponent<Rigidbody>(),
                      *pooled.GetComponent<BoxCollider>());
    pooled.SetActive(true);
    // One second of simulation. The fall from 2 m to the floor takes about 30 of the 50 steps,
    // which leaves time to settle.
    Step(50);
    EXPECT_NEAR(pooled.transform().position().y, GetParam().heightAfterASecond, 0.02f);
}

// Unchanged, the cube rests at 0.25; resized to 2 m, at half its new height, 1.0. On the passing
// layer or as a trigger nothing holds it, and it ends at 2 - 5.0, about -3.0. Without gravity or
// kinematic it has to stay at 2.0, which also shows that no old speed came back with it.
INSTANTIATE_TEST_SUITE_P(
    PooledBody, PooledBodyChangeTest,
    ::testing::Values(
        OffChange{"Unchanged", [](GameObject&, Rigidbody&, BoxCollider&) {}, 0.5f * kBoxSize},
        OffChange{"Resized",
                  [](GameObject&, Rigidbody&, BoxCollider& box) { box.SetSize(Vector3(2.0f)); },
                  1.0f},
        OffChange{"MovedToALayerThatPassesTheFloor",
                  [](GameObject& object, Rigidbody&, BoxCollider&) {
                      object.SetLayer(kLayerPassingTheFloor);
                  },
                  kFreeFallHeight},
        OffChange{"GravityOff",
                  [](GameObject&, Rigidbody& body, BoxCollider&) { body.SetUseGravity(false); },
                  2.0f},
        OffChange{"MadeKinematic",
                  [](GameObject&, Rigidbody& body, BoxCollider&) { body.SetKinematic(true); },
                  2.0f},
        OffChange{"MadeATrigger",
                  [](GameObject&, Rigidbody&, BoxCollider& box) { box.SetTrigger(true); },
                  kFreeFallHeight}),
    [](const auto& info) { return info.param.name; });

// ---- triggers back from the pool -----------------------------------------------------------

// What the trigger sphere rides on.
struct TriggerMount {
    const char* name;
    // Runs after the sphere is set up and may add a body to it. The expected calls are the same
    // for each mount.
    std::function<void(GameObject&)> mount;
};

class PooledTriggerTest : public PooledBodyTest,
                          public ::testing::WithParamInterface<TriggerMount> {
protected:
    GameObject& MakeTrigger(const Vector3& position) {
        GameObject& dot = Make("dot", position);
        auto& sphere = dot.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.5f);
        sphere.SetTrigger(true);
        GetParam().mount(dot);
        return dot;
    }
};

TEST_P(PooledTriggerTest, RespawnedTriggerEntersWhatItIsPutIntoAndSweepsNothingOnTheWay) {
    GameObject& first = Make("first", {0.0f, 0.0f, 0.0f});
    AddBox(first, Vector3(1.0f));
    ContactLog& firstLog = AddProbe(first);
    // A stale sweep from the first spot to the second would cross this one.
    GameObject& between = Make("between", {5.0f, 0.0f, 0.0f});
    AddBox(between, Vector3(1.0f));
    ContactLog& betweenLog = AddProbe(between);
    GameObject& second = Make("second", {10.0f, 0.0f, 0.0f});
    AddBox(second, Vector3(1.0f));
    ContactLog& secondLog = AddProbe(second);
    GameObject& dot = MakeTrigger({0.0f, 0.0f, 0.0f});
    ContactLog& dotLog = AddProbe(dot);
    // The sphere of radius 0.5 lies over the first box and ends at x = 0.5, well short of the
    // middle box, which begins at 4.5. A call from the middle box could therefore come only from a
    // sweep.
    Step();
    dot.SetActive(false);
    Step();
    dot.transform().SetPosition({10.0f, 0.0f, 0.0f});
    dot.SetActive(true);
    Step();
    // Back to the first within one frame, as a pool reusing it at once does.
    Respawn(dot, {0.0f, 0.0f, 0.0f}, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Step();
    // The two sides differ: the boxes hear an exit when the dot is switched off, while the dot,
    // being off, hears none. After the last respawn a single step brings both the exit from the
    // second box and the enter into the first.
    EXPECT_THAT(dotLog.calls, ElementsAre("enter:first", "enter:second", "enter:first"));
    EXPECT_THAT(firstLog.calls, ElementsAre("enter:dot", "exit:dot", "enter:dot"));
    EXPECT_THAT(secondLog.calls, ElementsAre("enter:dot", "exit:dot"));
    EXPECT_THAT(betweenLog.calls, IsEmpty());
}

// The floating body is dynamic, so gravity is off to keep it where the test puts it. A fall would
// add motion that has nothing to do with the respawn.
INSTANTIATE_TEST_SUITE_P(
    PooledBody, PooledTriggerTest,
    ::testing::Values(TriggerMount{"Alone", [](GameObject&) {}},
                      TriggerMount{"OnAKinematicBody",
                                   [](GameObject& object) {
                                       object.AddComponent<Rigidbody>().SetKinematic(true);
                                   }},
                      TriggerMount{"OnAFloatingBody",
                                   [](GameObject& object) {
                                       object.AddComponent<Rigidbody>().SetUseGravity(false);
                                   }}),
    [](const auto& info) { return info.param.name; });

// ---- queries -------------------------------------------------------------------------------

struct PooledKind {
    const char* name;
    // Takes the base fixture because PooledQueryTest is declared further down. The lambdas cast
    // back to it, which holds because the test passes itself.
    std::function<void(physics_testing::PhysicsFixture&, GameObject&)> build;
};

class PooledQueryTest : public PooledBodyTest, public ::testing::WithParamInterface<PooledKind> {
public:
    // Public, as the lambdas in the parameter list stand outside the class and cannot reach the
    // protected AddBox and AddBody.
    BoxCollider& Box(GameObject& object, bool trigger) {
        return AddBox(object, Vector3(1.0f), trigger);
    }
    Rigidbody& Body(GameObject& object, bool kinematic) {
        // No gravity, so a dynamic body stays at the origin, where the ray and the sphere look for
        // it.
        return AddBody(object, false, kinematic);
    }

protected:
    // The collider the ray along x from x = -5 meets first, or null.
    Collider* RayHit() {
        engine::RaycastHit hit;
        // The ray ends at x = 15. It meets the pooled box at x = -0.5 first and, with that gone,
        // the backstop at 2.5, so a miss of the pooled box still gives a definite hit.
        return engine::Physics::Raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 20.0f, hit)
                   ? hit.collider
                   : nullptr;
    }
    std::vector<Collider*> Overlapping() {
        std::vector<Collider*> found;
        // A radius of 0.1 stays inside the pooled box and far from the backstop, so the result is
        // that one collider or nothing.
        engine::Physics::OverlapSphere(Vector3(0.0f), 0.1f, found);
        return found;
    }
};

TEST_P(PooledQueryTest, QueriesMissItWhileOffAndFindItBackOn) {
    GameObject& backstop = Make("backstop", {3.0f, 0.0f, 0.0f});
    Collider& behind = AddBox(backstop, Vector3(1.0f));
    GameObject& pooled = Make("pooled", Vector3(0.0f));
    GetParam().build(*this, pooled);
    Collider& collider = *pooled.GetComponent<Collider>();
    Step();
    ASSERT_EQ(RayHit(), &collider);
    ASSERT_THAT(Overlapping(), ElementsAre(&collider));
    for (int use = 0; use < 2; ++use) {
        pooled.SetActive(false);
        // Asked right after the switch and again after a step: a query has to see the change at
        // once, and the step must not bring the old state back. The same goes for switching on.
        EXPECT_EQ(RayHit(), &behind);
        EXPECT_THAT(Overlapping(), IsEmpty());
        Step();
        EXPECT_EQ(RayHit(), &behind);
        EXPECT_THAT(Overlapping(), IsEmpty());
        pooled.SetActive(true);
        EXPECT_EQ(RayHit(), &collider);
        EXPECT_THAT(Overlapping(), ElementsAre(&collider));
        Step();
        EXPECT_EQ(RayHit(), &collider);
    }
}

// The trigger case expects the same hits as the solid ones, so these queries have to report
// triggers too.
INSTANTIATE_TEST_SUITE_P(
    PooledBody, PooledQueryTest,
    ::testing::Values(
        PooledKind{"StaticBox",
                   [](auto& t, GameObject& o) { static_cast<PooledQueryTest&>(t).Box(o, false); }},
        PooledKind{"BoxBody",
                   [](auto& t, GameObject& o) {
                       auto& test = static_cast<PooledQueryTest&>(t);
                       test.Box(o, false);
                       test.Body(o, false);
                   }},
        PooledKind{"KinematicBox",
                   [](auto& t, GameObject& o) {
                       auto& test = static_cast<PooledQueryTest&>(t);
                       test.Box(o, false);
                       test.Body(o, true);
                   }},
        PooledKind{"Trigger",
                   [](auto& t, GameObject& o) { static_cast<PooledQueryTest&>(t).Box(o, true); }}),
    [](const auto& info) { return info.param.name; });

// ---- body and collider switched apart ------------------------------------------------------

TEST_F(PooledBodyTest, ColliderBackOnJoinsItsBodyAgain) {
    MakeFloor();
    GameObject& pooled = MakeProjectile("pooled", {0.0f, 1.0f, 0.0f});
    Step(40);
    BoxCollider& box = *pooled.GetComponent<BoxCollider>();
    box.SetEnabled(false);
    Step(20);  // nothing solid left: it falls through the floor
    EXPECT_LT(pooled.transform().position().y, 0.0f);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    pooled.transform().SetPosition({0.0f, 1.0f, 0.0f});
    // 20 steps of falling have given it about 3.9 m/s. Cleared here, so that it drops from 1 m as
    // it did the first time.
    pooled.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    box.SetEnabled(true);
    Step(40);
    EXPECT_NEAR(pooled.transform().position().y, 0.5f * kBoxSize, 0.02f);
    EXPECT_EQ(box.attachedRigidbody(), pooled.GetComponent<Rigidbody>());
}

TEST_F(PooledBodyTest, BodyBackOnTakesItsColliderAlongAgain) {
    GameObject& pooled = MakeProjectile("pooled", {0.0f, 2.0f, 0.0f});
    Rigidbody& body = *pooled.GetComponent<Rigidbody>();
    BoxCollider& box = *pooled.GetComponent<BoxCollider>();
    Step(5);
    body.SetEnabled(false);
    Step(5);  // the collider stays where it was, static
    // Read after the steps with the body off, and used below as the start of the fall. In its
    // first five steps the box came down about 0.06 m from 2.
    const float heldAt = pooled.transform().position().y;
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    engine::RaycastHit hit;
    // The ray comes from 5 m straight down onto the box. The assert keeps the fields of hit from
    // being read when nothing was met.
    ASSERT_TRUE(engine::Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody, nullptr);
    body.SetEnabled(true);
    // The body moved at about 1 m/s when it was switched off. Had it kept that speed, these 10
    // steps would add about 0.2 m to the 0.22 m of free fall and break the check.
    Step(10);
    EXPECT_EQ(box.attachedRigidbody(), &body);
    // From rest where it was held: 10 steps of free fall.
    EXPECT_NEAR(pooled.transform().position().y, heldAt - 9.81f * 0.02f * 0.02f * 55.0f,
                kTolerance);
}

// ---- lifetime ------------------------------------------------------------------------------

TEST_F(PooledBodyTest, DestroyedWhileOffLeavesNothingBehind) {
    MakeFloor();
    GameObject& pooled = MakeProjectile("pooled", {0.0f, 1.0f, 0.0f});
    Step();
    pooled.SetActive(false);
    Step();
    // Off, the object counts for nothing in the world: no body, and the floor as the one collider.
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.colliderCount(), 1);
    host.Destroy(pooled);
    Step();
    GameObject& next = MakeProjectile("next", {0.0f, 1.0f, 0.0f});
    Step(40);
    EXPECT_NEAR(next.transform().position().y, 0.5f * kBoxSize, 0.02f);
    // One body and two colliders belong to the new projectile and the floor, so the destroyed one
    // is not counted again.
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_EQ(world.colliderCount(), 2);
}

// Built on the plain scene fixture, because these tests decide for themselves when a world is made
// and destroyed.
class PooledBodyLifetimeTest : public testing_support::SceneFixture {
protected:
    GameObject& MakeProjectile() {
        GameObject& projectile = host.CreateObject("pooled");
        projectile.AddComponent<BoxCollider>();
        projectile.AddComponent<Rigidbody>();
        return projectile;
    }
};

TEST_F(PooledBodyLifetimeTest, WorldMayGoWhileItsObjectsAreOff) {
    auto world = std::make_unique<engine::PhysicsWorld>(host);
    GameObject& pooled = MakeProjectile();
    Step();
    pooled.SetActive(false);
    world.reset();
    // There is no world left to join. Switching on, stepping and destroying must still work, and
    // the collider ends up with no body.
    pooled.SetActive(true);
    Step();
    EXPECT_EQ(pooled.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    host.Destroy(pooled);
    Step();
}

TEST_F(PooledBodyLifetimeTest, ObjectBackOnJoinsTheNewestWorldOfItsHost) {
    auto older = std::make_unique<engine::PhysicsWorld>(host);
    GameObject& pooled = MakeProjectile();
    Step();
    pooled.SetActive(false);
    engine::PhysicsWorld newer(host);
    pooled.SetActive(true);
    // Checked before a step runs: the object joins a world as it is switched on, and picks the
    // newer one although the older still exists.
    EXPECT_EQ(newer.bodyCount(), 1);
    EXPECT_EQ(older->bodyCount(), 0);
    // Destroying the world the object used to be in must not loosen its tie to the new one, which
    // the next check looks for after a step.
    older.reset();
    Step();
    EXPECT_EQ(pooled.GetComponent<BoxCollider>()->attachedRigidbody(),
              pooled.GetComponent<Rigidbody>());
    host.Destroy(pooled);
    Step();
    EXPECT_EQ(newer.colliderCount(), 0);
}

}  // namespace
