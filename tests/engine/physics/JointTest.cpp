/*
 * Hangs bodies from a kinematic holder by joints and checks when a joint counts as formed and how
 * well it holds. The chain tests run for two joint kinds: SetUp builds the chain, the parameter
 * adds the joint, and Gap measures how far a joint has come apart. Two further suites cover a
 * joint whose body arrives late and one whose rest pose is captured before it is switched on.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"

using engine::GameObject;
using engine::Joint;
using engine::Rigidbody;
using engine::Vector3;

namespace {

struct JointKind {
    const char* name;
    std::function<Joint&(GameObject&)> add;
};

// A kinematic anchor at y = 5 and two links of 1 m hanging below it, each jointed at its top.
class JointChainTest : public physics_testing::PhysicsFixture,
                       public ::testing::WithParamInterface<JointKind> {
protected:
    void SetUp() override {
        anchor_ = &Make("anchor", {0.0f, 5.0f, 0.0f});
        AddBox(*anchor_, Vector3(0.2f));
        // Holds the body the next link hangs from: the anchor's for link 0, then link 0's for link
        // 1. It must exist before the joint below it is connected.
        Rigidbody* above = &AddBody(*anchor_, false, true);
        for (int i = 0; i < 2; ++i) {
            GameObject& link = Make("link", {0.0f, 4.5f - static_cast<float>(i), 0.0f});
            auto& capsule = link.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(0.1f);
            capsule.SetHeight(0.8f);
            Rigidbody& body = AddBody(link);
            Joint& joint = GetParam().add(link);
            joint.SetAnchor({0.0f, 0.5f, 0.0f});
            joint.SetAxis({1.0f, 0.0f, 0.0f});
            joint.SetConnectedBody(above);
            links_[i] = &link;
            above = &body;
        }
    }

    // Distance between a link's top and the point it hangs from, 0 m as laid out. For link 1 that
    // is 3.5 + 0.5 = 4.0 against link 0's lower end at 4.5 - 0.5 = 4.0.
    float Gap(int link) const {
        const Vector3 top = links_[link]->transform().TransformPoint({0.0f, 0.5f, 0.0f});
        const Vector3 holder =
            link == 0 ? anchor_->transform().position()
                      : links_[link - 1]->transform().TransformPoint({0.0f, -0.5f, 0.0f});
        return glm::length(top - holder);
    }

    GameObject* anchor_ = nullptr;
    GameObject* links_[2] = {nullptr, nullptr};
};

TEST_P(JointChainTest, LinksStayTogetherUnderGravity) {
    // The sideways push makes the chain swing, so the joints have to hold more than a plain
    // vertical load.
    links_[1]->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 2.0f});
    Step(100);
    EXPECT_EQ(world.formedJointCount(), 2);
    EXPECT_LT(Gap(0), 0.05f);
    EXPECT_LT(Gap(1), 0.05f);
    EXPECT_GT(links_[1]->transform().position().y, 2.5f);
}

TEST_P(JointChainTest, JointGoesWithASwitchedOffBodyAndComesBackWithIt) {
    Step();
    links_[0]->SetActive(false);
    // Link 0 has a part in both joints, so the count drops to 0, without waiting for a step.
    EXPECT_EQ(world.formedJointCount(), 0);
    Step(25);
    EXPECT_LT(links_[1]->transform().position().y, 3.0f);  // fell freely
    // Link 1 has fallen about 9.81 * 0.02 * 0.02 * 325 = 1.28 m by now. The links go back to their
    // layout before link 0 returns, so the joints form again over closed gaps.
    links_[1]->transform().SetPosition({0.0f, 3.5f, 0.0f});
    links_[1]->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    links_[0]->transform().SetPosition({0.0f, 4.5f, 0.0f});
    links_[0]->SetActive(true);
    Step(50);
    EXPECT_EQ(world.formedJointCount(), 2);
    EXPECT_LT(Gap(0), 0.05f);
    EXPECT_LT(Gap(1), 0.05f);
}

TEST_P(JointChainTest, JointGoesForGoodWithADestroyedBody) {
    Step();
    host.Destroy(*anchor_);
    Step(25);
    // The joint between the links remains, so both fall together, link 0 from 4.5 to about 3.2.
    EXPECT_EQ(world.formedJointCount(), 1);
    EXPECT_LT(links_[0]->transform().position().y, 4.0f);  // no longer held
    EXPECT_LT(Gap(1), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Joints, JointChainTest,
    ::testing::Values(JointKind{"ConeTwist",
                                [](GameObject& o) -> Joint& {
                                    auto& joint = o.AddComponent<engine::ConeTwistJoint>();
                                    joint.SetLimits(60.0f, 60.0f, 30.0f);
                                    return joint;
                                }},
                      JointKind{"Hinge",
                                [](GameObject& o) -> Joint& {
                                    return o.AddComponent<engine::HingeJoint>();
                                }}),
    [](const auto& info) { return info.param.name; });

class JointFormingTest : public physics_testing::PhysicsFixture {};

TEST_F(JointFormingTest, JointFormsOnceItsBodyArrivesLater) {
    GameObject& holder = Make("holder", {0.0f, 5.0f, 0.0f});
    Rigidbody& held = AddBody(holder, false, true);
    GameObject& hanging = Make("hanging", {0.0f, 4.0f, 0.0f});
    auto& joint = hanging.AddComponent<engine::ConeTwistJoint>();
    joint.SetAnchor({0.0f, 1.0f, 0.0f});
    joint.SetConnectedBody(&held);
    std::vector<engine::Collider*> ignored;
    world.OverlapSphere(Vector3(0.0f), 1.0f, ignored);  // brings the world up to date
    EXPECT_FALSE(joint.isFormed());
    AddBody(hanging);
    Step(50);
    EXPECT_TRUE(joint.isFormed());
    // Without the joint, 50 steps of gravity would take it about 5 m down.
    EXPECT_NEAR(hanging.transform().position().y, 4.0f, 0.05f);
}

// A link laid out 1 m under its holder, then moved before its joint is switched on: captured
// at the layout, the joint pulls it back; left to its first forming, it keeps the new gap.
struct CaptureCase {
    const char* name;
    bool capture;
    float expectedGap;
};

class JointCaptureTest : public physics_testing::PhysicsFixture,
                         public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(JointCaptureTest, HoldsTheLayoutItWasCapturedIn) {
    GameObject& holder = Make("holder", {0.0f, 5.0f, 0.0f});
    Rigidbody& held = AddBody(holder, false, true);
    GameObject& hanging = Make("hanging", {0.0f, 4.0f, 0.0f});
    auto& capsule = hanging.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.1f);
    capsule.SetHeight(0.5f);
    AddBody(hanging);
    auto& joint = hanging.AddComponent<engine::ConeTwistJoint>();
    // Switched off before it gets its connected body, so it cannot form at the 1 m layout ahead of
    // the move.
    joint.SetEnabled(false);
    joint.SetConnectedBody(&held);
    if (GetParam().capture) {
        joint.CaptureConnectedFrame();
    }
    hanging.transform().SetPosition({0.0f, 3.5f, 0.0f});
    Step();
    EXPECT_EQ(world.formedJointCount(), 0) << "switched off: out of the world";
    // Gravity pulled the link during the step with the joint off, so speed and position are set
    // again for an exact 1.5 m start.
    hanging.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    hanging.transform().SetPosition({0.0f, 3.5f, 0.0f});
    joint.SetEnabled(true);
    Step(100);
    EXPECT_TRUE(joint.isFormed());
    // Captured, the link has to rise 0.5 m from 3.5; uncaptured, it stays there.
    EXPECT_NEAR(5.0f - hanging.transform().position().y, GetParam().expectedGap, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Joints, JointCaptureTest,
                         ::testing::Values(CaptureCase{"Captured", true, 1.0f},
                                           CaptureCase{"FormedWhereItMeetsThem", false, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
