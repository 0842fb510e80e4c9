#pragma once
// An archer: its side, its aim, its bow and health, whether it can be hit, and its death (out
// of its castle's army, death colour, coins for an enemy, a rag doll that freezes 5 s later).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/castle/CharacterType.h"

namespace engine {
class Animator;
class BoxCollider;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class BowWeaponManager;
class DamageAble;
class GameReferenceManager;
class MaterialInfoSo;
class RagDollManager;

class CharacterBehavior : public engine::Component {
public:
    // The rig parts that the archer template hands over.
    struct Rig {
        engine::Transform* dummyParent;
        engine::Transform* dummyTarget;
        engine::Transform* target;
        engine::Animator* animator;
        engine::BoxCollider* collider;
        engine::SkinnedMeshRenderer* skinnedMeshRenderer;
    };

    static constexpr float kAimSeconds = 0.1f;
    static constexpr float kRagDollSeconds = 5.0f;

    engine::Ref<engine::Transform> dummyParent;  // the aim pivot; its local z is the aim
    engine::Ref<BowWeaponManager> bowWeaponManager;
    CharacterType characterType = CharacterType::Player;
    engine::Ref<DamageAble> damageAble;

    void SetRig(const Rig& rig, const MaterialInfoSo& materials);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeRotation(float value);
    void ChangeDummyTargetRotation(float rotationAngle);
    void ResetRotation();
    void CharacterDeath();
    void ActiveArrowCollision();
    void DeActiveArrowCollision();
    void OnGameStartResponse();

private:
    void RemoveFromCastle();
    void DeathColor();
    void ActivateRagDoll();
    void DeActivateRagDollDelay();

    engine::Ref<engine::Transform> dummyTarget;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    const MaterialInfoSo* materialInfoSo = nullptr;
    engine::Ref<GameReferenceManager> _gameReferenceManager;
    engine::Ref<RagDollManager> _ragDollManager;
};

}  // namespace game
