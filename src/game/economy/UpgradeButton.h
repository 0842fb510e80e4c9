#pragma once
// One button of the upgrade panel: shows its upgrade's name, level and next price, is enabled
// only when the next level exists, the wallet covers its price and the player's castle can
// take it, and on a click pays, raises and stores the level and has the castle apply it.
//
// It listens to the coin manager (any change of the wallet re-checks every button) and, by
// type, to the player's castle: Army hears that no archer slot is left and that a storey was
// added, Castle that no storey is left. It subscribes on its first frame only and unsubscribes
// from all of them when switched off, so one switched on again stays silent until the next
// scene load.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/economy/UpgradeAbleStatus.h"
#include "game/economy/UpgradeInfo.h"
#include "game/economy/UpgradeType.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class CoinSo;
class GameReferenceManager;
class UpgradeSo;

class UpgradeButton : public engine::Component {
public:
    UpgradeType upgradeType = UpgradeType::Army;
    UpgradeAbleStatus upgradeAbleStatus = UpgradeAbleStatus::Active;
    int currentUpgradeLevel = 0;
    UpgradeInfo currentUpgradeInfo;  // this type's entry of the upgrade tables

    void Start() override;
    void OnDisable() override;

    // Bound to the button's click.
    void OnUpgradeButtonClicked();
    // Bound to a click on the greyed-out button: a short shake and, for a while, why.
    void OnRefusedClick();
    // The info line's texts.
    static constexpr const char* kMaxText = "MAX";
    static constexpr const char* kNotEnoughCoinsText = "NOT ENOUGH COINS";
    static constexpr const char* kNoFreeSlotText = "NO FREE SLOT: ADD TO THE CASTLE";
    static constexpr const char* kCastleFullText = "THE CASTLE IS COMPLETE";
    static constexpr float kRefusalSeconds = 1.5f;
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakePixels = 10.0f;
    // What the next level costs, and whether there is none.
    int NextPrice() const;
    bool IsAtTopLevel() const;

private:
    friend class UpgradePanelBuilder;

    void SetUpUpgrade();
    void SubscribeToCastle();
    void SetButtonStatus();
    // Run when a storey was added: Army only, without rewriting the price.
    void ActiveButton();
    void NoUpgradeResponse();
    void DeActivateButton();
    void ActivateButton();
    void Purchase(const UpgradeInfo& entry);
    void ApplyToCastle();
    void WriteLevelText(const UpgradeInfo& entry);
    int& StoredLevelField() const;
    const std::string& LevelKey() const;
    const char* RefusalReason() const;
    void ShowInfo();
    void Shake();

    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Image> upgradeImage;  // the background
    engine::Ref<engine::Image> upgradeIcon;
    engine::Ref<engine::Text> upgradeText;  // the title
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> coinText;  // the next price
    engine::Ref<engine::Text> infoText;  // may be empty
    std::string description;             // what the upgrade does, as the layout wrote it
    engine::Color descriptionColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::TweenHandle shake_;
    float shakeHomeX_ = 0.0f;
    CoinSo* coinSo = nullptr;
    UpgradeSo* upgradeSo = nullptr;
    engine::Ref<GameReferenceManager> _gameReferenceManager;
};

}  // namespace game
