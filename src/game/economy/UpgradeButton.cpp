/*
 * Runs one upgrade button: shows the next price, decides whether it can be bought and carries a
 * purchase through. Start copies the table entry of the button's type, restores the stored level
 * and subscribes to coin changes and, depending on the type, to castle events, which set the
 * status anew. A purchase takes the coins, raises the level, refreshes the status and then changes
 * the castle, whose events can change the status again. A refused click gives a shake and, where
 * there is one, a reason that gives way to the usual text after a delay.
 */
#include "game/economy/UpgradeButton.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinSo.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradeSo.h"
#include "game/match/GameReferenceManager.h"

namespace game {
namespace {

constexpr engine::Color kMaxColor{1.0f, 0.80f, 0.15f, 1.0f};
constexpr engine::Color kRefusalColor{1.0f, 0.45f, 0.38f, 1.0f};
constexpr float kShakeSwings = 3.0f;  // full swings left and right

}  // namespace

void UpgradeButton::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
    // This must come before the first status check, which reads the copied entry: with an empty
    // table the button would count as being at its top level.
    SetUpUpgrade();
    SetButtonStatus();
    _gameReferenceManager->coinManager->CoinAmountChange.Subscribe(this,
                                                                   [this] { SetButtonStatus(); });
}

void UpgradeButton::OnDisable() {
    // Nothing was subscribed before the first frame. While the scene unloads its objects still
    // read as alive here, and the player's castle outlives it: leaving a subscription on the
    // castle would call into a destroyed button at the next level.
    if (!_gameReferenceManager) {
        return;
    }
    GameReferenceManager& registry = *_gameReferenceManager;
    // The coin manager and the castle are each tested, since either reference may be empty by the
    // time the button is disabled.
    if (CoinManager* coins = registry.coinManager.Get()) {
        coins->CoinAmountChange.Unsubscribe(this);
    }
    if (PlayerCastleManager* castle = registry.playerCastleManager.Get()) {
        castle->PlayerNoIncrementAction.Unsubscribe(this);
        castle->CastleNoIncrementAction.Unsubscribe(this);
        castle->UpdatePlayerAmountStatus.Unsubscribe(this);
    }
}

void UpgradeButton::SetUpUpgrade() {
    for (const UpgradeInfo& entry : upgradeSo->upgradeInfos) {
        if (entry.upgradeType != upgradeType) {
            continue;
        }
        currentUpgradeInfo = entry;
        upgradeText->SetText(entry.upgradeName);
        // The level is an index into upgradeStates, so the range for the stored value is made from
        // the size of that table.
        const int stored =
            engine::Prefs::GetInt(LevelKey(), engine::IntRange::Index(entry.upgradeStates.size()));
        // The level is held both in the shared asset, from which it is saved, and in this button,
        // which works out prices from it. The two must agree.
        StoredLevelField() = stored;
        currentUpgradeLevel = stored;
        WriteLevelText(entry);
    }
    SubscribeToCastle();
}

void UpgradeButton::SubscribeToCastle() {
    PlayerCastleManager& castle = *_gameReferenceManager->playerCastleManager;
    // Army and Castle purchases can be refused by the castle, so those buttons listen to it. For
    // Gear only the level and the coins decide. Subscribing under this lets OnDisable remove the
    // callbacks again.
    switch (upgradeType) {
        case UpgradeType::Army:
            castle.PlayerNoIncrementAction.Subscribe(this, [this] { NoUpgradeResponse(); });
            castle.UpdatePlayerAmountStatus.Subscribe(this, [this] { ActiveButton(); });
            break;
        case UpgradeType::Castle:
            castle.CastleNoIncrementAction.Subscribe(this, [this] { NoUpgradeResponse(); });
            break;
        case UpgradeType::Gear:
            break;
    }
}

void UpgradeButton::SetButtonStatus() {
    ShowInfo();
    // The top level is ruled out first because NextPrice reads the state after the current one
    // without a bounds check.
    if (IsAtTopLevel()) {
        DeActivateButton();  // the price label keeps the last price it showed
        return;
    }
    const int price = NextPrice();
    coinText->SetText(std::to_string(price));
    if (coinSo->totalNumberOfCoin < price) {
        DeActivateButton();
        return;
    }
    const PlayerCastleManager& castle = *PlayerCastleManager::Instance;
    const bool castleRefuses = (upgradeType == UpgradeType::Castle && castle.isCastleNotUpgrade) ||
                               (upgradeType == UpgradeType::Army && castle.isPlayerNoIncrement);
    if (castleRefuses) {
        DeActivateButton();
    } else {
        ActivateButton();
    }
}

