/*
 * Drives an aim constraint on a bone and measures where the bone points after each frame. The
 * fixture records the resting pose before the first step; the tests then change the target, the
 * parent, the weight or the up direction, step, and compare directions by angle. The base pose
 * runs through all of this: a partial weight turns away from it, losing the target returns to it,
 * and a rotation written from outside replaces it.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/AimConstraint.h"
#include "support/SceneFixture.h"

namespace {

using engine::AimConstraint;
using engine::Quaternion;
using engine::Vector3;

float DegreesBetween(const Vector3& a, const Vector3& b) {
    // Neither vector may be zero, since normalizing divides by the length. Rounding can carry the
    // cosine of two parallel vectors just past 1, where acos gives NaN, hence the clamp.
    const float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

// A bone under a turned, moved parent, aimed at a probe off to one side.
class AimConstraintTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        engine::GameObject& rig = host.CreateObject("rig");
        rig.transform().SetPositionAndRotation({1, 0, 2}, engine::math::Euler(0, 30, 0));
        engine::GameObject& boneObject = rig.CreateChild("bone");
        bone = &boneObject.transform();
        bone->SetLocalPosition({0, 1.5f, 0});
        bone->SetLocalRotation(engine::math::Euler(5, -10, 0));
        probe = &host.CreateObject("probe").transform();
        probe->SetPosition({6, 3, 9});
        aim = &boneObject.AddComponent<AimConstraint>();
        aim->SetTarget(*probe);
        // Read before any frame has run, as the reference for the tests that expect the bone back
        // or in place.
        restLocal = bone->localRotation();
        restPosition = bone->position();
    }

    Vector3 ToProbe() const { return probe->position() - bone->position(); }

    engine::Transform* bone = nullptr;
    engine::Transform* probe = nullptr;
    AimConstraint* aim = nullptr;
    Quaternion restLocal;
    Vector3 restPosition;
};

TEST_F(AimConstraintTest, PointsTheBoneAtTheTargetAndKeepsItsPlace) {
    Step();
    EXPECT_LT(DegreesBetween(bone->forward(), ToProbe()), 1e-2f);
    EXPECT_NEAR(glm::distance(bone->position(), restPosition), 0.0f, 1e-5f);
    EXPECT_GT(bone->up().y, 0.0f) << "kept upright";
    probe->SetPosition({-4, 1, 5});
    Step();
    EXPECT_LT(DegreesBetween(bone->forward(), ToProbe()), 1e-2f) << "follows a moving target";
}

// Between frames only something above the bone, the weight or the up direction changes: the
// aim is taken again all the same.
TEST_F(AimConstraintTest, FollowsItsParentsMovesAndItsOwnSettings) {
    Step();
    engine::Transform& rig = *bone->parent();
    rig.SetPositionAndRotation({-3, 2, 0}, engine::math::Euler(20, -60, 10));
    Step();
    EXPECT_LT(DegreesBetween(bone->forward(), ToProbe()), 1e-2f) << "the rig moved";
    aim->worldUp = Vector3(1, 0, 0);
    Step();
    EXPECT_GT(bone->up().x, 0.0f) << "a new up direction";
    // At full weight the bone points at the probe. At 0.25 it has to swing back towards its base
    // pose, so the two directions must differ.
    const Vector3 aimed = bone->forward();
    aim->weight = 0.25f;
    Step();
    EXPECT_GT(DegreesBetween(bone->forward(), aimed), 1.0f) << "a new weight";
}

TEST_F(AimConstraintTest, PartialWeightTurnsPartWayAndHoldsStill) {
    const float startAngle = DegreesBetween(bone->forward(), ToProbe());
    aim->weight = 0.5f;
    Step();
    const Vector3 firstForward = bone->forward();
    // If each frame started from the last result instead of the base pose, half weight would halve
    // the remaining angle every time, 40 degrees going to 20, 10, 5, and the bone would creep onto
    // the target.
    Step(5);
    EXPECT_LT(DegreesBetween(bone->forward(), firstForward), 1e-3f) << "no creeping";
    const float left = DegreesBetween(bone->forward(), ToProbe());
    // Half weight should leave roughly half the angle; from 40 degrees, between 12 and 28 passes.
    EXPECT_GT(left, 0.3f * startAngle);
    EXPECT_LT(left, 0.7f * startAngle);
}

TEST_F(AimConstraintTest, LosingTheTargetGivesTheBoneBack) {
    Step();
    aim->SetTarget(nullptr);
    Step();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
    // its absolute value is compared.
    EXPECT_NEAR(std::abs(glm::dot(bone->localRotation(), restLocal)), 1.0f, 1e-5f);
}

TEST_F(AimConstraintTest, AnotherWriterSetsTheNewBasePose) {
    aim->weight = 0.5f;
    Step();
    const Quaternion posed = engine::math::Euler(0, 90, 0);
    bone->SetLocalRotation(posed);  // as an animation would
    Step();
    // Zero weight lays the base pose bare: it must be the rotation written above, not the one from
    // SetUp and not the half-aimed one.
    aim->weight = 0.0f;
    Step();
    EXPECT_NEAR(std::abs(glm::dot(bone->localRotation(), posed)), 1.0f, 1e-5f);
}

}  // namespace
