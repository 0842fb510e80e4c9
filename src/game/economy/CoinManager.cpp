/*
 * Keeps two counts apart: the wallet in the shared CoinSo, which is read from and written to the
 * preferences, and collectedCoin, which awards raise during a level and GameOverResponse folds
 * into the wallet. Each award also takes a label from the pool and runs two tweens on it; the end
 * of the longer one deactivates it.
 */
#include "game/economy/CoinManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/economy/CoinPopUp.h"
#include "game/economy/CoinSo.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/UiManager.h"
#include "game/services/UniversalPoolAble.h"
#include "game/services/UniversalPoolManager.h"

namespace game {

void CoinManager::Awake() {
    coinSo->totalNumberOfCoin = GetTotalCoin();
    // The test looks at the value alone, so a wallet that was stored as 0 after spending also
    // comes back as 200.
    if (coinSo->totalNumberOfCoin == 0) {
        coinSo->totalNumberOfCoin = kStartingCoins;
    }
    SaveCoinData();
}

void CoinManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
    UpdateCoinText();
}

void CoinManager::IncreaseCoin() {
    collectedCoin += kCoinsPerKill;
    GenerateFloatingText();
    if (CoinAwardAction.HasSubscribers()) {
        CoinAwardAction.Invoke();
    }
}

void CoinManager::UpdateCoinText() {
    if (CoinAmountChange.HasSubscribers()) {
        CoinAmountChange.Invoke();
    }
    GameReferenceManager::Instance->uiManager->UpdateCoinText();
}

void CoinManager::GameOverResponse() {
    // The sum stops at the int limit instead of overflowing. collectedCoin is not cleared here, so
    // a second call in the same level would add the same coins again.
    coinSo->totalNumberOfCoin =
        engine::math::SaturatingAdd(coinSo->totalNumberOfCoin, collectedCoin);
    SaveCoinData();
}

void CoinManager::SaveCoinData() {
    engine::Prefs::SetInt(coinSo->coinSaveName, coinSo->totalNumberOfCoin);
}

int CoinManager::GetTotalCoin() const {
    return engine::Prefs::GetInt(coinSo->coinSaveName, engine::IntRange::Count());
}

void CoinManager::GenerateFloatingText() {
    GameReferenceManager& registry = *_gameReferenceManager;
    engine::GameObject& label =
        UniversalPoolManager::Instance->GetObject(*registry.floatingCoinText, false);
    label.transform().SetParent(registry.popTextParent.Get(), false);
    label.transform().SetLocalPosition(spawnPosition);
    label.SetActive(true);
    AnimateLabel(*label.GetComponent<CoinPopUp>());
}

void CoinManager::AnimateLabel(CoinPopUp& label) {
    // UI elements are laid out by their anchored position, so the spawn point is written
    // there too: a reused label starts from the spawn point, not where its last rise ended.
    engine::RectTransform& rect = *label.rectTransform;
    rect.anchoredPosition = {spawnPosition.x, spawnPosition.y};
    engine::CanvasGroup& group = *label.canvasGroup;
    // The previous fade left a reused label at alpha 0, so it must be made opaque before the new
    // one starts.
    group.SetAlpha(1.0f);
    engine::TweenRunner& tweens = engine::Tweens::Runner();
    // With a duration of 1 second the rise ends at 1 second and the fade at 2, so the label is
    // deactivated only after it has stopped moving.
    engine::UiTweens::AnchorPosY(tweens, rect, targetPosition.y, animationDuration)
        .SetEase(animationEase);
    engine::GameObject* object = &label.gameObject();
    // The fade dies with the label, so the pointer is alive whenever the completion runs.
    engine::UiTweens::Fade(tweens, group, 0.0f, 2.0f * animationDuration).OnComplete([object] {
        object->SetActive(false);
    });
}

}  // namespace game
