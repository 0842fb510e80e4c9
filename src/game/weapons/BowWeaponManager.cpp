#include "game/weapons/BowWeaponManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/castle/MaterialInfoSo.h"
#include "game/services/NotBuiltYet.h"

namespace game {

void BowWeaponManager::SetParts(engine::MeshRenderer& bow, const MaterialInfoSo& materials) {
    bowMeshRenderer = bow;
    materialInfoSo = &materials;
}

void BowWeaponManager::Start() {
    // Nothing is nocked until the archer's side readies a volley.
    arrow->SetActive(false);
}

void BowWeaponManager::SetBowMaterial(CharacterType characterType) {
    bowMeshRenderer->SetSharedMaterial(characterType == CharacterType::Enemy
                                           ? materialInfoSo->enemyMaterial
                                           : materialInfoSo->playerMaterial);
}

void BowWeaponManager::SpawnBowArrow(ArrowType arrowType) {
    arrowMeshRenderer->SetSharedMaterial(arrowType == ArrowType::EnemyArrow
                                             ? materialInfoSo->enemyMaterial
                                             : materialInfoSo->playerMaterial);
    arrow->SetActive(true);
    arrowMesh->SetActive(true);
}

void BowWeaponManager::LaunchArrow(float, CharacterBehavior&, ArrowType, int) {
    NotBuiltYet("BowWeaponManager.LaunchArrow");
}

}  // namespace game
