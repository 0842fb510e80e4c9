#pragma once
// An archer's bow: coloured by side, shows a nocked arrow before a volley and fires the pooled
// projectile along the archer's aim.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/castle/CharacterType.h"
#include "game/weapons/ArrowType.h"
#include "game/weapons/PowerUpType.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class CharacterBehavior;
class GameReferenceManager;
class MaterialInfoSo;
class NormalArrow;

class BowWeaponManager : public engine::Component {
public:
    engine::Ref<engine::Transform> arrowParent;  // a rig reference; nothing reads it
    engine::Ref<NormalArrow> normalArrow;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::MeshRenderer> arrowMeshRenderer;
    engine::Ref<engine::GameObject> arrowMesh;
    engine::Ref<engine::GameObject> bombMesh;
    engine::Ref<engine::GameObject> hammerMesh;
    bool isPowerUp = false;
    PowerUpType currentPowerUpType = PowerUpType::Bomb;

    // Wired by the archer template.
    void SetParts(engine::MeshRenderer& bow, const MaterialInfoSo& materials);

    void Start() override;

    void SetBowMaterial(CharacterType characterType);
    void SpawnBowArrow(ArrowType arrowType);
    void LaunchArrow(float forceValue, CharacterBehavior& characterBehavior, ArrowType arrowType,
                     int targetGroupIndex);
    void ShowPowerUp(PowerUpType powerUpType);
    void ResetBowArrowMesh();
    // The direction a projectile of `arrowType` leaves this bow in, along the archer's aim.
    static engine::Vector3 LaunchDirection(const CharacterBehavior& characterBehavior,
                                           ArrowType arrowType);

private:
    NormalArrow& TakeProjectile(int targetGroupIndex);
    void AimProjectile(engine::Transform& projectile, const CharacterBehavior& characterBehavior,
                       ArrowType arrowType) const;
    static engine::Quaternion LaunchRotation(const CharacterBehavior& characterBehavior,
                                             ArrowType arrowType);

    engine::Ref<engine::MeshRenderer> bowMeshRenderer;
    engine::Ref<GameReferenceManager> _gameReferenceManager;
    const MaterialInfoSo* materialInfoSo = nullptr;
};

}  // namespace game
