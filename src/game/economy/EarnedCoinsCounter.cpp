#include "game/economy/EarnedCoinsCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/match/GameReferenceManager.h"

namespace game {

void EarnedCoinsCounter::Start() {
    if (const GameReferenceManager* registry = GameReferenceManager::Instance.Get()) {
        coinManager = registry->coinManager;
    }
}

void EarnedCoinsCounter::Update() {
    const CoinManager* coins = coinManager.Get();
    engine::Text* text = label.Get();
    if (coins == nullptr || text == nullptr) {
        return;
    }
    const auto earned = static_cast<float>(coins->collectedCoin);
    counted_ = counted_ < earned
                   ? std::min(earned, counted_ + kCoinsPerSecond * engine::Time::deltaTime())
                   : earned;
    const int now = static_cast<int>(counted_);
    if (now == shown_) {
        return;
    }
    shown_ = now;
    text->SetText(now > 0 ? "+" + std::to_string(now) : std::string());
}

}  // namespace game
