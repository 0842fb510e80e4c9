#include "game/presentation/UiManager.h"

#include "game/services/NotBuiltYet.h"

namespace game {

void UiManager::UpdateLevelText(int) {
    NotBuiltYet("UiManager.UpdateLevelText");
}
void UiManager::UpdatePlayerAmountInfo(int) {
    NotBuiltYet("UiManager.UpdatePlayerAmountInfo");
}
void UiManager::UpdateEnemyAmountInfo(int) {
    NotBuiltYet("UiManager.UpdateEnemyAmountInfo");
}
void UiManager::OnGameWinResponse() {
    NotBuiltYet("UiManager.OnGameWinResponse");
}
void UiManager::OnGameLostResponse() {
    NotBuiltYet("UiManager.OnGameLostResponse");
}

}  // namespace game
