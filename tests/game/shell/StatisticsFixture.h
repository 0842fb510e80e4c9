#pragma once
// Runs of the whole game on one data folder, as a player starts the program again: each run
// opens its own preference store on the folder, loads the shipped assets and the game scene,
// and at its end lets the scene go before the store closes, as the program does. A test plays
// through the pointer: taps on buttons and drags that shoot.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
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
#include "engine/ui/UIView.h"
#include "engine/ui/UiInput.h"
#include "game/GameAssets.h"
#include "game/GameScene.h"
#include "game/aiming/InputSystemManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/shell/HelpView.h"
#include "game/shell/ShellManager.h"
#include "game/shell/TitleView.h"
#include "support/TempFolder.h"

namespace statistics_support {

using engine::Vector2;

// One start of the program on a data folder.
class GameRun {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameRun(const std::filesystem::path& dataFolder)
        : store_(dataFolder / "prefs.sqlite3") {
        engine::Prefs::Install(&store_);
        std::vector<std::string> problems;
        assets_ = game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
        if (assets_ == nullptr) {
            ADD_FAILURE() << "the shipped assets do not load";
            return;
        }
        assets_->physicsSettings->Apply();
        scene_ = std::make_unique<Scene>();
        game::GameScene::Register(scene_->host, *assets_);
        loaded_ = scene_->host.LoadSceneImmediately(std::string(game::GameScene::kName));
        Step();
    }
    // The scene goes first, with the store still open, as when the program ends.
    ~GameRun() {
        if (scene_) {
            engine::Time::SetTimeScale(1.0f);  // a chest's pop-up may have left it at 0
        }
        scene_.reset();
        engine::Prefs::Install(nullptr);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool loaded() const { return loaded_; }
    game::GameAssets& assets() { return *assets_; }
    engine::PreferenceStore& store() { return store_; }
    engine::SceneHost& host() { return scene_->host; }
    double unscaledSeconds() { return scene_->clock.Now(); }

    static game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene_->clock.Advance(kFrame);
            scene_->host.RunFrame();
        }
    }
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

    static bool Shown(const engine::UIView& view) {
        return view.state() == engine::UIViewState::Visible ||
               view.state() == engine::UIViewState::Showing;
    }
    static bool LevelOver() { return Shown(*registry().winView) || Shown(*registry().lostView); }
    // The turn is the player's and the camera has settled on the castle.
    static bool PlayerMayAim() {
        const engine::CameraBrain& brain =
            *registry().mainCamera->GetComponent<engine::CameraBrain>();
        return registry().levelManager->isPlayerInput &&
               registry().inputSystemManager->playTurn == game::PlayTurn::PlayerTurn &&
               !brain.IsBlending();
    }

    // A press and a release at the centre of the named button; false when there is none.
    bool Tap(const std::string& buttonName) {
        std::vector<engine::Button*> buttons;
        host().FindObjectsOfType(buttons);
        for (engine::Button* button : buttons) {
            if (button->gameObject().name == buttonName) {
                const Vector2 centre = ScreenCentre(*button->GetComponent<engine::RectTransform>());
                Press(centre);
                Release(centre);
                return true;
            }
        }
        return false;
    }

    game::ShellManager& shell() { return *host().FindObjectOfType<game::ShellManager>(); }
    // Continue on the title, where every start of the program and Quit to title lead.
    void LeaveTheTitle() {
        if (shell().titleView->isShown()) {
            ASSERT_TRUE(Tap("TitleContinueButton"));
        }
        ASSERT_FALSE(shell().titleView->isShown());
    }
    // The player's turn, closing on the way the help page that a first run shows before the
    // first aim (the level stands still under it).
    bool ReachTheAim(double seconds) {
        const auto helpShown = [this] { return shell().helpView->isShown(); };
        if (!StepUntil([&] { return PlayerMayAim() || helpShown(); }, seconds)) {
            return false;
        }
        if (helpShown()) {
            Tap("HelpBackButton");
        }
        return StepUntil(PlayerMayAim, seconds);
    }
    // The help page that a first run shows before the first aim, closed as a player does.
    void CloseTheFirstRunHelp() {
        Step(2);
        if (shell().helpView->isShown()) {
            ASSERT_TRUE(Tap("HelpBackButton"));
            Step(30);
        }
    }

    // A pull from the right half of the screen that aims at `degrees` with `force`.
    void Shoot(float degrees, float force) {
        const Vector2 start{900.0f, 420.0f};
        const Vector2 end = PullEnd(start, degrees, force);
        Press(start);
        for (int i = 1; i <= 6; ++i) {
            const Vector2 at = start + (end - start) * (static_cast<float>(i) / 6.0f);
            scene_->input.PushPointerMove(at.x, at.y);
            Step();
        }
        Release(end);
    }

private:
    struct Scene {
        engine::ManualClock clock;
        engine::SceneHost host{clock};
        engine::PhysicsWorld physics{host};
        engine::InputSystem input{host};
        engine::UiInput uiInput{host, input};
    };

    void Press(Vector2 at) {
        scene_->input.PushPointerDown(at.x, at.y);
        Step();
    }
    void Release(Vector2 at) {
        scene_->input.PushPointerUp(at.x, at.y);
        Step();
    }
    static Vector2 ScreenCentre(const engine::RectTransform& rect) {
        const auto& canvas = *rect.GetComponentInParent<engine::Canvas>();
        const engine::Rect screen = canvas.CanvasToScreen(rect.worldRect());
        return screen.min() + screen.size() * 0.5f;
    }
    static float WorldPerPixel() {
        const engine::Camera& camera = *registry().mainCamera;
        const float depth = camera.nearClipPlane;
        const engine::Vector3 a = camera.ScreenToWorldPoint({640.0f, 360.0f, depth});
        const engine::Vector3 b = camera.ScreenToWorldPoint({740.0f, 360.0f, depth});
        return glm::length(b - a) / 100.0f;
    }
    static Vector2 PullEnd(Vector2 start, float degrees, float force) {
        const float pixels =
            force / registry().inputSystemManager->initialPushValue / WorldPerPixel();
        const float radians = glm::radians(degrees);
        return start - Vector2(std::cos(radians), std::sin(radians)) * pixels;
    }

    engine::PreferenceStore store_;  // opened first, closed last
    std::unique_ptr<game::GameAssets> assets_;
    std::unique_ptr<Scene> scene_;
    bool loaded_ = false;
};

class StatisticsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(5);
        engine::Screen::SetSize(1280, 720);
    }

    // A new start of the program on the same data folder.
    GameRun& StartRun() {
        run_.reset();
        run_ = std::make_unique<GameRun>(folder_.path());
        EXPECT_TRUE(run_->loaded());
        return *run_;
    }
    void EndRun() { run_.reset(); }
    const std::filesystem::path& dataFolder() const { return folder_.path(); }

private:
    testing_support::TempFolder folder_;
    std::unique_ptr<GameRun> run_;
};

}  // namespace statistics_support
