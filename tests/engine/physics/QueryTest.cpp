/*
 * Tests sphere overlaps, raycasts and collider bounds in small scenes whose distances can be
 * worked out by hand. Objects are built through the fixture and queried either through its world
 * or through the static Physics calls, which act on that same world. Placement is chosen so that
 * one broken rule, such as comparing bounding boxes instead of shapes or ignoring scale, changes
 * the set of names found. Several tests depend on when a moved transform reaches the world: at the
 * next query, at an explicit sync or at a step.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

using engine::Collider;
using engine::GameObject;
using engine::Vector3;
using ::testing::UnorderedElementsAre;

namespace {

class QueryTest : public physics_testing::PhysicsFixture {
protected:
    // Gives one name per collider, so an object with two matching colliders would be listed twice.
    // The pointers are used unchecked and must be non-null and still alive. Tests compare the
    // result without regard to order, so a query may report its hits in whatever order it likes.
    std::vector<std::string> Names(const std::vector<Collider*>& found) {
        std::vector<std::string> names;
        for (const Collider* collider : found) {
            names.push_back(collider->gameObject().name);
        }
        return names;
    }
};

TEST_F(QueryTest, OverlapSphereFindsStaticDynamicAndTriggerCollidersWithinTheRadius) {
    AddBox(Make("static", {2.0f, 0.0f, 0.0f}), Vector3(1.0f));  // face at 1.5
    GameObject& dynamic = Make("dynamic", {0.0f, -2.2f, 0.0f});
    dynamic.AddComponent<engine::SphereCollider>().SetRadius(0.8f);  // surface at 1.4
    AddBody(dynamic, false);
    GameObject& trigger = Make("trigger", {0.0f, 0.0f, 1.8f});
    auto& capsule = trigger.AddComponent<engine::CapsuleCollider>();
    // Direction 2 lays the capsule along z, towards the query centre. Half its height then reaches
    // from 1.8 to 1.3; lying across, only its 0.2 radius would count and its surface at 1.6 would
    // be out of reach.
    capsule.SetDirection(2);
    capsule.SetRadius(0.2f);
    capsule.SetHeight(1.0f);  // near end at 1.3
    capsule.SetTrigger(true);
    AddBox(Make("beyond", {0.0f, 3.0f, 0.0f}), Vector3(1.0f));  // face at 2.5
    // Its bounding box reaches into the sphere's, its corner does not (1.55 m away).
    AddBox(Make("corner", {1.6f, 1.6f, 0.0f}), Vector3(1.0f));
    std::vector<Collider*> found;
    found.reserve(8);
    // The static box has its face exactly on the 1.5 m radius, so touching is expected to count as
    // overlapping. The returned count must agree with the list that is checked next.
    const int count = engine::Physics::OverlapSphere(Vector3(0.0f), 1.5f, found);
    EXPECT_EQ(count, 3);
    EXPECT_THAT(Names(found), UnorderedElementsAre("static", "dynamic", "trigger"));
}

// The two radii add up to 1.5 m, so that is the centre distance at which the result flips. The
// rows bracket it with 1.49 and 1.52 and leave out 1.5 itself, where rounding could decide.
struct SphereDistanceCase {
    const char* name;
    float centreDistance;  // of a 0.5 m sphere collider from the query centre (radius 1)
    bool found;
};

class OverlapDistanceTest : public QueryTest,
                            public ::testing::WithParamInterface<SphereDistanceCase> {};

TEST_P(OverlapDistanceTest, NothingBeyondTheRadius) {
    GameObject& ball = Make("ball", {GetParam().centreDistance, 0.0f, 0.0f});
    // No radius is set: the distances in the table count on the collider's default of 0.5 m.
    ball.AddComponent<engine::SphereCollider>();
    std::vector<Collider*> found;
    world.OverlapSphere(Vector3(0.0f), 1.0f, found);
    EXPECT_EQ(found.size(), GetParam().found ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Query, OverlapDistanceTest,
                         ::testing::Values(SphereDistanceCase{"Inside", 0.5f, true},
                                           SphereDistanceCase{"JustTouching", 1.49f, true},
                                           SphereDistanceCase{"JustBeyond", 1.52f, false},
                                           SphereDistanceCase{"FarAway", 10.0f, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(QueryTest, OverlapSphereHonoursTheLayerMaskAndTheObjectsScale) {
    GameObject& big = Make("big", {2.5f, 0.0f, 0.0f});
    // Without the scale the box's face would lie at 2.5 - 0.5 = 2.0, outside the 1.6 m query, so
    // finding it proves that the scale reaches the shape.
    big.transform().SetLocalScale(Vector3(2.0f));
    AddBox(big, Vector3(1.0f));  // scaled to 2 m: face at 1.5
    GameObject& masked = Make("masked", {-1.0f, 0.0f, 0.0f});
    masked.SetLayer(5);
    AddBox(masked, Vector3(1.0f));
    std::vector<Collider*> found;
    world.OverlapSphere(Vector3(0.0f), 1.6f, found, ~engine::Layers::MaskOf(5));
    EXPECT_THAT(Names(found), UnorderedElementsAre("big"));
    // The same vector is passed again while it still holds "big". Expecting only "masked" means
    // that a query replaces the old contents rather than appending to them.
    world.OverlapSphere(Vector3(0.0f), 1.6f, found, engine::Layers::MaskOf(5));
    EXPECT_THAT(Names(found), UnorderedElementsAre("masked"));
}

TEST_F(QueryTest, OverlapSphereSeesObjectsMovedSinceTheLastStep) {
    GameObject& box = Make("box", {5.0f, 0.0f, 0.0f});
    AddBox(box, Vector3(1.0f));
    Step();
    // No step follows this move; the query itself has to bring the new position into the world
    // before it looks.
    box.transform().SetPosition(Vector3(0.0f));
    std::vector<Collider*> found;
    EXPECT_EQ(world.OverlapSphere(Vector3(0.0f), 0.1f, found), 1);

    // Without automatic syncing, the query sees the last step until told to sync.
    world.SetAutoSyncTransforms(false);
    box.transform().SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(world.OverlapSphere(Vector3(0.0f), 0.1f, found), 1);
    engine::Physics::SyncTransforms();
    EXPECT_EQ(world.OverlapSphere(Vector3(0.0f), 0.1f, found), 0);
    box.transform().SetPosition(Vector3(0.0f));
    // A step takes over moved transforms even while automatic syncing is off; only queries stop
    // doing it by themselves.
    Step();
    EXPECT_EQ(world.OverlapSphere(Vector3(0.0f), 0.1f, found), 1);
}

// Moves of an ancestor reach the world too: a static collider, a trigger and a body two levels
// under a moved holder, and a body's collider moved against its body, are found where they
// are now, before and after a step.
TEST_F(QueryTest, OverlapSphereSeesCollidersWhoseAncestorOrBodyPartMoved) {
    // Make takes world positions even under a parent: "part" and its parent "body" are both given
    // y = 6, and the part is found at 6, not at 12.
    GameObject& holder = Make("holder", {0.0f, 0.0f, 0.0f});
    GameObject& shelf = Make("shelf", {0.0f, 0.0f, 0.0f}, &holder.transform());
    AddBox(Make("static", {0.0f, 0.0f, 0.0f}, &shelf.transform()), Vector3(0.5f));
    AddBox(Make("trigger", {0.0f, 3.0f, 0.0f}, &shelf.transform()), Vector3(0.5f), true);
    GameObject& body = Make("body", {0.0f, 6.0f, 0.0f}, &shelf.transform());
    // Kinematic and without gravity, so that the body follows its ancestors and does not fall away
    // from the spots that are queried.
    AddBody(body, false, true);
    GameObject& part = Make("part", {0.0f, 6.0f, 0.0f}, &body.transform());
    AddBox(part, Vector3(0.5f));
    Step();
    std::vector<Collider*> found;
    // The probing sphere is only 0.1 m wide in radius and the boxes are 0.5 m across, so a hit
    // pins the collider to within a fraction of a metre of the given point.
    const auto foundAt = [&](const Vector3& centre) {
        world.OverlapSphere(centre, 0.1f, found);
        return Names(found);
    };
    ASSERT_THAT(foundAt({0.0f, 0.0f, 0.0f}), UnorderedElementsAre("static"));

    // Queried before any step first, then again after one, because the step must not put the body
    // or the trigger back to their old places.
    holder.transform().SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(foundAt({0.0f, 0.0f, 0.0f}).empty());
    EXPECT_THAT(foundAt({10.0f, 0.0f, 0.0f}), UnorderedElementsAre("static"));
    EXPECT_THAT(foundAt({10.0f, 3.0f, 0.0f}), UnorderedElementsAre("trigger"));
    EXPECT_THAT(foundAt({10.0f, 6.0f, 0.0f}), UnorderedElementsAre("part"));
    Step();
    EXPECT_THAT(foundAt({10.0f, 3.0f, 0.0f}), UnorderedElementsAre("trigger"));
    EXPECT_THAT(foundAt({10.0f, 6.0f, 0.0f}), UnorderedElementsAre("part"));

    // The part moves against its body: the body's shape is built anew.
    part.transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    Step();
    EXPECT_TRUE(foundAt({10.0f, 6.0f, 0.0f}).empty());
    EXPECT_THAT(foundAt({10.0f, 6.0f, 2.0f}), UnorderedElementsAre("part"));
    // A quarter turn about y takes the part's 2 m offset from z to x. With the shelf at x = 10 the
    // part moves from (10, 6, 2) to (12, 6, 0).
    shelf.transform().SetLocalRotation(engine::math::Euler(0.0f, 90.0f, 0.0f));
    Step();
    EXPECT_THAT(foundAt({12.0f, 6.0f, 0.0f}), UnorderedElementsAre("part"));
}

// A switched-off collider waits in its world for its return; no query may see it meanwhile.
TEST_F(QueryTest, SwitchedOffCollidersAreNotFoundUntilTheyAreBack) {
    GameObject& wall = Make("wall", {0.0f, 0.0f, 0.0f});
    AddBox(wall, Vector3(1.0f));
    GameObject& zone = Make("zone", {0.0f, 0.0f, 3.0f});
    AddBox(zone, Vector3(1.0f), true);
    GameObject& ball = Make("ball", {0.0f, 0.0f, 6.0f});
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    AddBody(ball, false);
    // Asks both kinds of query about one spot and requires them to agree, so a collider hidden
    // from overlaps but still hit by rays fails too. The ray drops from 5 m above, and the objects
    // stand 3 m apart along z, so it can only meet the one being asked about.
    const auto seen = [&](const Vector3& at) {
        std::vector<Collider*> found;
        world.OverlapSphere(at, 0.1f, found);
        engine::RaycastHit hit;
        const bool hitSomething =
            world.Raycast(at + Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 10.0f, hit);
        EXPECT_EQ(found.empty(), !hitSomething) << at.z;
        return !found.empty();
    };
    Step();
    for (GameObject* object : {&wall, &zone, &ball}) {
        // Taken before the object is switched off, so that all three checks look at the same spot.
        // The ball has no gravity and therefore stays there through the steps.
        const Vector3 at = object->transform().position();
        ASSERT_TRUE(seen(at)) << object->name;
        object->SetActive(false);
        Step();
        EXPECT_FALSE(seen(at)) << object->name << " while off";
        object->SetActive(true);
        Step();
        EXPECT_TRUE(seen(at)) << object->name << " back on";
    }
}

TEST_F(QueryTest, BoundsCoverTheTurnedAndScaledShape) {
    GameObject& box = Make("box", {1.0f, 2.0f, 3.0f});
    box.transform().SetRotation(engine::math::Euler(0.0f, 0.0f, 90.0f));
    box.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    engine::BoxCollider& collider = AddBox(box, {1.0f, 0.5f, 0.5f});
    collider.SetCenter({0.5f, 0.0f, 0.0f});
    // Read without any step, so the bounds have to come from the transform and collider settings
    // as they are now.
    const engine::Bounds bounds = collider.bounds();
    // Scaled to 2 x 0.5 x 0.5, centred 1 m along the object's x, which points along world y.
    EXPECT_NEAR(bounds.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.center.y, 3.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.x, 0.25f, 1e-5f);
    EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, 0.25f, 1e-5f);
    // The extents are half sizes: the box spans 2 to 4 in y, which holds 3.9, and 0.75 to 1.25 in
    // x, which leaves out 1.3.
    EXPECT_TRUE(bounds.Contains({1.0f, 3.9f, 3.0f}));
    EXPECT_FALSE(bounds.Contains({1.3f, 3.0f, 3.0f}));
}

TEST_F(QueryTest, RaycastReturnsTheNearestHitOnTheMask) {
    AddBox(Make("near", {3.0f, 0.0f, 0.0f}), Vector3(1.0f));
    GameObject& far = Make("far", {6.0f, 0.0f, 0.0f});
    AddBox(far, Vector3(1.0f));
    AddBody(far, false);
    GameObject& zone = Make("zone", {1.0f, 0.0f, 0.0f});
    AddBox(zone, Vector3(0.5f), true);
    zone.SetLayer(3);
    engine::RaycastHit hit;
    // The zone's front face at 0.75 is closer than the near box's at 2.5, so only the mask that
    // leaves out layer 3 lets the ray through to "near".
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(0.0f), {1.0f, 0.0f, 0.0f}, 100.0f, hit,
                                         ~engine::Layers::MaskOf(3)));
    EXPECT_EQ(hit.collider->gameObject().name, "near");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    // With no mask given, triggers are hit like other colliders, and the zone comes first.
    ASSERT_TRUE(world.Raycast(Vector3(0.0f), {1.0f, 0.0f, 0.0f}, 100.0f, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "zone");
    ASSERT_TRUE(world.Raycast(Vector3(0.0f), {1.0f, 0.0f, 0.0f}, 100.0f, hit,
                              engine::Layers::MaskOf(0), false));
    EXPECT_EQ(hit.collider->gameObject().name, "near");
    // Starts in the gap between the near box, which ends at 3.5, and the far one, which begins at
    // 5.5. What lies behind the start must not be hit, and the direction need not have unit
    // length.
    ASSERT_TRUE(world.Raycast({4.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 100.0f, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "far");
    EXPECT_EQ(hit.rigidbody, far.GetComponent<engine::Rigidbody>());
    // The ray ends at 0.4, short of the first face at 0.75.
    EXPECT_FALSE(world.Raycast(Vector3(0.0f), {1.0f, 0.0f, 0.0f}, 0.4f, hit));
    EXPECT_FALSE(world.Raycast(Vector3(0.0f), {0.0f, 1.0f, 0.0f}, 100.0f, hit));
}

}  // namespace
