// Drag aiming in the game scene, driven by pointer events as the window delivers them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <cstdio>
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DebugLines.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/aiming/AimingSceneFixture.h"
#include "game/aiming/TrajectoryDot.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CharacterBehavior.h"
#include "game/weapons/BowWeaponManager.h"
#include "game/weapons/DamageAble.h"
#include "game/weapons/NormalArrow.h"

namespace {

using aiming_support::AimingSceneFixture;
using engine::Vector2;
using game::PlayTurn;

// Plays whole drags in the game scene and reads the outcome from the aim state, the preview dots,
// the level manager and the archers' bows. A test picks an angle and a force, lets PullEnd turn
// them into a pointer position, then presses, moves and releases there. The launch comes a short
// while after a release that counts, so arrows are counted after AwaitShot, while state that the
// launch clears has to be read before it.
class DragAimingTest : public AimingSceneFixture {
protected:
    bool PreviewShowing() { return trajectory().dotsParent->activeSelf(); }
    std::size_t Thrown() { return registry().levelManager->thrownArrows.size(); }
    std::string AngleLabel() { return registry().angleText->text(); }

    // Waits out the 0.1 s between a counted release and the shot.
    void AwaitShot() { Step(8); }

    // Reads how far an archer has really turned, as opposed to the angle the drag asks for. An
    // index without an archer makes at() throw, which fails the test.
    float ArcherAim(std::size_t index) {
        game::CharacterBehavior& archer =
            *registry().playerCastleManager->characterBehaviors.at(index);
        // The player side turns by -angle; Euler angles read from 0 to 360.
        const float z = archer.dummyParent->localEulerAngles().z;
        // An aim of 30 is stored as -30 and reads back as 330, so 360 - 330 gives 30. An aim of
        // -10 reads back as 10 and returns -10.
        return z > 180.0f ? 360.0f - z : -z;
    }
};

TEST_F(DragAimingTest, TapFiresNothingAndThePlayerMayTryAgain) {
    const Vector2 at{900.0f, 420.0f};
    Press(at);
    Release(at);
    // A wrongly accepted tap would throw its arrows after the delay, so counting them straight
    // after the release would pass without proving anything.
    AwaitShot();
    EXPECT_EQ(Thrown(), 0u);
    EXPECT_FALSE(aiming().isDragging);
    EXPECT_EQ(aiming().playTurn, PlayTurn::PlayerTurn);
    EXPECT_TRUE(registry().levelManager->isPlayerInput);
    EXPECT_TRUE(aiming().lastShootInfo.isFirstShoot);
}

TEST_F(DragAimingTest, DragOutsideTheLimitsShowsTheLimitAndFiresNothing) {
    // The pull has half the maximum force, so the angle is the one thing that can get this drag
    // refused.
    const float below = aiming().minimumAngle - 20.0f;
    const Vector2 start{900.0f, 420.0f};
    const Vector2 end = PullEnd(start, below, trajectory().maxForce * 0.5f);
    Press(start);
    MoveTo(start, end);
    // The label shows the limit instead of the angle pulled. The cast drops any fraction, so a
    // limit of -10.5 would read as -10.
    EXPECT_EQ(AngleLabel(),
              std::to_string(static_cast<int>(aiming().minimumAngle)) + "<sup>o</sup>");
    EXPECT_FLOAT_EQ(aiming().currentShootAngle, aiming().minimumAngle);
    EXPECT_FALSE(PreviewShowing());
    Release(end);
    AwaitShot();
    EXPECT_EQ(Thrown(), 0u);
    EXPECT_EQ(aiming().playTurn, PlayTurn::PlayerTurn);
}

TEST_F(DragAimingTest, DragThatLeavesTheLimitsFiresAtTheLastAcceptedAngleWithTheFinalForce) {
    const float accepted = 30.0f;
    const float force = trajectory().maxForce * 0.5f;
    const Vector2 start{900.0f, 420.0f};
    const Vector2 inside = PullEnd(start, accepted, force);
    // Half the maximum times 1.2 is 0.6 of it, still under the cap, so the launch force can be
    // compared with the pull directly. The 20 percent step is ten times the tolerance used below,
    // which tells the final force from the earlier one.
    const Vector2 outside = PullEnd(start, aiming().maximumAngle + 15.0f, force * 1.2f);
    Press(start);
    MoveTo(start, inside);
    ASSERT_TRUE(PreviewShowing());
    Step(20);  // the archers turn to the aim
    // The pointer must not stop between the two ends: a position still inside the limits would be
    // accepted and replace 30 as the last good angle.
    MoveTo(inside, outside, 1);
    // Gives the archers time to follow the refused angle if they were going to. Checked at once,
    // they would still be at 30 simply for lack of time.
    Step(20);
    EXPECT_NEAR(ArcherAim(0), accepted, 1.0f) << "the archers keep the accepted aim";
    Release(outside);
    AwaitShot();
    EXPECT_EQ(Thrown(), registry().playerCastleManager->characterBehaviors.size());
    EXPECT_NEAR(aiming().lastShootInfo.shootAngle, accepted, 1.0f);
    EXPECT_NEAR(glm::length(aiming().lastShootInfo.forceInput), force * 1.2f, force * 0.02f);
    // The bow still holds normalArrow because this shot is launched by force. After a throw on a
    // computed arc the pointer is empty, as the auto-aim test relies on.
    game::NormalArrow& arrow =
        *registry().playerCastleManager->characterBehaviors.front()->bowWeaponManager->normalArrow;
    EXPECT_NEAR(arrow.launchForce, force * 1.2f, force * 0.02f);
}

TEST_F(DragAimingTest, CameraMovingDuringTheDragDoesNotChangeTheForce) {
    const float force = trajectory().maxForce * 0.6f;
    const Vector2 start{900.0f, 420.0f};
    const Vector2 end = PullEnd(start, 30.0f, force);
    Press(start);
    MoveTo(start, end, 3);
    // The castle view moves half a metre, as while it settles after a turn change.
    registry().platformVirtualCameraPlatform->groupCenterOffset +=
        engine::Vector3(0.0f, 0.5f, 0.0f);
    Step(5);
    // The pointer stays on the same pixel, but this has the drag worked out again with the shifted
    // camera. If the press were kept as a world point and the pointer converted anew, the half
    // metre would show up in the force.
    MoveTo(end, end, 1);
    Release(end);
    AwaitShot();
    EXPECT_NEAR(glm::length(aiming().lastShootInfo.forceInput), force, force * 0.02f);
    EXPECT_NEAR(aiming().lastShootInfo.shootAngle, 30.0f, 1.0f);
}

TEST_F(DragAimingTest, PullBeyondTheStrongestShotLaunchesExactlyMaxForce) {
    const float maxForce = trajectory().maxForce;
    Shoot(20.0f, maxForce * 1.5f);
    AwaitShot();
    const game::LastShootInfo& last = aiming().lastShootInfo;
    // shootForce is a whole number, so a maximum of 20.5 would be stored as 20. The stored pull
    // below keeps its full 1.5 times the maximum; the cap applies to the launch.
    EXPECT_EQ(last.shootForce, static_cast<int>(maxForce));
    EXPECT_EQ(last.shootForcePercentage, 100);
    EXPECT_NEAR(glm::length(last.forceInput), maxForce * 1.5f, maxForce * 0.02f);
    for (const auto& archer : registry().playerCastleManager->characterBehaviors) {
        game::NormalArrow& arrow = *archer->bowWeaponManager->normalArrow;
        EXPECT_FLOAT_EQ(arrow.launchForce, maxForce);
    }
}

TEST_F(DragAimingTest, FirstShotClearsTheFlagAndPressesWhileTheShotIsPendingAreIgnored) {
    ASSERT_TRUE(aiming().lastShootInfo.isFirstShoot);
    Shoot(20.0f, trajectory().maxForce * 0.4f);
    // The turn passes on at the release, before any arrow has left, and that is the state the next
    // press runs into.
    EXPECT_EQ(aiming().playTurn, PlayTurn::EnemyTurn) << "the release counted";
    const Vector2 again{700.0f, 300.0f};
    Press(again);  // inside the 0.1 s
    // A pull of 80 by 60 is 100 pixels long, so the attempt is more than a tap. The button stays
    // down until the test ends.
    MoveTo(again, again - Vector2(80.0f, 60.0f), 2);
    EXPECT_FALSE(aiming().isDragging);
    AwaitShot();
    EXPECT_FALSE(aiming().lastShootInfo.isFirstShoot);
    EXPECT_FALSE(registry().levelManager->isPlayerInput);
    EXPECT_FALSE(PreviewShowing());
    EXPECT_TRUE(trajectory().castles.empty());
}

// Each way of dropping an aim: the dots and labels go, nothing fires, and the next drag shoots.
TEST_F(DragAimingTest, CancelledAimFiresNothingAndKeepsTheTurn) {
    // A cancel step must end with the pointer released, because the loop presses again for the
    // next case.
    struct CancelCase {
        const char* name;
        // From a showing preview at `pulled`, after a press at `start`.
        std::function<void(Vector2 start, Vector2 pulled)> cancel;
    };
    const std::vector<CancelCase> cases = {
        {"released back within the radius",
         [this](Vector2 start, Vector2 pulled) {
             // Stays on the line of the pull, so the angle remains an accepted one and the
             // distance alone decides. With a radius of 40 pixels this is 28 pixels from the
             // press.
             const Vector2 near =
                 start + glm::normalize(pulled - start) * (aiming().cancelRadius * 0.7f);
             MoveTo(pulled, near);
             Release(near);
         }},
        {"right button while dragging",
         [this](Vector2, Vector2 pulled) {
             // Down and up are given separate frames so that the press is handled before the
             // button is up again.
             input.PushSecondaryDown();
             Step();
             input.PushSecondaryUp();
             Step();
             EXPECT_FALSE(aiming().isDragging);
             // The main button is still held after the cancel, and letting it go must not count as
             // a shot.
             Release(pulled);
         }},
    };
    // With a radius of zero the near point would fall on the press itself, and the first case
    // would merely repeat the tap test.
    ASSERT_GT(aiming().cancelRadius, 1.0f);
    const Vector2 start{900.0f, 420.0f};
    for (const CancelCase& each : cases) {
        SCOPED_TRACE(each.name);
        const Vector2 pulled = PullEnd(start, 30.0f, trajectory().maxForce * 0.5f);
        Press(start);
        MoveTo(start, pulled);
        ASSERT_TRUE(PreviewShowing());
        each.cancel(start, pulled);
        AwaitShot();
        EXPECT_EQ(Thrown(), 0u);
        EXPECT_FALSE(PreviewShowing());
        EXPECT_FALSE(registry().showInfoUiView->state() == engine::UIViewState::Visible);
        EXPECT_EQ(aiming().playTurn, PlayTurn::PlayerTurn);
        EXPECT_TRUE(registry().levelManager->isPlayerInput);
        EXPECT_TRUE(aiming().lastShootInfo.isFirstShoot);
    }
    // Just outside the radius a release is a weak shot, as before.
    const Vector2 pull = PullEnd(start, 30.0f, trajectory().maxForce) - start;
    // Only the direction of the full pull is used. Firing here also shows that the cancelled aims
    // before it left the scene able to shoot.
    const Vector2 outside = start + glm::normalize(pull) * (aiming().cancelRadius * 1.5f);
    Press(start);
    MoveTo(start, outside);
    ASSERT_TRUE(PreviewShowing());
    Release(outside);
    AwaitShot();
    EXPECT_EQ(Thrown(), registry().playerCastleManager->characterBehaviors.size());
}

TEST_F(DragAimingTest, PreviewTouchingTheEnemyCastleGoesThroughAutoAimAndHitsItsArchers) {
    // A flat shot whose preview runs into the enemy castle's storey.
    const float force = trajectory().maxForce * 0.85f;
    const Vector2 start{900.0f, 420.0f};
    const Vector2 end = PullEnd(start, 15.0f, force);
    Press(start);
    MoveTo(start, end);
    ASSERT_TRUE(PreviewShowing());
    Release(end);
    // This check has to fall between the release and the launch: the parts are collected after the
    // release, and the list is empty again once the arrows are gone.
    Step(2);  // the dots collect the parts they touch
    ASSERT_FALSE(trajectory().castles.empty()) << "the preview reached the enemy castle";
    AwaitShot();
    auto& shooters = registry().playerCastleManager->characterBehaviors;
    const std::size_t targets = registry().enemyCastleManager->characterBehaviors.size();
    EXPECT_EQ(Thrown(), shooters.size());
    std::size_t thrownOnAnArc = 0;
    for (const auto& archer : shooters) {
        // An empty normalArrow marks an archer whose arrow went out on a computed arc.
        thrownOnAnArc += archer->bowWeaponManager->normalArrow ? 0 : 1;
    }
    // With 3 archers and 2 targets, 2 throws are computed and 1 is a force launch; with 5 targets
    // all 3 are computed.
    EXPECT_EQ(thrownOnAnArc, std::min(shooters.size(), targets))
        << "one computed throw per target, force launches for the rest";
    EXPECT_TRUE(trajectory().castles.empty());
    // A copy: the castle's list drops the dead.
    const std::vector<engine::Ref<game::CharacterBehavior>> enemies =
        registry().enemyCastleManager->characterBehaviors;
    const auto health = [&] {
        int total = 0;
        for (const auto& enemy : enemies) {
            // The dead count as zero and negative health is raised to zero, so healths of 50 and
            // -10 plus one dead enemy total 50.
            total += enemy->damageAble->isDeath ? 0 : std::max(enemy->damageAble->healthInfo, 0);
        }
        return total;
    };
    const int before = health();
    int hurt = 0;
    // Runs until the first loss of health, for at most 300 frames, so a shot that misses ends in a
    // failure instead of an endless loop.
    for (int frame = 0; frame < 60 * 5 && hurt == 0; ++frame) {
        Step();
        hurt = before - health();
    }
    EXPECT_GT(hurt, 0) << "the arrows reached their targets";
}

// Before any release the row turns the touch colour while it runs into the enemy castle, the
// sign that the shot will aim itself, and back when the aim leaves it; hidden dots stay hidden.
TEST_F(DragAimingTest, DotsTakeTheTouchColourWhileTheyTouchTheEnemyCastle) {
    // Colours come back in child order, so the same index in two readings means the same dot.
    const auto colours = [] {
        std::vector<engine::Color> seen;
        for (engine::Transform* dot : trajectory().dotsParent->transform().children()) {
            seen.push_back(
                dot->gameObject().GetComponent<game::TrajectoryDot>()->spriteRenderer->color);
        }
        return seen;
    };
    const std::vector<engine::Color> rest = colours();
    const engine::Color touch = trajectory()
                                    .dotsParent->transform()
                                    .children()
                                    .front()
                                    ->gameObject()
                                    .GetComponent<game::TrajectoryDot>()
                                    ->touchColor;
    // If both colours were equal, the checks below would pass without any dot having changed.
    ASSERT_NE(engine::Vector3(touch.r, touch.g, touch.b),
              engine::Vector3(rest.front().r, rest.front().g, rest.front().b));
    const Vector2 start{900.0f, 420.0f};
    const Vector2 flat = PullEnd(start, 15.0f, trajectory().maxForce * 0.85f);
    Press(start);
    MoveTo(start, flat);
    Step(3);
    ASSERT_TRUE(trajectory().isTouchingCastle);
    EXPECT_TRUE(trajectory().castles.empty()) << "touching is not collecting";
    std::vector<engine::Color> now = colours();
    for (std::size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(engine::Vector3(now[i].r, now[i].g, now[i].b),
                  engine::Vector3(touch.r, touch.g, touch.b))
            << "dot " << i;
        // Alpha is compared with the dot's own resting value, since the touch colour must not make
        // a hidden dot visible.
        EXPECT_EQ(now[i].a, rest[i].a) << "dot " << i;
    }
    // A steep, weak pull brings the preview down short of the castle while the same drag goes on.
    const Vector2 lob = PullEnd(start, 75.0f, trajectory().maxForce * 0.3f);
    MoveTo(flat, lob);
    Step(3);
    EXPECT_FALSE(trajectory().isTouchingCastle);
    now = colours();
    for (std::size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(glm::vec4(now[i].r, now[i].g, now[i].b, now[i].a),
                  glm::vec4(rest[i].r, rest[i].g, rest[i].b, rest[i].a))
            << "dot " << i;
    }
}

// The power-up bar hides while the preview shows, so the coin counter, made to catch the
// pointer, stands in for any element a drag may end over.
TEST_F(DragAimingTest, ReleaseOverTheInterfaceKeepsTheDragGoing) {
    std::vector<engine::Image*> images;
    host.FindObjectsOfType(images);
    const auto counter = std::find_if(images.begin(), images.end(), [](engine::Image* image) {
        return image->gameObject().name == "Coins";
    });
    ASSERT_NE(counter, images.end());
    (*counter)->raycastTarget = true;
    const Vector2 overUi = ScreenCentre(*(*counter)->GetComponent<engine::RectTransform>());
    const Vector2 start{900.0f, 420.0f};
    const Vector2 end = PullEnd(start, 30.0f, trajectory().maxForce * 0.5f);
    Press(start);
    MoveTo(start, end);
    MoveTo(end, overUi, 2);
    // Guards the setup: if the pointer were not over the interface, the release below would be an
    // ordinary shot.
    ASSERT_TRUE(engine::Input::IsPointerOverUI());
    Release(overUi);
    AwaitShot();
    EXPECT_TRUE(aiming().isDragging) << "the release was not seen";
    EXPECT_EQ(aiming().playTurn, PlayTurn::PlayerTurn);
    EXPECT_EQ(Thrown(), 0u);

    // A press over the interface starts nothing new; back on the field, the release fires.
    Press(overUi);
    // Going back to the earlier end point gives 30 degrees only when measured from the first
    // press; measured from the counter, the pull would be a different one.
    MoveTo(overUi, end, 2);
    Release(end);
    AwaitShot();
    EXPECT_FALSE(aiming().isDragging);
    EXPECT_EQ(Thrown(), registry().playerCastleManager->characterBehaviors.size());
    EXPECT_NEAR(aiming().lastShootInfo.shootAngle, 30.0f, 1.0f) << "aimed from the first press";
}

TEST_F(DragAimingTest, DebugDrawLineShowsTheDragSegmentUnderThePointerForOneFrame) {
    const Vector2 start{900.0f, 420.0f};
    const Vector2 end = PullEnd(start, 30.0f, trajectory().maxForce * 0.5f);
    Press(start);
    MoveTo(start, end);
    EXPECT_TRUE(engine::DebugLines::Visible().empty()) << "off unless asked for";

    aiming().isDebugDrawLine = true;
    // Runs a frame with the flag on and the pointer still. Finding exactly one line afterwards
    // shows that segments do not pile up.
    MoveTo(end, end, 1);
    const auto lines = engine::DebugLines::Visible();
    ASSERT_EQ(lines.size(), 1u);
    const engine::Camera& camera = *registry().mainCamera;
    // The segment is stored in world space, so both ends are projected back to the screen and must
    // land within half a pixel of the press and the pointer.
    const engine::Vector3 from = camera.WorldToScreenPoint(lines[0].from);
    const engine::Vector3 to = camera.WorldToScreenPoint(lines[0].to);
    EXPECT_NEAR(from.x, start.x, 0.5f);
    EXPECT_NEAR(from.y, start.y, 0.5f);
    EXPECT_NEAR(to.x, end.x, 0.5f);
    EXPECT_NEAR(to.y, end.y, 0.5f);

    Release(end);
    EXPECT_TRUE(engine::DebugLines::Visible().empty()) << "gone once the drag ended";
    AwaitShot();
    EXPECT_EQ(Thrown(), registry().playerCastleManager->characterBehaviors.size())
        << "no effect on play";
}

}  // namespace
