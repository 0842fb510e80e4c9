#pragma once
// Counts the statistics of the level being played from the match's events, shows the level's
// own line on the win and loss screens, and adds the level's figures to the stored ones: at
// the result, and when the player leaves a level that has none (the scene goes, or the game
// around the match says so). One per scene; nothing is written per event.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/presentation/UiNeededPart.h"
#include "game/shell/StatisticsInfo.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CharacterBehavior;
class GameReferenceManager;
class LevelInformationSo;
class LevelTimeCalculator;
class NormalArrow;

class StatisticsRecorder : public engine::Component {
public:
    // The labels of the result screens that show the level's line.
    static constexpr const char* kWinLineElement = "WinLevelLine";
    static constexpr const char* kLostLineElement = "LostLevelLine";

    engine::Ref<engine::Text> winLevelLine;
    engine::Ref<engine::Text> lostLevelLine;
    LevelInformationSo* levelInformationSo = nullptr;  // the shared asset, for the level number

    static std::vector<UiNeededPart> NeededParts();
    // "Accuracy 62 %  Kills 7".
    static std::string LevelLine(const StatisticsInfo& level);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // What this level has counted so far.
    const StatisticsInfo& levelFigures() const { return level_; }
    // Adds to the store what this level has counted since it was last stored.
    void SaveStatistics();

private:
    void Subscribe();
    void Unsubscribe();
    void OnArrowThrown(NormalArrow& arrow);
    void OnArcherHurt(NormalArrow& arrow, engine::GameObject& receiver);
    void OnArcherDeath(const CharacterBehavior& archer);
    void OnLevelEnd(bool won);
    // Forgets a projectile's earlier flight; true when this flight had not hit yet.
    bool FirstHitOfFlight(NormalArrow& arrow);

    StatisticsInfo level_;
    StatisticsInfo stored_;  // the part of level_ already in the store
    bool levelEnded_ = false;
    std::vector<engine::Ref<NormalArrow>> hitInFlight_;  // projectiles whose flight has hit
    engine::Ref<LevelTimeCalculator> clock_;
    engine::Ref<GameReferenceManager> _gameReferenceManager;
};

}  // namespace game
