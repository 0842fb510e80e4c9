/*
 * Keeps a running count for the level, level_, fed by the match's events and the level clock, and
 * a second copy, stored_, of what has already gone to the store. A save adds only the difference
 * between them, so it can run at the result and again when the recorder is destroyed without
 * counting anything twice. A projectile's throw has to be seen before its hits, since the throw
 * clears the mark left by its previous flight.
 */
#include "game/shell/StatisticsRecorder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/aiming/InputSystemManager.h"
#include "game/castle/CharacterBehavior.h"
#include "game/economy/CoinManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelInformationSo.h"
#include "game/match/LevelManager.h"
#include "game/match/LevelTimeCalculator.h"
#include "game/shell/StatisticsStore.h"
#include "game/weapons/NormalArrow.h"

namespace game {
namespace {

// Room reserved at the start, not a limit: the list still grows past 64.
constexpr std::size_t kMostArrowsInFlight = 64;

// What `now` has counted beyond `before`; the best level is now's.
StatisticsInfo Beyond(const StatisticsInfo& now, const StatisticsInfo& before) {
    StatisticsInfo more;
    for (const StatisticsField& field : StatisticsStore::Fields()) {
        more.*field.figure = now.*field.figure - before.*field.figure;
    }
    // A maximum has no useful difference: from 5 to 7 the loop gives 2, which would lose against a
    // stored 5 in Add.
    more.bestLevel = now.bestLevel;
    return more;
}

}  // namespace

std::vector<UiNeededPart> StatisticsRecorder::NeededParts() {
    return {{kWinLineElement, UiPart::Text, "the win screen's level line"},
            {kLostLineElement, UiPart::Text, "the loss screen's level line"}};
}

std::string StatisticsRecorder::LevelLine(const StatisticsInfo& level) {
    return "Accuracy " + std::to_string(level.AccuracyPercent()) + " %  Kills " +
           std::to_string(level.archersKilled);
}

void StatisticsRecorder::Awake() {
    hitInFlight_.reserve(kMostArrowsInFlight);
}

void StatisticsRecorder::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
    clock_ = _gameReferenceManager->levelManager->levelTimeCalculator;
    Subscribe();
}

void StatisticsRecorder::Subscribe() {
    GameReferenceManager& registry = *_gameReferenceManager;
    LevelManager& level = *registry.levelManager;
    level.ArrowThrownAction.Subscribe(this, [this](NormalArrow& arrow) { OnArrowThrown(arrow); });
    level.ArcherHurtAction.Subscribe(
        this, [this](NormalArrow& arrow, engine::GameObject& hurt) { OnArcherHurt(arrow, hurt); });
    level.ArcherDeathAction.Subscribe(
        this, [this](const CharacterBehavior& archer) { OnArcherDeath(archer); });
    registry.inputSystemManager->PlayerShootAction.Subscribe(this, [this] { ++level_.volleys; });
    GameManager& game = *GameManager::Instance;
    game.PlayerWinAction.Subscribe(this, [this] { OnLevelEnd(true); });
    game.EnemyWinAction.Subscribe(this, [this] { OnLevelEnd(false); });
}

void StatisticsRecorder::Unsubscribe() {
    // The scene's own managers may be gone already, and their events with them.
    if (_gameReferenceManager) {
        GameReferenceManager& registry = *_gameReferenceManager;
        if (registry.levelManager) {
            registry.levelManager->ArrowThrownAction.Unsubscribe(this);
            registry.levelManager->ArcherHurtAction.Unsubscribe(this);
            registry.levelManager->ArcherDeathAction.Unsubscribe(this);
        }
        if (registry.inputSystemManager) {
            registry.inputSystemManager->PlayerShootAction.Unsubscribe(this);
        }
    }
    if (GameManager::Instance) {
        GameManager::Instance->PlayerWinAction.Unsubscribe(this);
        GameManager::Instance->EnemyWinAction.Unsubscribe(this);
    }
}

void StatisticsRecorder::Update() {
    // The level clock counts whole seconds of the match from Play; the copy keeps them for a
    // level left before its result, when the clock may be gone before this recorder is.
    if (!levelEnded_ && clock_) {
        level_.secondsPlayed = clock_->timeCount;
    }
}

void StatisticsRecorder::OnDestroy() {
    Unsubscribe();
    // A level left before its result. A scene that outlives its store (a test's order of
    // teardown) has nowhere to keep it.
    if (engine::Prefs::IsInstalled()) {
        SaveStatistics();
    }
}

void StatisticsRecorder::SaveStatistics() {
    if (level_ == stored_) {
        return;
    }
    // With 10 arrows stored and 12 counted, 2 are added; stored_ then catches up, so the next call
    // finds nothing new.
    StatisticsStore::AddToStored(Beyond(level_, stored_));
    stored_ = level_;
}

void StatisticsRecorder::OnArrowThrown(NormalArrow& arrow) {
    if (arrow.arrowType != ArrowType::PlayerArrow) {
        return;
    }
    ++level_.arrowsShot;
    // Projectiles are pooled, so the same object flies again: its old mark has to go here, or a
    // hit of the new flight would not count. Marks of projectiles that no longer exist go with it.
    std::erase_if(hitInFlight_,
                  [&arrow](const engine::Ref<NormalArrow>& hit) { return !hit || hit == &arrow; });
}

void StatisticsRecorder::OnArcherHurt(NormalArrow& arrow, engine::GameObject& receiver) {
    const CharacterBehavior* archer = receiver.GetComponent<CharacterBehavior>();
    // An enemy's arrow, a target without CharacterBehavior and the player's own archers do not
    // count. The null test has to come before characterType is read.
    if (arrow.arrowType != ArrowType::PlayerArrow || archer == nullptr ||
        archer->characterType != CharacterType::Enemy) {
        return;
    }
    if (FirstHitOfFlight(arrow)) {
        ++level_.hits;
    }
}

// If one explosion reports three archers, the first call marks the projectile and returns true;
// the next two find the mark and return false, so it is one hit.
bool StatisticsRecorder::FirstHitOfFlight(NormalArrow& arrow) {
    const bool counted =
        std::any_of(hitInFlight_.begin(), hitInFlight_.end(),
                    [&arrow](const engine::Ref<NormalArrow>& hit) { return hit == &arrow; });
    if (!counted) {
        hitInFlight_.emplace_back(arrow);
    }
    return !counted;
}

void StatisticsRecorder::OnArcherDeath(const CharacterBehavior& archer) {
    // Every archer that is not an enemy counts as lost.
    int& count =
        archer.characterType == CharacterType::Enemy ? level_.archersKilled : level_.archersLost;
    ++count;
}

void StatisticsRecorder::OnLevelEnd(bool won) {
    GameReferenceManager& registry = *_gameReferenceManager;
    levelEnded_ = true;
    level_.secondsPlayed = clock_->timeCount;
    // Coins are taken only here, so a level left without a result adds none.
    level_.coinsEarned = registry.coinManager->collectedCoin;
    if (won) {
        // Set, not incremented, so a repeated win event still makes one win.
        level_.levelsWon = 1;
        // levelCount is one below the number shown: 4 gives level 5.
        level_.bestLevel = levelInformationSo->levelCount + 1;
    } else {
        level_.levelsLost = 1;
    }
    engine::Text& line = won ? *winLevelLine : *lostLevelLine;
    line.SetText(LevelLine(level_));
    // A death or hit counted after this is saved by the call in OnDestroy, if Prefs is still
    // installed.
    SaveStatistics();
}

}  // namespace game
