/*
 * Builds the level when the scene wakes, takes the size of both armies when play begins, and from
 * then on tracks arrows in flight and judges whether the match is over. Awake instantiates the
 * layout; Start then fetches the registry that most of the other methods dereference without a
 * check, so those must not run before it. Army sizes are read from the castle managers' current
 * archer lists, while the totals from OnGameStartResponse stay fixed as the base for percentages.
 * The standoff count compares the enemy's summed health from one turn check to the next.
 */
#include "game/match/LevelManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelInformationSo.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/UiManager.h"
#include "game/weapons/DamageAble.h"

namespace game {

void LevelManager::Awake() {
    thrownArrows.clear();
    // The first call loads the stored state; in random mode it also makes a draw that the
    // second one avoids.
    levelInformationSo->GetCurrentLevel();
    GenerateLevel();
}

void LevelManager::GenerateLevel() {
    const int index = levelInformationSo->GetCurrentLevel();
    // `at` throws on an index outside the level list instead of reading past its end.
    engine::Instantiate(
        *levelInformationSo->levelReferences.at(static_cast<size_t>(index)).levelTemplate);
}

void LevelManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
    _gameReferenceManager->playerCastleManager->GenerateCharacters();
    _gameReferenceManager->uiManager->UpdateLevelText(levelInformationSo->levelCount);
}

void LevelManager::OnGameStartResponse() {
    totalPlayerAmount =
        static_cast<int>(_gameReferenceManager->playerCastleManager->characterBehaviors.size());
    totalEnemyAmount =
        static_cast<int>(_gameReferenceManager->enemyCastleManager->characterBehaviors.size());
    // One archer's share of the starting army: with 8 enemies it is 0.125, so
    // GetEnemyPercentage(6) gives 0.75.
    enemyAmountPercentage = 1.0f / static_cast<float>(totalEnemyAmount);
    playerAmountPercentage = 1.0f / static_cast<float>(totalPlayerAmount);
    UpdateAmountData();
    quietVolleys = 0;
    // The baseline for the first IsStandoff; without it the first check would compare against -1
    // or a health sum left from before.
    _lastEnemyHealth = EnemyArmyHealth();
}

void LevelManager::UpdateAmountData() {
    _gameReferenceManager->uiManager->UpdatePlayerAmountInfo(
        static_cast<int>(_gameReferenceManager->playerCastleManager->characterBehaviors.size()));
    _gameReferenceManager->uiManager->UpdateEnemyAmountInfo(
        static_cast<int>(_gameReferenceManager->enemyCastleManager->characterBehaviors.size()));
}

float LevelManager::GetPlayerPercentage(int currentAmount) const {
    return static_cast<float>(currentAmount) * playerAmountPercentage;
}

float LevelManager::GetEnemyPercentage(int currentAmount) const {
    return static_cast<float>(currentAmount) * enemyAmountPercentage;
}

void LevelManager::SpawnPlayerArrows() {
    _gameReferenceManager->playerCastleManager->SpawnArrows();
}

void LevelManager::SpawnEnemyArrows() {
    _gameReferenceManager->enemyCastleManager->SpawnArrows();
}

void LevelManager::ResetPlayerRotation() {
    if (ResetPlayerArrowAction.HasSubscribers()) {
        ResetPlayerArrowAction.Invoke();
    }
}

LevelManager* LevelManager::OfScene() {
    const engine::Ref<GameReferenceManager>& registry = GameReferenceManager::Instance;
    return registry ? registry->levelManager.Get() : nullptr;
}

void LevelManager::AddToThrownArrows(NormalArrow& arrow) {
    // Listed before the event fires, so a subscriber already finds the arrow in thrownArrows.
    thrownArrows.emplace_back(arrow);
    if (ArrowThrownAction.HasSubscribers()) {
        ArrowThrownAction.Invoke(arrow);
    }
}

void LevelManager::RemoveFromThrownArrows(NormalArrow& arrow) {
    // After RemoveAllArrows a late removal ends here and does not ask the camera to reset again.
    if (thrownArrows.empty()) {
        return;
    }
    const auto found =
        std::find_if(thrownArrows.begin(), thrownArrows.end(),
                     [&](const engine::Ref<NormalArrow>& entry) { return entry == &arrow; });
    if (found != thrownArrows.end()) {
        thrownArrows.erase(found);
    }
    // Reached empty only when this call took out the last arrow; an arrow that was not listed
    // leaves the others in place and the camera alone.
    if (thrownArrows.empty()) {
        _gameReferenceManager->cameraManager->CheckIfCameraReset();
    }
}

void LevelManager::RemoveAllArrows() {
    _gameReferenceManager->levelManager->thrownArrows.clear();
}

bool LevelManager::IsGameOver() {
    if (_gameReferenceManager->playerCastleManager->characterBehaviors.empty()) {
        GameManager::Instance->EnemyWin();
        return true;
    }
    // IsStandoff changes its counters on each call, so IsGameOver must run once per turn; a second
    // call with no volley between would count as another quiet one.
    if (!_gameReferenceManager->enemyCastleManager->characterBehaviors.empty()) {
        if (!IsStandoff()) {
            return false;
        }
        // The player has stopped making headway: the enemy holds its castle.
        GameManager::Instance->EnemyWin();
        return true;
    }
    GameManager::Instance->PlayerWin();
    return true;
}

bool LevelManager::IsStandoff() {
    // Health only falls during a level, and a death takes an archer off the list, so an
    // unchanged sum means the volley hurt no enemy.
    const long long health = EnemyArmyHealth();
    // With a limit of 3, sums of 500 at Play and then 500, 500, 500 count 1, 2, 3 and end the
    // match; a drop to 480 on the way sets the count back to 0.
    quietVolleys = health == _lastEnemyHealth ? quietVolleys + 1 : 0;
    _lastEnemyHealth = health;
    return standoffVolleys > 0 && quietVolleys >= standoffVolleys;
}

long long LevelManager::EnemyArmyHealth() const {
    long long sum = 0;
    for (const engine::Ref<CharacterBehavior>& archer :
         _gameReferenceManager->enemyCastleManager->characterBehaviors) {
        // Health below zero counts as zero, so an archer at -10 beside one at 30 gives 30, and
        // further hits on the first do not pass for headway.
        sum += std::max(archer->damageAble->healthInfo, 0);
    }
    return sum;
}

}  // namespace game
