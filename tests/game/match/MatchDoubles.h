/*
 * Replaces the castles, cameras, HUD, coins and sky with subclasses that note a call in a list in
 * place of the real work. They share one vector, so a test can see the order of calls across
 * subsystems as well as their number. Tests match whole strings, so a change to a name or to the
 * format of an argument changes what they find. SetArmy fills the lists of archers by which a
 * level is won or lost.
 */
#pragma once
// Stand-ins for the subsystems that the match flow calls but that are not part of it: they
// record what they were asked and let a test set the army sizes.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinSo.h"
#include "game/presentation/BackgroundColorSo.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/UiManager.h"
#include "support/TestArchers.h"

namespace match_doubles {

using Calls = std::vector<std::string>;

// Fills a castle's list with `count` archers standing under `parent`.
inline void SetArmy(std::vector<engine::Ref<game::CharacterBehavior>>& army,
                    engine::GameObject& parent, int count) {
    // Only the list is emptied; no Destroy is called for archers from an earlier call. A count of
    // 0 gives a beaten army.
    army.clear();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& archer = engine::Instantiate(
            testing_support::TestArcher(game::CharacterType::Player), &parent.transform());
        army.emplace_back(archer.GetComponent<game::CharacterBehavior>());
    }
}

class PlayerCastle : public game::PlayerCastleManager {
public:
    explicit PlayerCastle(Calls& calls) : calls_(&calls) {}
    void GenerateCharacters() override { calls_->push_back("player.GenerateCharacters"); }
    void DestroyCharacters() override { calls_->push_back("player.DestroyCharacters"); }
    void SpawnArrows() override { calls_->push_back("player.SpawnArrows"); }

private:
    Calls* calls_;
};

class EnemyCastle : public game::EnemyCastleManager {
public:
    explicit EnemyCastle(Calls& calls) : calls_(&calls) {}
    // A readied enemy volley hands over to the turn sequencer, as the real castle does.
    std::function<void()> onSpawnArrows;
    void SpawnArrows() override {
        // Recorded before the hook runs, because the hook can start the enemy's aim and add
        // entries of its own.
        calls_->push_back("enemy.SpawnArrows");
        // Calling an empty std::function throws, so without a hook the volley is only recorded.
        if (onSpawnArrows) {
            onSpawnArrows();
        }
    }
    void ChangeRotation(float angle) override {
        calls_->push_back("enemy.ChangeRotation");
        lastAngle = angle;
    }
    void LaunchWeapons(float force) override {
        calls_->push_back("enemy.LaunchWeapons");
        lastForce = force;
    }
    // Both start outside the values the tests accept, so a call that never came fails the checks.
    float lastAngle = -1.0f;
    float lastForce = -1.0f;

private:
    Calls* calls_;
};

// No camera moves here, so the return to a castle that starts the next turn has to be played by
// the test, through StartBowTurn.
class Cameras : public game::CameraManager {
public:
    explicit Cameras(Calls& calls) : calls_(&calls) {}
    void CheckIfCameraReset() override { calls_->push_back("camera.CheckIfCameraReset"); }
    void ActivateCameraFollow() override { calls_->push_back("camera.ActivateCameraFollow"); }

private:
    Calls* calls_;
};

class Hud : public game::UiManager {
public:
    explicit Hud(Calls& calls) : calls_(&calls) {}
    void UpdateCoinText() override {}  // the match flow's scene has no coin counter
    // The argument is part of the entry: a count of 0 is recorded as ui.UpdateLevelText 0.
    void UpdateLevelText(int levelCount) override {
        calls_->push_back("ui.UpdateLevelText " + std::to_string(levelCount));
    }
    void UpdatePlayerAmountInfo(int value) override {
        calls_->push_back("ui.UpdatePlayerAmountInfo " + std::to_string(value));
    }
    void UpdateEnemyAmountInfo(int value) override {
        calls_->push_back("ui.UpdateEnemyAmountInfo " + std::to_string(value));
    }
    void OnGameWinResponse() override { calls_->push_back("ui.OnGameWinResponse"); }
    void OnGameLostResponse() override { calls_->push_back("ui.OnGameLostResponse"); }

private:
    Calls* calls_;
};

class Coins : public game::CoinManager {
public:
    explicit Coins(Calls& calls) : calls_(&calls) {
        wallet_.coinSaveName = "coins";
        // Points at a member of the same object, so the component must not be copied.
        coinSo = &wallet_;
    }
    void GameOverResponse() override { calls_->push_back("coins.GameOverResponse"); }

private:
    Calls* calls_;
    game::CoinSo wallet_;
};

// This one is not added to a scene object: the fixture owns it, and it lives on through a reload.
class Sky : public game::BackgroundColorSo {
public:
    explicit Sky(Calls& calls) : calls_(&calls) {}
    void IncreaseBackgroundCount() override { calls_->push_back("sky.IncreaseBackgroundCount"); }

private:
    Calls* calls_;
};

}  // namespace match_doubles