void UpgradeButton::ActiveButton() {
    if (upgradeType != UpgradeType::Army) {
        return;
    }
    // The storey that runs this has just set the castle's refusal afresh: cleared when it
    // brought an empty slot, as a new storey does unless its slots come filled.
    const bool castleRefuses = PlayerCastleManager::Instance->isPlayerNoIncrement;
    // These are the same conditions SetButtonStatus applies to an Army button, without rewriting
    // the price or the info text. The order matters here too: NextPrice is reached only below the
    // top level.
    if (!castleRefuses && !IsAtTopLevel() && coinSo->totalNumberOfCoin >= NextPrice()) {
        ActivateButton();
    } else {
        DeActivateButton();
    }
}

void UpgradeButton::NoUpgradeResponse() {
    DeActivateButton();
}

void UpgradeButton::DeActivateButton() {
    // The status and the interactable flag change together: OnUpgradeButtonClicked goes by the
    // status, not by the flag.
    upgradeAbleStatus = UpgradeAbleStatus::Deactivate;
    upgradeImage->sprite = _gameReferenceManager->deactivateSprite;
    upgradeIcon->sprite = currentUpgradeInfo.deActiveSprite;
    upgradeButton->interactable = false;
}

void UpgradeButton::ActivateButton() {
    upgradeAbleStatus = UpgradeAbleStatus::Active;
    upgradeImage->sprite = _gameReferenceManager->activeSprite;
    upgradeIcon->sprite = currentUpgradeInfo.activeSprite;
    upgradeButton->interactable = true;
}

void UpgradeButton::OnUpgradeButtonClicked() {
    for (const UpgradeInfo& entry : upgradeSo->upgradeInfos) {
        if (entry.upgradeType != upgradeType) {
            continue;
        }
        if (upgradeAbleStatus == UpgradeAbleStatus::Deactivate) {
            return;
        }
        // Only reachable before the first status check, while the tables are not read yet.
        if (IsAtTopLevel()) {
            return;
        }
        // The coins are compared again at the click, so a purchase does not rest on a status set
        // before the wallet last changed. RemoveCoin itself checks nothing.
        if (coinSo->totalNumberOfCoin < NextPrice()) {
            continue;
        }
        Purchase(entry);
    }
}

void UpgradeButton::Purchase(const UpgradeInfo& entry) {
    // The price has to be taken before the level rises, because NextPrice depends on the level.
    // Going from level 0 to 1 costs the upgradeValue of state 1; after the increment NextPrice
    // would give that of state 2.
    coinSo->RemoveCoin(NextPrice());
    currentUpgradeLevel += 1;
    SetButtonStatus();
    // This raises CoinAmountChange, so the other subscribed buttons check their prices against the
    // reduced wallet as well.
    _gameReferenceManager->coinManager->UpdateCoinText();
    // The castle raises its events at once, before the level line below is written.
    ApplyToCastle();
    WriteLevelText(entry);
    // Listeners hear of the purchase last, when the wallet, the castle and the level text have all
    // been updated.
    if (UpgradeManager* panel = _gameReferenceManager->upgradeManager.Get();
        panel != nullptr && panel->UpgradeBoughtAction.HasSubscribers()) {
        panel->UpgradeBoughtAction.Invoke(upgradeType);
    }
}

void UpgradeButton::ApplyToCastle() {
    // The shared index is set first, because the save calls below are given no level of their own.
    StoredLevelField() = currentUpgradeLevel;
    PlayerCastleManager& castle = *_gameReferenceManager->playerCastleManager;
    switch (upgradeType) {
        case UpgradeType::Army:
            castle.IncreaseArmy();
            upgradeSo->SaveArmyUpgrade();
            break;
        case UpgradeType::Gear:
            castle.UpgradeGearResponse();
            upgradeSo->SaveGearUpgrade();
            break;
        case UpgradeType::Castle:
            castle.UpgradeCastleResponse(true);
            upgradeSo->SaveCastleUpgrade();
            break;
    }
}

void UpgradeButton::WriteLevelText(const UpgradeInfo& entry) {
    // A text of "Level" at level 2 gives "Level 2"; the starting level shows as 0.
    levelText->SetText(entry.upgradeLevelText + " " + std::to_string(currentUpgradeLevel));
}

