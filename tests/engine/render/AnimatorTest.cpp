/*
 * Checks that the animator rocks one named bone about its resting rotation along a sine of game
 * time. The fixture hangs the bone two levels below the animator, so the search by name has to go
 * past the direct children. The tests read the sway as an angle from rest, which should be zero
 * when the animator is disabled or the name is unknown.
 */
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "support/SceneFixture.h"

namespace {

using engine::Animator;
using engine::Quaternion;

class AnimatorTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        engine::GameObject& body = host.CreateObject("body");
        engine::GameObject& spine = body.CreateChild("spine");
        neck = &spine.CreateChild("neck").transform();
        neck->SetLocalRotation(engine::math::Euler(0, 20, 0));
        rest = neck->localRotation();
        animator = &body.AddComponent<Animator>();
        animator->swayAngle = 3.0f;
        animator->swayPeriod = 0.8f;
        animator->SetSwayBone("neck");
    }

    // Takes the resting rotation out first, so that just the sway is left. The angle has no sign,
    // which is why the expected value is an absolute one.
    float SwayDegrees() const {
        return glm::degrees(glm::angle(glm::inverse(rest) * neck->localRotation()));
    }

    engine::Transform* neck = nullptr;
    Animator* animator = nullptr;
    Quaternion rest;
};

TEST_F(AnimatorTest, SwaysTheNamedBoneAsAFunctionOfGameTime) {
    ASSERT_EQ(animator->swayBone(), neck);
    float largest = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        // With a period of 0.8 s, a time of 0.2 s gives a phase of pi/2 and the full 3 degrees.
        const double phase = 2.0 * std::numbers::pi * host.time().time / animator->swayPeriod;
        const float expected = std::abs(animator->swayAngle * static_cast<float>(std::sin(phase)));
        EXPECT_NEAR(SwayDegrees(), expected, 1e-2f) << "frame " << frame;
        largest = std::max(largest, SwayDegrees());
    }
    // Makes sure the sampled frames came near the peak, above 2.7 degrees.
    EXPECT_GT(largest, 0.9f * animator->swayAngle);
}

TEST_F(AnimatorTest, DisablingPutsTheBoneBackAndStopsTheSway) {
    Step(7);
    animator->SetEnabled(false);
    EXPECT_NEAR(std::abs(glm::dot(neck->localRotation(), rest)), 1.0f, 1e-6f);
    Step(5);
    EXPECT_NEAR(std::abs(glm::dot(neck->localRotation(), rest)), 1.0f, 1e-6f);
}

TEST_F(AnimatorTest, UnknownBoneSwaysNothing) {
    // SetUp has already bound the neck, so this also covers an unknown name replacing a bone that
    // was found.
    animator->SetSwayBone("tail");
    EXPECT_EQ(animator->swayBone(), nullptr);
    Step(7);
    EXPECT_NEAR(std::abs(glm::dot(neck->localRotation(), rest)), 1.0f, 1e-6f);
}

}  // namespace
