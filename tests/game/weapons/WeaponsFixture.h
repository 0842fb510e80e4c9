#pragma once
// The castle scene plus what a volley needs: the projectile and explosion templates in the
// registry, a slow-motion stand-in that counts its calls, and a level driver's thrown list.
// The driver is never switched on (its level loading is the match flow's); one stand-in arrow
// stays listed so that the list never empties into the camera return during these tests.

#include <memory>

#include "engine/core/Prefab.h"
#include "game/castle/CastleFixture.h"
#include "game/match/LevelManager.h"
#include "game/weapons/ArrowAnimationSo.h"
#include "game/weapons/ArrowPoolTemplate.h"
#include "game/weapons/DamageSo.h"
#include "game/weapons/NormalArrow.h"
#include "game/weapons/PoolEffectTemplate.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/ProjectileSettings.h"

namespace weapons_doubles {

class SlowMotion : public game::PowerUpManager {
public:
    void ExplosionTimeSlow() override { ++slowDowns; }
    int slowDowns = 0;
};

class WeaponsFixture : public castle_doubles::CastleFixture {
public:
    static constexpr float kStuckSeconds = 1.0f;
    static constexpr float kFlightSeconds = 3.0f;  // the longest flight that meets nothing

protected:
    void SetUp() override {
        CastleFixture::SetUp();
        damageSo.bombRadius = 3.0f;
        damageSo.hammerRadius = 1.0f;
        settings.arrowCollisionWaitCo = kStuckSeconds;
        settings.maxFlightTime = kFlightSeconds;
        shake.animationDuration = 0.2f;
        shake.strength = {0.0f, 0.0f, 10.0f};
        Load();
        game::GameReferenceManager& registry = *game::GameReferenceManager::Instance;
        registry.arrowPoolAble = PoolMember(*projectileTemplate);
        registry.arrowBomb = PoolMember(*arrowBomb);
        registry.thunderBomb = PoolMember(*thunderBomb);
        slowMotion = &host.CreateObject("PowerUps").AddComponent<SlowMotion>();
        registry.powerUpManager = *slowMotion;
        engine::GameObject& level = host.CreateObject("LevelManager");
        level.SetActive(false);
        driver = &level.AddComponent<game::LevelManager>();
        registry.levelManager = *driver;
        driver->AddToThrownArrows(level.AddComponent<game::NormalArrow>());
    }

    static game::UniversalPoolAble& PoolMember(const engine::Prefab& prefab) {
        return *prefab.Template().GetComponent<game::UniversalPoolAble>();
    }

    bool IsListed(const game::NormalArrow& arrow) const {
        for (const auto& listed : driver->thrownArrows) {
            if (listed == &arrow) {
                return true;
            }
        }
        return false;
    }

    game::DamageSo damageSo;
    game::ArrowAnimationSo shake;
    game::ProjectileSettings settings;
    std::unique_ptr<engine::Prefab> projectileTemplate =
        game::ArrowPoolTemplate::Make(testing_support::TestMaterials(), shake, damageSo, settings);
    std::unique_ptr<engine::Prefab> arrowBomb =
        game::PoolEffectTemplate::Make({"arrowBomb", nullptr, 1.0f, 1.0f, true, {}});
    std::unique_ptr<engine::Prefab> thunderBomb =
        game::PoolEffectTemplate::Make({"thunderBomb", nullptr, 1.0f, 1.0f, true, {}});
    SlowMotion* slowMotion = nullptr;
    game::LevelManager* driver = nullptr;
};

}  // namespace weapons_doubles
