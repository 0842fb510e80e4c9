/*
 * Checks that a physics world and the components registered with it can be torn down in different
 * orders: the world first, the objects one at a time, or the whole host first. The tests share one
 * scene builder, step the host so that the bodies and the joint are taken up, remove something,
 * and read the world's counts back. Two hosts alive at once cover the lookup of a world by host
 * and of the current one.
 */
#include <memory>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/Physics.h"
#include "support/SceneFixture.h"

using engine::GameObject;
using engine::PhysicsWorld;
using engine::Vector3;

namespace {

// Builds a small scene of everything the world tracks: a static floor, a trigger, and two
// jointed bodies resting on the floor.
void BuildScene(engine::SceneHost& host, GameObject* made[4]) {
    // The slots are fixed: 0 is the floor, 1 the trigger, 2 and 3 the bodies. The lists in
    // TeardownOrder refer to these indices, so moving a slot changes what each case destroys.
    made[0] = &host.CreateObject("floor");
    made[0]->AddComponent<engine::BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});
    made[1] = &host.CreateObject("zone");
    made[1]->AddComponent<engine::BoxCollider>().SetTrigger(true);
    for (int i = 2; i < 4; ++i) {
        made[i] = &host.CreateObject("body");
        made[i]->transform().SetPosition({static_cast<float>(i), 1.0f, 0.0f});
        made[i]->AddComponent<engine::SphereCollider>();
        made[i]->AddComponent<engine::Rigidbody>();
    }
    // The joint sits on slot 3 and points at slot 2, so destroying 2 first takes the connected
    // body away while the joint's owner still exists.
    made[3]->AddComponent<engine::ConeTwistJoint>().SetConnectedBody(
        made[2]->GetComponent<engine::Rigidbody>());
}

class WorldLifetimeTest : public testing_support::SceneFixture {};

TEST_F(WorldLifetimeTest, ComponentsOutliveTheWorld) {
    auto world = std::make_unique<PhysicsWorld>(host);
    GameObject* made[4];
    BuildScene(host, made);
    Step(5);
    // The floor and the zone have colliders but no Rigidbody, so just slots 2 and 3 count.
    EXPECT_EQ(world->bodyCount(), 2);
    EXPECT_EQ(world->formedJointCount(), 1);
    world.reset();
    EXPECT_EQ(engine::Physics::world(), nullptr);
    EXPECT_EQ(made[0]->GetComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);
    Step(5);  // the host runs on without a world
    // From here on nothing is expected by value; the test passes by getting through these calls
    // with the world gone.
    made[2]->SetActive(false);
    made[2]->SetActive(true);
    made[3]->GetComponent<engine::Rigidbody>()->AddForce({1.0f, 0.0f, 0.0f});
    host.Destroy(*made[1]);
    Step();
}

struct TeardownOrder {
    const char* name;
    // Indices into the array filled by BuildScene. Each of the four must appear once, or the
    // counts would not reach zero.
    int order[4];
};

class WorldTeardownTest : public testing_support::SceneFixture,
                          public ::testing::WithParamInterface<TeardownOrder> {
protected:
    PhysicsWorld world{host};
};

TEST_P(WorldTeardownTest, WorldSurvivesComponentsGoingInAnyOrder) {
    GameObject* made[4];
    BuildScene(host, made);
    Step(5);
    for (int index : GetParam().order) {
        // A frame follows each removal, so the world also runs on the partly dismantled scene. In
        // {2, 0, 3, 1} the connected body goes two turns before the joint's owner.
        host.Destroy(*made[index]);
        Step();
    }
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.colliderCount(), 0);
    EXPECT_EQ(world.formedJointCount(), 0);
    // Rebuilding in the same world shows that nothing left from the first scene keeps a new joint
    // from forming.
    BuildScene(host, made);
    Step(5);
    EXPECT_EQ(world.formedJointCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Lifetime, WorldTeardownTest,
                         ::testing::Values(TeardownOrder{"FloorFirst", {0, 1, 2, 3}},
                                           TeardownOrder{"BodiesFirst", {3, 2, 1, 0}},
                                           TeardownOrder{"ConnectedBodyFirst", {2, 0, 3, 1}}),
                         [](const auto& info) { return info.param.name; });

TEST(WorldLookupTest, EachHostHasItsOwnWorldAndTheNewestIsCurrent) {
    engine::ManualClock clock;
    engine::SceneHost first(clock);
    PhysicsWorld firstWorld(first);
    engine::SceneHost second(clock);
    {
        PhysicsWorld secondWorld(second);
        EXPECT_EQ(PhysicsWorld::ForHost(&first), &firstWorld);
        EXPECT_EQ(PhysicsWorld::ForHost(&second), &secondWorld);
        EXPECT_EQ(engine::Physics::world(), &secondWorld);
        // The second world is current here, so the box being counted in the first shows that a
        // collider joins the world of its own host.
        GameObject& box = first.CreateObject("box");
        box.AddComponent<engine::BoxCollider>();
        EXPECT_EQ(firstWorld.colliderCount(), 1);
        EXPECT_EQ(secondWorld.colliderCount(), 0);
    }
    // With the inner world gone the older one is current again, while the second host lives on
    // without a world.
    EXPECT_EQ(engine::Physics::world(), &firstWorld);
    EXPECT_EQ(PhysicsWorld::ForHost(&second), nullptr);
}

TEST(WorldLifetimeOrderTest, HostMayGoBeforeItsWorld) {
    engine::ManualClock clock;
    auto host = std::make_unique<engine::SceneHost>(clock);
    PhysicsWorld world(*host);
    GameObject* made[4];
    BuildScene(*host, made);
    clock.Advance(0.02);
    host->RunFrame();
    // Without this, the zero counts below would also pass on a world that never took up the
    // bodies.
    ASSERT_EQ(world.bodyCount(), 2);
    host.reset();  // its objects leave the world as they are destroyed
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.colliderCount(), 0);
}

}  // namespace
