#include "game/weapons/BalloonBehaviourManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CharacterBehavior.h"
#include "game/match/LevelManager.h"
#include "game/weapons/BalloonEffect.h"
#include "game/weapons/BalloonPlatformManager.h"
#include "game/weapons/DamageAble.h"

namespace game {

void BalloonBehaviourManager::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& arrow = other.gameObject();
    if (!arrow.CompareTag("arrow")) {
        return;
    }
    KillArchers();
    belt->SetActive(false);
    // Gone at once: the arrow neither sticks nor finishes its flight. The level's thrown list
    // lets go of it when the camera returns.
    arrow.SetActive(false);
    balloonPlatformManager->ReadyForExplosion();
    ShowBalloonEffect(balloonType, transform().position());
    LevelManager* level = LevelManager::OfScene();
    if (level != nullptr && level->BalloonBurstAction.HasSubscribers()) {
        level->BalloonBurstAction.Invoke(gameObject());
    }
    gameObject().SetActive(false);
}

// They fall without the damage path: no health is taken and the camera does not shake.
void BalloonBehaviourManager::KillArchers() {
    for (const engine::Ref<CharacterBehavior>& archer : castlePart->characterBehaviors) {
        if (!archer->damageAble->isDeath) {
            archer->CharacterDeath();
        }
    }
}

}  // namespace game
