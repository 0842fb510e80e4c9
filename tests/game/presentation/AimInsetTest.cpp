// The inset that shows the far side of the field while the player aims: when it shows, and
// that what the player aims at lies inside it, projected with the camera it is drawn from.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/aiming/AimingSceneFixture.h"
#include "game/castle/CastlePart.h"
#include "game/presentation/AimInsetManager.h"

namespace {

using aiming_support::AimingSceneFixture;
using engine::Vector2;
using engine::Vector3;

class AimInsetTest : public AimingSceneFixture {
protected:
    game::AimInsetManager& inset() {
        std::vector<game::AimInsetManager*> found;
        host.FindObjectsOfType(found);
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
    bool InsetShowing() { return inset().insetCamera->gameObject().activeInHierarchy(); }

    // Whether the point projects inside the inset's part of the screen, in front of it.
    ::testing::AssertionResult InInset(const Vector3& point) {
        const engine::Camera& camera = *inset().insetCamera;
        const Vector3 screen = camera.WorldToScreenPoint(point);
        const Vector2 origin = camera.pixelOrigin();
        const bool inside = screen.z > camera.nearClipPlane && screen.x >= origin.x &&
                            screen.x <= origin.x + camera.pixelWidth() && screen.y >= origin.y &&
                            screen.y <= origin.y + camera.pixelHeight();
        if (inside) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "(" << point.x << ", " << point.y << ") lands at pixel (" << screen.x << ", "
               << screen.y << ") depth " << screen.z << ", the inset spans (" << origin.x << ", "
               << origin.y << ") to (" << origin.x + camera.pixelWidth() << ", "
               << origin.y + camera.pixelHeight() << ")";
    }

    // Where a shot at `degrees` with `force` from the archers' spawn point meets the ground.
    static Vector3 LandingPoint(float degrees, float force) {
        const Vector3 spawn =
            registry().playerCastleManager->playerTrajectorySpawnTransform->position();
        const float g = glm::length(engine::Physics::gravity());
        const Vector2 velocity =
            force * Vector2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
        const float flight =
            (velocity.y + std::sqrt(velocity.y * velocity.y + 2.0f * g * spawn.y)) / g;
        return {spawn.x + velocity.x * flight, 0.0f, 0.0f};
    }

    // Presses and pulls back, and holds the aim there.
    void HoldAim(float degrees, float force) {
        const Vector2 start{900.0f, 420.0f};
        Press(start);
        MoveTo(start, PullEnd(start, degrees, force));
        Step(3);
    }
};

TEST_F(AimInsetTest, ShowsFromTheReadiedVolleyToTheShotOnly) {
    EXPECT_TRUE(InsetShowing()) << "the player may aim";
    HoldAim(40.0f, trajectory().maxForce * 0.7f);
    EXPECT_TRUE(InsetShowing());
    const Vector2 end = PullEnd({900.0f, 420.0f}, 40.0f, trajectory().maxForce * 0.7f);
    Release(end);
    Step(12);
    EXPECT_FALSE(InsetShowing()) << "the volley flies";
    EXPECT_TRUE(StepUntil(PlayerMayAim, 30.0)) << "the player's next turn";
    EXPECT_TRUE(InsetShowing());
}

TEST_F(AimInsetTest, TheStrongestShotAtFortyFiveDegreesLandsInTheInset) {
    const float maxForce = trajectory().maxForce;
    HoldAim(45.0f, maxForce);
    ASSERT_TRUE(trajectory().dotsParent->activeSelf());
    const Vector3 landing = LandingPoint(45.0f, maxForce);
    EXPECT_GT(landing.x, registry().enemyCastleManager->transform().position().x)
        << "it flies past the castle, so the castle alone would not frame it";
    EXPECT_TRUE(InInset(landing));
    EXPECT_FALSE(InInset(landing + Vector3(30.0f, 0.0f, 0.0f))) << "the inset is not the world";
}

TEST_F(AimInsetTest, EveryEnemyCastlePartIsInTheInsetWhateverTheAim) {
    const auto corners = [](const game::CastlePart& part) {
        const engine::Transform& collider = *part.dotCollider;
        const auto& box = *collider.gameObject().GetComponent<engine::BoxCollider>();
        const Vector3 centre = collider.TransformPoint(box.center());
        const Vector3 half = box.size() * collider.lossyScale() * 0.5f;
        return std::vector<Vector3>{centre - half, centre + half};
    };
    for (const float force : {0.0f, 0.3f, 1.0f}) {
        SCOPED_TRACE(force);
        if (force > 0.0f) {
            HoldAim(35.0f, trajectory().maxForce * force);
        }
        for (const auto& part : registry().enemyCastleManager->castleParts) {
            for (const Vector3& corner : corners(*part)) {
                EXPECT_TRUE(InInset(corner));
            }
        }
        if (force > 0.0f) {
            input.PushSecondaryDown();  // drops the aim, so the next one starts afresh
            Step();
            input.PushSecondaryUp();
            Release({900.0f, 420.0f});
        }
    }
}

}  // namespace
