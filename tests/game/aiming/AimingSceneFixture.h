#pragma once
// The game scene from the shipped assets with physics and pointer input, as the window runs
// it, started at the player's first turn. Tests drag with the pointer in screen pixels.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneHost.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/GameAssets.h"
#include "game/GameScene.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/presentation/UiManager.h"
#include "support/ShippedGame.h"

namespace aiming_support {

using engine::Vector2;

// The scene at its upgrade panel, before Play.
class LiveSceneFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        // Each scene draws from the stream a fresh process starts with, whatever ran before.
        engine::Random::InitState(std::mt19937_64::default_seed);
        engine::Screen::SetSize(1280, 720);
        ASSERT_TRUE(shipped.LoadGameScene(host));
        Step();
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    // The player may aim: the turn is theirs and the camera has settled on the castle, as a
    // player's eye waits for it.
    static bool PlayerMayAim() {
        const engine::CameraBrain& brain =
            *registry().mainCamera->GetComponent<engine::CameraBrain>();
        return registry().levelManager->isPlayerInput &&
               aiming().playTurn == game::PlayTurn::PlayerTurn && !brain.IsBlending();
    }
    // Steps until `done` holds or `seconds` of game time have passed; whether it held.
    template <class Condition>
    bool StepUntil(Condition done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(kFrame);
            host.RunFrame();
        }
    }

    static game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }
    static game::InputSystemManager& aiming() { return *registry().inputSystemManager; }
    static game::TrajectoryManager& trajectory() { return *registry().trajectoryManager; }

    // World units in the drag plane per screen pixel, as the aiming converts the pointer.
    static float WorldPerPixel() {
        const engine::Camera& camera = *registry().mainCamera;
        const float depth = camera.nearClipPlane;
        const engine::Vector3 a = camera.ScreenToWorldPoint({640.0f, 360.0f, depth});
        const engine::Vector3 b = camera.ScreenToWorldPoint({740.0f, 360.0f, depth});
        return glm::length(b - a) / 100.0f;
    }

    // Where the pointer must go from `start` for a pull that aims at `degrees` with `force`.
    static Vector2 PullEnd(Vector2 start, float degrees, float force) {
        const float pixels = force / aiming().initialPushValue / WorldPerPixel();
        const float radians = glm::radians(degrees);
        return start - Vector2(std::cos(radians), std::sin(radians)) * pixels;
    }

    void Press(Vector2 at) {
        input.PushPointerDown(at.x, at.y);
        Step();
    }
    // Moves the held pointer in a few frames, as a hand does.
    void MoveTo(Vector2 from, Vector2 to, int frames = 6) {
        for (int i = 1; i <= frames; ++i) {
            const Vector2 at = from + (to - from) * (static_cast<float>(i) / frames);
            input.PushPointerMove(at.x, at.y);
            Step();
        }
    }
    void Release(Vector2 at) {
        input.PushPointerUp(at.x, at.y);
        Step();
    }
    // A whole shot: press, pull and release.
    void Shoot(float degrees, float force) {
        const Vector2 start{900.0f, 420.0f};
        const Vector2 end = PullEnd(start, degrees, force);
        Press(start);
        MoveTo(start, end);
        Release(end);
    }

    // A press and a release at the centre of the named button, as a player taps it.
    void Tap(const std::string& buttonName) {
        std::vector<engine::Button*> buttons;
        host.FindObjectsOfType(buttons);
        for (engine::Button* button : buttons) {
            if (button->gameObject().name == buttonName) {
                const Vector2 centre = ScreenCentre(*button->GetComponent<engine::RectTransform>());
                Press(centre);
                Release(centre);
                return;
            }
        }
        ADD_FAILURE() << "no active button " << buttonName;
    }

    // The centre of a UI rectangle in screen pixels.
    static Vector2 ScreenCentre(const engine::RectTransform& rect) {
        const auto& canvas = *rect.GetComponentInParent<engine::Canvas>();
        const engine::Rect screen = canvas.CanvasToScreen(rect.worldRect());
        return screen.min() + screen.size() * 0.5f;
    }

    testing_support::ShippedAssets shipped;
    std::unique_ptr<game::GameAssets>& assets = shipped.assets;
    engine::PreferenceStore& store = shipped.store;
    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::PhysicsWorld physics{host};
    engine::InputSystem input{host};
    engine::UiInput uiInput{host, input};
};

// The scene at the player's first turn: Play, then the opening pan, which starts the game.
class AimingSceneFixture : public LiveSceneFixture {
protected:
    void SetUp() override {
        LiveSceneFixture::SetUp();
        Step(70);  // the archers take their places and auto-aim finds them, as during the pan
        registry().uiManager->OnPlayButtonClicked();
        ASSERT_TRUE(StepUntil(PlayerMayAim, 20.0)) << "the player's turn";
    }
};

}  // namespace aiming_support
