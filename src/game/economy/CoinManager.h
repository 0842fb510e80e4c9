#pragma once
// The coins of one level: loads the wallet with the scene, counts what each enemy archer
// removed earns, shows a floating label rising and fading for every award, and adds the
// level's earnings to the wallet when the level ends, won or lost. The members the match flow
// and the castles call stay virtual so their tests can stand in for the coins.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace game {

class CoinPopUp;
class CoinSo;
class GameReferenceManager;

class CoinManager : public engine::Component {
public:
    static constexpr int kCoinsPerKill = 5;
    static constexpr int kStartingCoins = 200;

    CoinSo* coinSo = nullptr;        // the shared wallet
    float animationDuration = 1.0f;  // seconds of a label's rise; its fade lasts twice as long
    engine::Ease animationEase = engine::Ease::OutQuad;
    engine::Vector3 spawnPosition{0.0f};   // a new label's place under the pop-text parent
    engine::Vector3 targetPosition{0.0f};  // only y: the anchored y a label rises to
    int collectedCoin = 0;                 // earned in this level
    engine::Event<> CoinAmountChange;      // raised each time the coin text is refreshed
    engine::Event<> CoinAwardAction;       // raised for each award, as its label rises

    // Wallet load: the stored total, or 200 when it is 0, stored at once.
    void Awake() override;
    void Start() override;

    // One enemy archer's award: counted for the level, shown as a floating label. The wallet
    // and its counter do not change before the level ends.
    virtual void IncreaseCoin();
    // Tells the upgrade buttons the wallet may have changed, then rewrites the HUD counter.
    virtual void UpdateCoinText();
    // Adds the level's coins to the wallet and stores it, won or lost.
    virtual void GameOverResponse();
    // One floating coin label from the pool, rising and fading back into it.
    virtual void GenerateFloatingText();
    void SaveCoinData();

private:
    int GetTotalCoin() const;
    void AnimateLabel(CoinPopUp& label);

    engine::Ref<GameReferenceManager> _gameReferenceManager;
};

}  // namespace game
