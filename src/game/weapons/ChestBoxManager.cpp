#include "game/weapons/ChestBoxManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/services/CustomDebug.h"
#include "game/services/UniversalPoolAble.h"
#include "game/services/UniversalPoolManager.h"
#include "game/weapons/PowerUpManager.h"

namespace game {
namespace {

constexpr float kBombOdds = 0.5f;

}  // namespace

void ChestBoxManager::OnTriggerEnter(engine::Collider& other) {
    // Two arrows in one step meet an open chest the second time.
    if (!other.gameObject().CompareTag("arrow") || isOpened) {
        return;
    }
    ShowCollectEffect();
    isOpened = true;
    LevelManager* level = LevelManager::OfScene();
    if (level != nullptr && level->ChestOpenedAction.HasSubscribers()) {
        level->ChestOpenedAction.Invoke(gameObject());
    }
    Custom_Debug_Log::Scripts::CustomDebug::Log("collided with arrow");
    GrantPowerUp();
    // Once this step's contacts are all handed out: switched off at once, the chest would
    // take the arrow's own contact with it, and the arrow would fly on instead of sticking.
    Invoke("SwitchOffInvoke", 0.0f, [this] { gameObject().SetActive(false); });
}

float ChestBoxManager::DrawChance() {
    return engine::Random::value();
}

void ChestBoxManager::ShowCollectEffect() {
    engine::GameObject& effect = UniversalPoolManager::Instance->GetObject(
        *GameReferenceManager::Instance->chestCollect, false);
    effect.transform().SetPosition(transform().position());
    effect.SetActive(true);
}

void ChestBoxManager::GrantPowerUp() {
    PowerUpManager& powerUps = *GameReferenceManager::Instance->powerUpManager;
    if (DrawChance() > kBombOdds) {
        powerUps.ActivePowerUp(numberOfBombs, PowerUpType::Bomb);
    } else {
        powerUps.ActivePowerUp(numberOfHammer, PowerUpType::Hammer);
    }
}

}  // namespace game