bool UpgradeButton::IsAtTopLevel() const {
    // With three states the levels are 0, 1 and 2. At level 1 the next index is 2, which exists;
    // at level 2 it is 3, which does not, so that is the top. An empty table counts as the top as
    // well.
    const auto next = static_cast<std::size_t>(currentUpgradeLevel) + 1;
    return next >= currentUpgradeInfo.upgradeStates.size();
}

int UpgradeButton::NextPrice() const {
    // Call this only when IsAtTopLevel is false, since the index is not checked and would run past
    // the end of the table.
    return currentUpgradeInfo.upgradeStates[static_cast<std::size_t>(currentUpgradeLevel) + 1]
        .upgradeValue;
}

int& UpgradeButton::StoredLevelField() const {
    // The returned reference points into the shared upgrade asset, so assigning to it changes the
    // level there even though this method is const.
    UpgradeIndex& index = upgradeSo->upgradeIndex;
    switch (upgradeType) {
        case UpgradeType::Gear:
            return index.gearUpgradeIndex;
        case UpgradeType::Castle:
            return index.castleUpgradeIndex;
        case UpgradeType::Army:
            break;
    }
    return index.armyUpgradeIndex;
}

const std::string& UpgradeButton::LevelKey() const {
    switch (upgradeType) {
        case UpgradeType::Gear:
            return upgradeSo->gearUpgrade;
        case UpgradeType::Castle:
            return upgradeSo->castleUpgrade;
        case UpgradeType::Army:
            break;
    }
    return upgradeSo->armyUpgrade;
}

void UpgradeButton::OnRefusedClick() {
    // The shake comes before the early return, so a click is answered even when there is no info
    // text or no reason to show.
    Shake();
    const char* reason = RefusalReason();
    if (!infoText || reason == nullptr) {
        return;
    }
    infoText->SetText(reason);
    infoText->color = IsAtTopLevel() ? kMaxColor : kRefusalColor;
    // A timer left from an earlier click would cut the new message short, so it is cancelled
    // before the next one starts.
    CancelInvoke("ShowInfo");
    Invoke("ShowInfo", kRefusalSeconds, [this] { ShowInfo(); });
}

// Why the button is greyed out now, in the order a player can mend it.
const char* UpgradeButton::RefusalReason() const {
    // Being at the top is tested first, which also keeps NextPrice below within the table. Null
    // means that none of these conditions holds.
    if (IsAtTopLevel()) {
        return kMaxText;
    }
    if (coinSo->totalNumberOfCoin < NextPrice()) {
        return kNotEnoughCoinsText;
    }
    const PlayerCastleManager& castle = *PlayerCastleManager::Instance;
    if (upgradeType == UpgradeType::Army && castle.isPlayerNoIncrement) {
        return kNoFreeSlotText;
    }
    if (upgradeType == UpgradeType::Castle && castle.isCastleNotUpgrade) {
        return kCastleFullText;
    }
    return nullptr;
}

// What the upgrade does, or MAX once there is no level left to buy.
void UpgradeButton::ShowInfo() {
    if (!infoText) {
        return;
    }
    // SetButtonStatus calls this as well, so a coin change can replace a refusal message before
    // its time is up; the pending timer then writes the same usual text again.
    const bool top = IsAtTopLevel();
    infoText->SetText(top ? std::string(kMaxText) : description);
    infoText->color = top ? kMaxColor : descriptionColor;
}

// A few fading swings sideways about where the button stands; a click during a shake keeps
// the place it started from.
void UpgradeButton::Shake() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // During a shake the rect is away from its place. Taking its position then would make the
    // button drift a little further with repeated clicks.
    if (!shake_.IsActive()) {
        shakeHomeX_ = rect->anchoredPosition.x;
    }
    shake_.Kill();
    const float home = shakeHomeX_;
    shake_ = engine::Tweens::Float(
                 engine::Tweens::Runner(), [] { return 0.0f; },
                 [rect, home](float t) {
                     // t runs evenly from 0 to 1, giving three sine swings whose width shrinks by
                     // the factor 1 - t. The first peak is at t = 1/12, where the offset is 11/12
                     // of kShakePixels, and at t = 1 the factor is 0, so the button ends exactly
                     // at home.
                     const float swing =
                         std::sin(t * kShakeSwings * 2.0f * std::numbers::pi_v<float>);
                     rect->anchoredPosition.x = home + kShakePixels * swing * (1.0f - t);
                 },
                 1.0f, kShakeSeconds)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(true)
                 .SetLink(gameObject().liveness());
}

}  // namespace game
