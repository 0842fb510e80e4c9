#pragma once
// A scene with what the trajectory preview reaches: the registry with stand-ins for the force
// label and the power-up bar, a switched-off drag input (only its lastShootForce is read), the
// shipped layers and collision matrix, a physics world, and the debug log switched on and
// captured. Each test builds the preview from its own values with the game's builder.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/LoadHooks.h"
#include "engine/resources/Resources.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryBuilder.h"
#include "game/aiming/TrajectoryDotTemplate.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/aiming/TrajectorySettings.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CastlePartTemplate.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/UiManager.h"
#include "game/services/CustomDebug.h"
#include "game/weapons/PowerUpManager.h"
#include "support/DebugLogCapture.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace trajectory_doubles {

class ForceLabel : public game::UiManager {
public:
    void UpdateForceText(float forceValue) override { values.push_back(forceValue); }
    std::vector<float> values;
};

class PowerUpBar : public game::PowerUpManager {
public:
    void HidePowerUps() override { ++hides; }
    int hides = 0;
};

// A small preview: ten dots, four of them shrinking, 20 force units for 100 percent.
inline game::TrajectorySettings SmallPreview() {
    game::TrajectorySettings settings;
    settings.dotsNumber = 10;
    settings.dotMaxShowingNumber = 4;
    settings.dotSpacing = 0.05f;
    settings.dotMinScale = 0.3f;
    settings.dotMaxScale = 1.0f;
    settings.maxForce = 20.0f;
    settings.dotLook = {{0.2f, 0.6f, 1.0f, 0.9f}, 0.3f, 0.4f, 0.25f};
    return settings;
}

class TrajectoryFixture : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        const auto physics = engine::PhysicsSettings::Load(
            std::filesystem::path(QUELLMOOR_SOURCE_ASSETS) / "config" / "physics.json");
        ASSERT_TRUE(physics.has_value());
        physics->Apply();
        log.emplace();
        registry = &host.CreateObject("Registry").AddComponent<game::GameReferenceManager>();
        engine::GameObject& standIns = host.CreateObject("StandIns");
        label = &standIns.AddComponent<ForceLabel>();
        powerUps = &standIns.AddComponent<PowerUpBar>();
        input = &standIns.AddComponent<game::InputSystemManager>();
        input->SetEnabled(false);
        registry->uiManager = *label;
        registry->powerUpManager = *powerUps;
        registry->inputSystemManager = *input;
    }

    void TearDown() override { log.reset(); }

    // Builds the preview as the game scene does and runs its first frame.
    game::TrajectoryManager& Build(const game::TrajectorySettings& settings) {
        dotTemplate = game::TrajectoryDotTemplate::MakeDot(settings.dotLook);
        previousTemplate = game::TrajectoryDotTemplate::MakePreviousDot(settings.dotLook);
        trajectory =
            &game::TrajectoryBuilder::Build(host, settings, *dotTemplate, *previousTemplate);
        registry->trajectoryManager = *trajectory;
        Step();
        return *trajectory;
    }

    // A block of size (4, 2, 2) standing on y = 0 at x, with its "Castle" preview collider.
    game::CastlePart& AddCastlePart(float x) {
        game::LayoutCastlePart layout;
        layout.type = "block";
        layout.position = {x, 0.0f, 0.0f};
        layout.size = {4.0f, 2.0f, 2.0f};
        return game::CastlePartTemplate::Build(host.CreateObject("castlePart"), layout, nullptr);
    }

    engine::Transform& dot(int index) {
        return trajectory->dotsParent->transform().GetChild(index);
    }
    int dotCount() { return trajectory->dotsParent->transform().childCount(); }

    game::GameReferenceManager* registry = nullptr;
    ForceLabel* label = nullptr;
    PowerUpBar* powerUps = nullptr;
    game::InputSystemManager* input = nullptr;
    game::TrajectoryManager* trajectory = nullptr;
    std::unique_ptr<engine::Prefab> dotTemplate;
    std::unique_ptr<engine::Prefab> previousTemplate;
    std::optional<testing_support::DebugLogCapture> log;
    engine::PhysicsWorld world{host};
};

}  // namespace trajectory_doubles
