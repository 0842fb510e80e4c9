/*
 * Follows collectedCoin by polling: each Update compares it with the amount seen last, starts the
 * shine on a rise and moves the displayed count towards it. The shine is a tween from 1 to 0 whose
 * setter, ApplyShine, works from the rest size and colour that Start recorded.
 */
#include "game/economy/EarnedCoinsCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/match/GameReferenceManager.h"

namespace game {

void EarnedCoinsCounter::Start() {
    if (const GameReferenceManager* registry = GameReferenceManager::Instance.Get()) {
        coinManager = registry->coinManager;
    }
    if (coinManager) {
        // Coins earned before this point cause no shine, though the label still counts up to them
        // from 0.
        awarded_ = coinManager->collectedCoin;
    }
    if (icon) {
        iconRestSize_ = icon->sizeDelta;
    }
    if (backing) {
        backingRestColor_ = backing->color;
    }
}

void EarnedCoinsCounter::Update() {
    const CoinManager* coins = coinManager.Get();
    if (coins == nullptr) {
        return;
    }
    if (coins->collectedCoin > awarded_) {
        Shine();
    }
    awarded_ = coins->collectedCoin;
    CountUp(*coins);
}

void EarnedCoinsCounter::CountUp(const CoinManager& coins) {
    engine::Text* text = label.Get();
    if (text == nullptr) {
        return;
    }
    const auto earned = static_cast<float>(coins.collectedCoin);
    // At 25 coins per second an award of 5 takes 0.2 seconds to count in. The minimum stops the
    // count at the total, and a total that has dropped is taken over at once.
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

void EarnedCoinsCounter::Shine() {
    // The running tween must go first, or two of them would write the same size and colour.
    shineTween_.Kill();
    ApplyShine(1.0f);
    shineTween_ = engine::Tweens::Float(
                      engine::Tweens::Runner(), [this] { return shine_; },
                      [this](float amount) { ApplyShine(amount); }, 0.0f, kShineSeconds)
                      .SetEase(engine::Ease::InQuad)
                      .SetLink(gameObject().liveness());
}

void EarnedCoinsCounter::ApplyShine(float amount) {
    shine_ = amount;
    if (engine::RectTransform* rect = icon.Get()) {
        // At amount 1 the icon is 1.4 times its rest size. Scaling from the rest size keeps
        // repeated awards from adding up.
        rect->sizeDelta = iconRestSize_ * (1.0f + kIconSwell * amount);
    }
    if (engine::Image* image = backing.Get()) {
        image->color = engine::math::Lerp(backingRestColor_, kGlow, amount);
    }
}

}  // namespace game
