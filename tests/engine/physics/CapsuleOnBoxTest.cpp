// Capsules meet boxes by their own contact rule where a capsule lies over one face and by the
// general one elsewhere: a capsule comes to rest where it touches, whichever of the two was made
// first, and a box rests on capsules as on rails.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kRadius = 0.1f;
constexpr float kRestTolerance = 0.01f;
// How far a capsule may roll or slide on landing.
constexpr float kDriftTolerance = 0.03f;

class CapsuleOnBoxTest : public physics_testing::PhysicsFixture {
protected:
    // A static slab whose top face is at y = 0, 2 m wide in x and z.
    void MakeSlab() { AddBox(Make("slab", {0.0f, -0.5f, 0.0f}), {2.0f, 1.0f, 2.0f}); }

    engine::CapsuleCollider& AddCapsule(GameObject& object, int direction, float height) {
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        capsule.SetDirection(direction);
        capsule.SetRadius(kRadius);
        capsule.SetHeight(height);
        return capsule;
    }
};

struct Drop {
    std::string name;
    Vector3 start;  // the capsule's centre; it lies along x
    bool slabFirst;
};

class CapsuleDropTest : public CapsuleOnBoxTest, public testing::WithParamInterface<Drop> {};

// Over the middle, over the face but for one end, and either order of making them: the capsule
// lies on the top, level, touching with its radius, and its first contact points up from it.
TEST_P(CapsuleDropTest, CapsuleComesToRestLyingOnTheTop) {
    const Drop& drop = GetParam();
    if (drop.slabFirst) {
        MakeSlab();
    }
    GameObject& rod = Make("rod", drop.start);
    AddCapsule(rod, 0, 0.8f);
    engine::Rigidbody& body = AddBody(rod);
    physics_testing::ContactLog& log = AddProbe(rod);
    Vector3 firstNormal(0.0f);
    log.onCollision = [&firstNormal](engine::Component&, engine::Collision& collision) {
        firstNormal = collision.normal();
    };
    if (!drop.slabFirst) {
        MakeSlab();
    }
    Step(150);
    const Vector3 at = rod.transform().position();
    EXPECT_NEAR(at.y, kRadius, kRestTolerance);
    EXPECT_NEAR(at.x, drop.start.x, kDriftTolerance);
    EXPECT_NEAR(at.z, drop.start.z, kDriftTolerance);
    const Vector3 axis = rod.transform().rotation() * Vector3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(axis.y, 0.0f, 0.02f) << "tilted";
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    ASSERT_GE(log.FrameOf("collide:slab"), 0);
    EXPECT_NEAR(firstNormal.y, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, CapsuleDropTest,
    testing::Values(Drop{"middle", {0.0f, 0.4f, 0.0f}, true},
                    Drop{"middleSlabLast", {0.0f, 0.4f, 0.0f}, false},
                    Drop{"offCentre", {0.3f, 0.4f, -0.5f}, true},
                    Drop{"oneEndPastTheEdge", {0.8f, 0.4f, 0.0f}, true},
                    Drop{"oneEndPastTheEdgeSlabLast", {0.8f, 0.4f, 0.0f}, false}),
    [](const testing::TestParamInfo<Drop>& info) { return info.param.name; });

TEST_F(CapsuleOnBoxTest, CapsuleStandingOnItsEndRestsOnItsCap) {
    MakeSlab();
    GameObject& post = Make("post", {0.0f, 0.6f, 0.0f});
    AddCapsule(post, 1, 1.0f);
    AddBody(post);
    Step(100);
    EXPECT_NEAR(post.transform().position().y, 0.5f, kRestTolerance);
}

TEST_F(CapsuleOnBoxTest, CapsuleInACompoundBodyRestsOnTheTop) {
    MakeSlab();
    GameObject& dumbbell = Make("dumbbell", {0.0f, 0.4f, 0.0f});
    AddBody(dumbbell);
    for (const float z : {-0.3f, 0.3f}) {
        GameObject& bar = Make("bar", {0.0f, 0.4f, z}, &dumbbell.transform());
        AddCapsule(bar, 0, 0.8f);
    }
    Step(150);
    EXPECT_NEAR(dumbbell.transform().position().y, kRadius, kRestTolerance);
}

// The box is the moving side here, lying on two static capsules along z: rails under its
// bottom face, and rails longer than the box, out past two of its edges.
TEST_F(CapsuleOnBoxTest, BoxRestsOnCapsulesAsOnRails) {
    for (const float length : {0.6f, 1.6f}) {
        SCOPED_TRACE(length);
        for (const float x : {-0.3f, 0.3f}) {
            AddCapsule(Make("rail", {x + 5.0f * length, 0.0f, 0.0f}), 2, length);
        }
        GameObject& crate = Make("crate", {5.0f * length, 0.4f, 0.0f});
        AddBox(crate, {1.0f, 0.2f, 1.0f});
        AddBody(crate);
        Step(150);
        EXPECT_NEAR(crate.transform().position().y, kRadius + 0.1f, kRestTolerance);
        const Vector3 up = crate.transform().rotation() * Vector3(0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(up.y, 1.0f, 1e-3f) << "tilted";
    }
}

}  // namespace
