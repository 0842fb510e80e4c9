/*
 * Drops and overlaps boxes and checks which collisions are raised, to whom, and with what contact
 * data. Each test builds its objects, attaches probes to those it listens to, steps the simulation
 * and then reads the probe's log, where an entry such as "collide:ground" names the other object.
 * The logs are compared as whole lists, so a repeated or extra collision fails a test just as a
 * missing one does. Resting heights follow from the ground's top face at y = 0.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using engine::GameObject;
using engine::Vector3;
using physics_testing::ContactLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class CollisionContactTest : public physics_testing::PhysicsFixture {
protected:
    // The box is 1 m high and centred at -0.5, which puts its top at y = 0. It has no Rigidbody,
    // so it never moves and contacts with it report a null body.
    GameObject& MakeGround() {
        GameObject& ground = Make("ground", {0.0f, -0.5f, 0.0f});
        AddBox(ground, {20.0f, 1.0f, 20.0f});
        return ground;
    }
};

// Holds what a callback read from its Collision, copied out so the test can compare both sides
// after stepping. The pointers describe the other party, not the listener.
struct Seen {
    Vector3 normal{0.0f};
    Vector3 relativeVelocity{0.0f};
    Vector3 point{0.0f};
    engine::Rigidbody* otherBody = nullptr;
    engine::GameObject* otherObject = nullptr;
};

TEST_F(CollisionContactTest, FallingBoxHitsTheGroundOnceAndBothSidesHearIt) {
    GameObject& ground = MakeGround();
    ContactLog& groundLog = AddProbe(ground);
    GameObject& box = Make("box", {0.0f, 2.0f, 0.0f});
    AddBox(box, Vector3(1.0f));
    engine::Rigidbody& body = AddBody(box);
    ContactLog& boxLog = AddProbe(box);
    Seen byBox;
    Seen byGround;
    boxLog.onCollision = [&byBox](engine::Component&, engine::Collision& collision) {
        byBox = {collision.normal(), collision.relativeVelocity(), collision.contactPoint(),
                 collision.rigidbody(), &collision.gameObject()};
    };
    groundLog.onCollision = [&byGround](engine::Component&, engine::Collision& collision) {
        byGround = {collision.normal(), collision.relativeVelocity(), collision.contactPoint(),
                    collision.rigidbody(), &collision.gameObject()};
    };
    // The box is 1 m high and starts at y = 2, so its underside is 1.5 m up and it rests with its
    // centre at 0.5. The steps spent at rest must add no entries to either log.
    Step(150);  // falls 1.5 m, then rests
    EXPECT_THAT(boxLog.calls, ElementsAre("collide:ground"));
    EXPECT_THAT(groundLog.calls, ElementsAre("collide:box"));
    EXPECT_EQ(byBox.otherObject, &ground);
    EXPECT_EQ(byBox.otherBody, nullptr);
    EXPECT_EQ(byGround.otherBody, &body);
    EXPECT_NEAR(byBox.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(byGround.normal.y, -1.0f, 1e-3f);
    // About the speed of a 1.5 m fall, pointing up for the box.
    EXPECT_NEAR(byBox.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.3f);
    // Both sides report the same impact from opposite views, so normal and relative velocity only
    // change sign. The impact speed is about 5.4 m/s, the root of 2 * 9.81 * 1.5.
    EXPECT_NEAR(byGround.relativeVelocity.y, -byBox.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(byBox.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
}

// Two bodies told to ignore each other pass through each other and raise nothing, while the
// ground still holds them: told so while one rests on the other, the upper one falls through
// at once; told otherwise while they overlap, they meet again.
TEST_F(CollisionContactTest, BodiesThatIgnoreEachOtherPassThroughEachOther) {
    MakeGround();
    GameObject& lower = Make("lower", {0.0f, 0.5f, 0.0f});
    AddBox(lower, Vector3(1.0f));
    engine::Rigidbody& lowerBody = AddBody(lower);
    // The lower box's top is at 1.0 and this one's underside at 1.1, so it drops 0.1 m and settles
    // at 1.5.
    GameObject& upper = Make("upper", {0.0f, 1.6f, 0.0f});
    AddBox(upper, Vector3(1.0f));
    engine::Rigidbody& upperBody = AddBody(upper);
    ContactLog& upperLog = AddProbe(upper);
    Step(40);
    ASSERT_NEAR(upper.transform().position().y, 1.5f, 0.05f) << "rests on the lower box";
    ASSERT_THAT(upperLog.calls, ElementsAre("collide:lower"));

    // Set on one body and read from the other: the setting belongs to the pair, whichever side
    // makes the call.
    upperBody.IgnoreCollisionWith(lowerBody);
    EXPECT_TRUE(lowerBody.IgnoresCollisionWith(upperBody));
    // Drops the earlier contact so the next check sees only what is raised from here on.
    upperLog.calls.clear();
    Step(40);
    EXPECT_NEAR(upper.transform().position().y, 0.5f, 0.05f) << "through it, onto the ground";
    EXPECT_THAT(upperLog.calls, ElementsAre("collide:ground"));

    lowerBody.IgnoreCollisionWith(upperBody, false);
    EXPECT_FALSE(upperBody.IgnoresCollisionWith(lowerBody));
    upperLog.calls.clear();
    // A few steps are enough, as both boxes now stand at about y = 0.5 and already overlap.
    Step(5);
    EXPECT_THAT(upperLog.calls, ElementsAre("collide:lower"));
}

TEST_F(CollisionContactTest, StaticAndKinematicSolidsRaiseNoCollisions) {
    GameObject& ground = MakeGround();
    ContactLog& groundLog = AddProbe(ground);
    // At y = 0.4 the box reaches 0.1 m into the ground, and the block beside it overlaps both. The
    // log must stay empty despite real overlap, not for want of contact.
    GameObject& box = Make("box", {0.0f, 0.4f, 0.0f});
    AddBox(box, Vector3(1.0f));
    AddBody(box, false, true);
    AddBox(Make("block", {0.5f, 0.4f, 0.0f}), Vector3(1.0f));
    Step(5);
    EXPECT_THAT(groundLog.calls, IsEmpty());
}

TEST_F(CollisionContactTest, ChildColliderMovesWithItsBodyAndIsNamedInContacts) {
    MakeGround();
    GameObject& root = Make("root", {0.0f, 3.0f, 0.0f});
    engine::Rigidbody& body = AddBody(root);
    GameObject& foot = Make("foot", {0.0f, 0.0f, 0.0f}, &root.transform());
    // Hangs the foot 1 m below the root, at y = 2. With a half height of 0.25 it comes to rest at
    // 0.25, which leaves the root at 1.25.
    foot.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    engine::BoxCollider& footBox = AddBox(foot, Vector3(0.5f));
    ContactLog& rootLog = AddProbe(root);
    Step();
    EXPECT_EQ(footBox.attachedRigidbody(), &body);
    // The foot is the body's only collider, so the centre of mass lies there and not at the root 1
    // m above.
    EXPECT_NEAR(body.worldCenterOfMass().y, foot.transform().position().y, 1e-4f);
    Step(150);
    // The body's object hears about its child collider's contact too.
    EXPECT_THAT(rootLog.calls, ElementsAre("collide:ground"));
    EXPECT_NEAR(foot.transform().position().y, 0.25f, 0.05f);
    EXPECT_NEAR(root.transform().position().y, 1.25f, 0.05f);
}

}  // namespace
