#pragma once
// The player's castle: survives every scene reload, rebuilds itself from the stored upgrade
// levels, makes its archers at each level start, grows with the Army, Gear and Castle upgrades,
// and drives its archers as a group during a level. The match flow's members stay virtual so
// its tests can stand in for the castle.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/castle/CharacterBehavior.h"

namespace game {

class CastleCharacterPosition;
class CastlePart;
class CharacterSo;
class PlayerPowerUpManager;
class UpgradeSo;

class PlayerCastleManager : public engine::Component {
public:
    static constexpr float kArcherDelaySeconds = 0.1f;
    static constexpr float kTrajectoryHeight = 4.5f;
    static constexpr float kBuildSeconds = 0.2f;

    static engine::Ref<PlayerCastleManager> Instance;

    std::vector<engine::Ref<CharacterBehavior>> characterBehaviors;
    std::vector<engine::Ref<CastlePart>> castleParts;
    std::vector<engine::Ref<CastlePart>> availableCastleParts;  // switched off until built
    engine::Ref<engine::Transform> playerTrajectorySpawnTransform;
    bool isCastleNotUpgrade = false;
    bool isPlayerNoIncrement = false;
    UpgradeSo* upgradeSo = nullptr;  // the shared assets
    CharacterSo* characterInfo = nullptr;
    int deActiveLayerMask = 0;
    engine::Ref<PlayerPowerUpManager> playerPowerUpManager;
    engine::Event<> PlayerNoIncrementAction;
    engine::Event<> CastleNoIncrementAction;
    engine::Event<> UpdatePlayerAmountStatus;

    // The first castle survives every reload; a copy that comes with a reloaded scene
    // destroys itself. Both rebuild from the stored levels first.
    void Awake() override;
    void Start() override;

    virtual void GenerateCharacters();
    void AddCharacters();
    virtual void DestroyCharacters();
    void SetTrajectorySpawnPosition();
    virtual void SpawnArrows();
    void ChangeRotation(float rotationValue);
    // The archers' bows drawn to the aim's force, 0 to 1.
    void BendBows(float draw);
    void LaunchWeapons(float forceValue);
    void ActiveCharacterCollision();
    void ChangeLayerMask();
    void ResetLayerMask();
    void IncreaseArmy();
    void UpgradeGearResponse();
    void UpgradeCastleResponse(bool showParticle);
    void SetCastleUpgradeAtStart();
    void SetArmyUpgradeAtStart();
    // Whether an Army upgrade would seat an archer: some part not marked full has an empty slot.
    bool CanSeatArcher() const;

private:
    // The slot the next archer goes to, with its part; both null when there is none.
    struct FreeSlot {
        CastlePart* part = nullptr;
        CastleCharacterPosition* slot = nullptr;
    };

    FreeSlot NextFreeSlot() const;
    void ReportArmyFull();
    void ChangeEveryModel();
    void HealEveryArcher();
    void ShowCastleBuff(const CastlePart& part);
};

}  // namespace game
