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
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "game/aiming/AimingSceneFixture.h"
#include "game/castle/CastlePart.h"
#include "game/presentation/AimInsetManager.h"

namespace {

using aiming_support::AimingSceneFixture;
using engine::Vector2;
using engine::Vector3;

// Checks the aiming inset through the camera that draws it: its pixel rectangle is compared with
// the lens, the canvas and the power-up bar, and world points are projected to see whether they
// fall inside that rectangle. The tests drive a real aim with the pointer. HoldAim leaves the
// pointer pressed, so a test that aims again must first end or drop the aim. LandingPoint works
// out by ballistics where a shot should come down, independently of the preview the game draws.
class AimInsetTest : public AimingSceneFixture {
protected:
    // Searches the scene at each call and expects exactly one manager in it.
    game::AimInsetManager& inset() {
        std::vector<game::AimInsetManager*> found;
        host.FindObjectsOfType(found);
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
    // Asks the whole hierarchy, so an inset hidden through a parent counts as hidden too.
    bool InsetShowing() { return inset().insetCamera->gameObject().activeInHierarchy(); }

    // Whether the point projects inside the inset's part of the screen, in front of it.
    ::testing::AssertionResult InInset(const Vector3& point) {
        const engine::Camera& camera = *inset().insetCamera;
        const Vector3 screen = camera.WorldToScreenPoint(point);
        const Vector2 origin = camera.pixelOrigin();
        // The depth test matters because a point behind the camera can still project to pixels
        // within the rectangle. The pixels are those of the full screen, so the rectangle starts
        // at the camera's origin, not at zero.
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
        // Only the magnitude is used; the formula below takes gravity to point straight down.
        const float g = glm::length(engine::Physics::gravity());
        const Vector2 velocity =
            force * Vector2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
        // The later root of spawn.y + velocity.y * t - g * t * t / 2 = 0, the moment the shot is
        // back at y = 0. With g = 10, a spawn height of 15 and an upward speed of 10 it gives (10
        // + sqrt(100 + 300)) / 10 = 3 seconds.
        const float flight =
            (velocity.y + std::sqrt(velocity.y * velocity.y + 2.0f * g * spawn.y)) / g;
        return {spawn.x + velocity.x * flight, 0.0f, 0.0f};
    }

    // Presses and pulls back, and holds the aim there.
    void HoldAim(float degrees, float force) {
        const Vector2 start{900.0f, 420.0f};
        Press(start);
        // No release follows, so the aim is still held when this returns.
        MoveTo(start, PullEnd(start, degrees, force));
        Step(3);
    }
};

TEST_F(AimInsetTest, ShowsFromTheReadiedVolleyToTheShotOnly) {
    EXPECT_TRUE(InsetShowing()) << "the player may aim";
    HoldAim(40.0f, trajectory().maxForce * 0.7f);
    EXPECT_TRUE(InsetShowing());
    // The same start, angle and force as in HoldAim, so the pointer is released where it already
    // rests and the shot keeps the held aim.
    const Vector2 end = PullEnd({900.0f, 420.0f}, 40.0f, trajectory().maxForce * 0.7f);
    Release(end);
    Step(12);
    EXPECT_FALSE(InsetShowing()) << "the volley flies";
    EXPECT_TRUE(StepUntil(PlayerMayAim, 30.0)) << "the player's next turn";
    EXPECT_TRUE(InsetShowing());
}

// The inset is laid out with the HUD: a larger UI makes it larger as it does the power-up bar,
// and a window too narrow for both side by side narrows it, its shape kept, clear of the bar.
TEST_F(AimInsetTest, TheInsetFollowsTheUiScaleAndKeepsClearOfThePowerUpBar) {
    struct ScaleCase {
        const char* name;
        int width;
        int height;
        float userScale;
    };
    const ScaleCase cases[] = {
        {"the reference window", 1280, 720, 1.0f},
        {"a larger UI", 1280, 720, 1.2f},
        {"a smaller UI", 1280, 720, 0.8f},
        {"a larger UI in a wide window", 1920, 1080, 1.5f},
        {"a portrait window", 500, 700, 1.0f},
    };
    engine::Canvas& hud = *registry().powerUpView->GetComponentInParent<engine::Canvas>();
    const engine::RectTransform& bar =
        *registry().powerUpView->GetComponent<engine::RectTransform>();
    const game::AimInsetLens& lens = inset().lens;
    // Height over width. The lens holds fractions of the reference resolution, so both are turned
    // into canvas pixels first: 0.3 by 0.4 of 1280 by 720 is 384 by 288, a shape of 0.75.
    const float shape =
        (lens.rect.w * hud.referenceResolution.y) / (lens.rect.z * hud.referenceResolution.x);
    for (const ScaleCase& each : cases) {
        SCOPED_TRACE(each.name);
        engine::Screen::SetSize(each.width, each.height);
        hud.userScale = each.userScale;
        // The new size and scale reach the layout in a frame, so everything measured below must
        // come after this step.
        Step();
        ASSERT_TRUE(InsetShowing());
        const engine::Camera& camera = *inset().insetCamera;
        const float scale = hud.scaleFactor();
        // The bar's rectangle is in canvas units; converted to screen pixels it can be compared
        // with the camera's.
        const engine::Rect barOnScreen = hud.CanvasToScreen(bar.worldRect());
        const float left = camera.pixelOrigin().x;
        const float right = left + camera.pixelWidth();
        EXPECT_GE(left, barOnScreen.x + barOnScreen.width) << "clear of the bar";
        EXPECT_NEAR(static_cast<float>(each.width) - right,
                    (1.0f - lens.rect.x - lens.rect.z) * hud.referenceResolution.x * scale, 1.0f)
            << "its margin to the right edge scales with the UI";
        EXPECT_NEAR(camera.pixelOrigin().y, lens.rect.y * hud.referenceResolution.y * scale, 1.0f);
        EXPECT_NEAR(camera.pixelHeight() / camera.pixelWidth(), shape, 0.01f) << "its shape kept";
        // Dividing by the scale brings the width back to canvas pixels, where one limit holds for
        // every case.
        const float canvasWidth = camera.pixelWidth() / scale;
        const float fullWidth = lens.rect.z * hud.referenceResolution.x;
        EXPECT_LE(canvasWidth, fullWidth + 0.5f) << "the lens's size in canvas pixels at most";
        const bool narrowed = canvasWidth < fullWidth - 0.5f;
        // The right edge is already fixed by the margin check, so a narrowed inset must have its
        // left edge exactly one scaled gap from the bar.
        if (narrowed) {
            EXPECT_NEAR(left,
                        barOnScreen.x + barOnScreen.width + game::AimInsetManager::kBarGap * scale,
                        1.0f)
                << "narrowed only as far as the bar needs";
        }
        // The camera's rectangle is a fraction of the window, so it equals the lens only where the
        // window is the reference size and the UI is unscaled.
        if (each.width == 1280 && each.userScale == 1.0f) {
            EXPECT_FALSE(narrowed);
            EXPECT_FLOAT_EQ(camera.rect.x, lens.rect.x) << "as the lens says at the reference";
            EXPECT_FLOAT_EQ(camera.rect.width, lens.rect.z);
        }
        if (each.userScale < 1.0f) {
            EXPECT_FALSE(narrowed) << "a smaller UI, a smaller inset";
            EXPECT_NEAR(camera.pixelWidth(), fullWidth * scale, 1.0f);
        }
        EXPECT_GT(canvasWidth, 100.0f) << "still a view, not a sliver";
    }
}

TEST_F(AimInsetTest, TheStrongestShotAtFortyFiveDegreesLandsInTheInset) {
    const float maxForce = trajectory().maxForce;
    HoldAim(45.0f, maxForce);
    ASSERT_TRUE(trajectory().dotsParent->activeSelf());
    const Vector3 landing = LandingPoint(45.0f, maxForce);
    EXPECT_GT(landing.x, registry().enemyCastleManager->transform().position().x)
        << "it flies past the castle, so the castle alone would not frame it";
    EXPECT_TRUE(InInset(landing));
    // Guards against a view so wide that the check above would pass for any point.
    EXPECT_FALSE(InInset(landing + Vector3(30.0f, 0.0f, 0.0f))) << "the inset is not the world";
}

TEST_F(AimInsetTest, EveryEnemyCastlePartIsInTheInsetWhateverTheAim) {
    // Two opposite corners of the part's box in world space. The half size is scaled but not
    // rotated, so this relies on colliders aligned with the world axes.
    const auto corners = [](const game::CastlePart& part) {
        const engine::Transform& collider = *part.dotCollider;
        const auto& box = *collider.gameObject().GetComponent<engine::BoxCollider>();
        const Vector3 centre = collider.TransformPoint(box.center());
        const Vector3 half = box.size() * collider.lossyScale() * 0.5f;
        return std::vector<Vector3>{centre - half, centre + half};
    };
    // Zero stands for no aim at all: the castle must be framed before the player presses.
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
        // The order matters: the secondary button goes down while the pointer is still held, and a
        // frame passes so the aim is dropped. Releasing first would shoot and end the player's
        // turn before the next force is tried.
        if (force > 0.0f) {
            input.PushSecondaryDown();  // drops the aim, so the next one starts afresh
            Step();
            input.PushSecondaryUp();
            Release({900.0f, 420.0f});
        }
    }
}

}  // namespace
