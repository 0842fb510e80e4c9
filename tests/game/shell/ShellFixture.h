#pragma once
// The game scene from the shipped assets as a player meets it at the start of a run: the title
// first, the first run's help before the first aim. Physics, the pointer, the UI's clicks and
// the menu keys run as the window runs them; tests tap buttons by name and press keys.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiNavigator.h"
#include "game/aiming/InputSystemManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/shell/HelpView.h"
#include "game/shell/ShellManager.h"
#include "game/shell/ShellPage.h"
#include "support/ButtonNamed.h"
#include "support/ShippedGame.h"

namespace shell_support {

class ShellFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        ASSERT_NE(shipped.assets, nullptr);
        shipped.assets->shellState = game::ShellState{};  // a run's start
        ASSERT_TRUE(shipped.LoadGameScene(host));
        Step();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetSpeedUp(1.0f);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(kFrame);
            host.RunFrame();
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    // The shell of the scene loaded now (a reload brings a new one).
    game::ShellManager& shell() {
        game::ShellManager* found = host.FindObjectOfType<game::ShellManager>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    static game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }
    bool Shown(const game::ShellPage* page) { return page != nullptr && page->isShown(); }

    engine::Button* ButtonNamed(std::string_view name) {
        return testing_support::ButtonNamed(host, name);
    }
    engine::Vector2 CentreOf(const engine::GameObject& element) {
        const auto& rect = *element.GetComponent<engine::RectTransform>();
        const auto& canvas = *element.GetComponentInParent<engine::Canvas>();
        const engine::Rect screen = canvas.CanvasToScreen(rect.worldRect());
        return screen.min() + screen.size() * 0.5f;
    }
    // A tap at the centre of the named button, as a finger gives it, and the fade it starts.
    void Tap(std::string_view name) {
        engine::Button* button = ButtonNamed(name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Vector2 at = CentreOf(button->gameObject());
        input.PushPointerDown(at.x, at.y);
        input.PushPointerUp(at.x, at.y);
        Step(20);
    }
    void Press(engine::Key key) {
        input.PushKeyDown(key);
        input.PushKeyUp(key);
        Step(20);
    }

    // Steps until `done` holds or `seconds` of frames have passed; whether it held.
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
    static bool PlayerMayAim() {
        return registry().levelManager->isPlayerInput &&
               registry().inputSystemManager->playTurn == game::PlayTurn::PlayerTurn;
    }
    // Continue on the title, Play, and Back on the first run's help when it comes before the
    // first aim: the player's first turn.
    void PlayToTheFirstAim() {
        Step(20);
        Tap("TitleContinueButton");
        Tap("PlayButton");
        ASSERT_TRUE(StepUntil([this] { return Shown(shell().helpView.Get()); }, 30.0));
        Tap("HelpBackButton");
        ASSERT_TRUE(StepUntil([] { return PlayerMayAim(); }, 5.0));
        Step(60);  // the camera settles
    }
    // A pull back and down from the middle of the field: the volley flies up and right.
    void ShootAVolley() {
        const engine::Vector2 start{900.0f, 420.0f};
        input.PushPointerDown(start.x, start.y);
        Step();
        for (int i = 1; i <= 6; ++i) {
            const engine::Vector2 at =
                start - engine::Vector2(30.0f, 18.0f) * static_cast<float>(i);
            input.PushPointerMove(at.x, at.y);
            Step();
        }
        const engine::Vector2 end = start - engine::Vector2(180.0f, 108.0f);
        input.PushPointerUp(end.x, end.y);
        Step();
    }

    testing_support::ShippedAssets shipped;
    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::PhysicsWorld physics{host};
    engine::InputSystem input{host};
    engine::UiInput ui{host, input};
    engine::UiNavigator navigator{host, input};
};

}  // namespace shell_support
