#pragma once
// The enemy castle of a level layout: registers itself, gives its archers the level's enemy
// health, readies, aims and launches the enemy volley, and switches between hittable and not.
// The match flow's members stay virtual so its tests can stand in for the castle.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/castle/CharacterBehavior.h"

namespace engine {
class GameObject;
}

namespace game {

class CastlePart;
class EnemyPowerSo;
class GameReferenceManager;

class EnemyCastleManager : public engine::Component {
public:
    std::vector<engine::Ref<CharacterBehavior>> characterBehaviors;
    std::vector<engine::Ref<CastlePart>> castleParts;
    std::vector<engine::Ref<engine::GameObject>> castleProps;
    int deActiveLayerMask = 0;
    EnemyPowerSo* enemyPowerSo = nullptr;  // the shared asset

    void Awake() override;
    void Start() override;

    virtual void SpawnArrows();
    virtual void ChangeRotation(float rotationValue);
    // The archers' bows drawn to the aim's force, 0 to 1.
    void BendBows(float draw);
    virtual void LaunchWeapons(float forceValue);
    // Each archer with a force of its own, `forces[i]` for the list's archer i.
    void LaunchWeapons(const std::vector<float>& forces);
    void ActiveCharacterCollision();
    void DeActiveLayerMask();
    void ResetLayerMask();

private:
    void AddCharacters();
    void StartEnemyThrow();

    engine::Ref<GameReferenceManager> _gameReferenceManager;
};

}  // namespace game
