/*
 * Plays a set number of levels unattended and reports each one. For each frame the bot queues its
 * pointer events, the session steps, and a LevelWatch reads the scene to notice when a level
 * begins and when its result shows. A finished level becomes a LevelRecord, printed as a line and,
 * for JSON, kept for the closing summary. The loop follows the scene through a Ref to its
 * registry: once that Ref is empty the old scene is gone, and the next registry to appear starts a
 * new level.
 */
#include "app/AutoplayCommand.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "app/ProgressBar.h"
#include "app/Startup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UIView.h"
#include "game/GameAssets.h"
#include "game/aiming/InputSystemManager.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/economy/CoinManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/presentation/UiManager.h"
#include "game/shell/StatisticsRecorder.h"
#include "game/shell/StatisticsStore.h"
#include "game/weapons/NormalArrow.h"

namespace app {
namespace {

// Compared with game time since the level's start, not wall time, so the speed of the machine does
// not decide what counts as stuck.
constexpr double kStuckSeconds = 600.0;
constexpr int kLongRun = 5;              // levels from which a terminal gets a progress bar
// 600 frames: the loop counts them once the last result is in and leaves at the 601st count,
// before stepping.
constexpr int kFramesToLeave = 60 * 10;  // for the bot to take up the last result

// An empty Ref counts as hidden, and every state but NotVisible counts as shown, so a result is
// noticed as soon as its view leaves that state.
bool Shown(const engine::Ref<engine::UIView>& view) {
    return view && view->state() != engine::UIViewState::NotVisible;
}

// LevelWatch fills it at two moments: number and layout when the scene begins, the rest on the
// first frame that shows the result.
struct LevelRecord {
    int number = 0;
    std::string layout;
    bool won = false;
    // Both sides together: the bot's shots and the enemy's volleys.
    int volleys = 0;
    double seconds = 0.0;
    int coins = 0;
    int archersLost = 0;
    std::optional<int> nextPrice;  // the cheapest upgrade still to buy, after the level
};

// Seconds to the millisecond, for a summary without float noise (13.750000717118382).
double ToMilliseconds(double seconds) {
    // 13.750000717 becomes 13750.000717, rounds to 13750 and comes back as 13.75.
    return std::round(seconds * 1000.0) / 1000.0;
}

std::string Describe(const LevelRecord& level) {
    char seconds[32];
    // From the summary's milliseconds, so that both read alike: 37.6501 s is 37.650 there,
    // which reads 37.6, where the raw seconds would read 37.7.
    std::snprintf(seconds, sizeof(seconds), "%.1f", ToMilliseconds(level.seconds));
    return "level " + std::to_string(level.number) + "  " + level.layout + "  " +
           (level.won ? "win" : "loss") + "  volleys " + std::to_string(level.volleys) + "  game " +
           seconds + " s  coins +" + std::to_string(level.coins);
}

// The price of the cheapest upgrade that has a next level; none when all are at the top.
std::optional<int> CheapestNextUpgrade(const game::UpgradeSo& upgrades) {
    // With three states in a table, level 1 offers the price of state 2; level 2 makes next 3,
    // past the end, and the table adds nothing. What the player can pay is not looked at.
    const game::UpgradeIndex& reached = upgrades.upgradeIndex;
    std::optional<int> cheapest;
    for (const game::UpgradeInfo& table : upgrades.upgradeInfos) {
        // Army is the fallback: a table of any type but Gear or Castle is read at the army level.
        int level = reached.armyUpgradeIndex;
        if (table.upgradeType == game::UpgradeType::Gear) {
            level = reached.gearUpgradeIndex;
        } else if (table.upgradeType == game::UpgradeType::Castle) {
            level = reached.castleUpgradeIndex;
        }
        const auto next = static_cast<std::size_t>(level) + 1;
        // The test for a negative level is needed: -1 cast to size_t and raised by one wraps round
        // to 0 and would pass the size test.
        if (level >= 0 && next < table.upgradeStates.size()) {
            const int price = table.upgradeStates[next].upgradeValue;
            cheapest = cheapest ? std::min(*cheapest, price) : price;
        }
    }
    return cheapest;
}

// One entry of the summary's "level_results".
nlohmann::ordered_json LevelJson(const LevelRecord& level) {
    // The ordered type keeps the keys in the order written here, and a missing price is written as
    // null, so each entry has the same keys.
    return {
        {"level", level.number},
        {"layout", level.layout},
        {"won", level.won},
        {"volleys", level.volleys},
        {"game_seconds", ToMilliseconds(level.seconds)},
        {"coins_earned", level.coins},
        {"archers_lost", level.archersLost},
        {"next_upgrade_price", level.nextPrice ? nlohmann::ordered_json(*level.nextPrice)
                                               : nlohmann::ordered_json(nullptr)},
    };
}

// Follows one level on screen: from Play to its result screen.
class LevelWatch {
public:
    // Holds the assets by reference: they must outlive the watch, and their figures are read as
    // they stand when Begin and Observe run.
    explicit LevelWatch(game::GameAssets& assets) : assets_(assets) {}

    // Call once per new scene, before its first Observe; it wipes the former level's record and
    // flags.
    void Begin(int number) {
        record_ = LevelRecord{};
        record_.number = number;
        const game::LevelInformationSo& levels = assets_.levelInformationSo;
        // Which index names the layout depends on the random setting. An index outside the list
        // leaves the name empty rather than reading past the end.
        const int layout =
            levels.isChooseRandomLevel ? levels.currentRandomIndex : levels.currentLevel;
        if (layout >= 0 && layout < static_cast<int>(assets_.layouts.size())) {
            record_.layout = assets_.layouts[static_cast<std::size_t>(layout)].name;
        }
        started_ = false;
        ended_ = false;
        enemyVolleys_ = 0;
        // Starting from the player's turn keeps an enemy turn left over from the last level from
        // counting as a volley here.
        lastTurn_ = game::PlayTurn::PlayerTurn;
    }
    // After each frame; true once the result screen shows.
    bool Observe(const game::GameReferenceManager& registry, int shotsFired) {
        // The clock and the shot count start on the first frame without the upgrade view, so time
        // spent in the shop is not part of the level.
        if (!started_ && !Shown(registry.upgradeView)) {
            started_ = true;
            startTime_ = engine::Time::timeAsDouble();
            shotsAtStart_ = shotsFired;
        }
        const game::PlayTurn turn = registry.inputSystemManager->playTurn;
        // Counts the change, not the frames: player, enemy, enemy, player adds one.
        if (lastTurn_ == game::PlayTurn::EnemyTurn && turn == game::PlayTurn::PlayerTurn) {
            ++enemyVolleys_;  // the enemy's launch hands the turn back
        }
        lastTurn_ = turn;
        // The record is taken once, on the first frame that shows a result; later frames leave it
        // as it was.
        if (!ended_ && (Shown(registry.winView) || Shown(registry.lostView))) {
            ended_ = true;
            record_.won = Shown(registry.winView);
            record_.coins = registry.coinManager->collectedCoin;
            record_.seconds = engine::Time::timeAsDouble() - startTime_;
            // shotsFired runs over the whole session, hence the difference: 17 shots now, 12 at
            // the start and 4 enemy volleys make 9.
            record_.volleys = shotsFired - shotsAtStart_ + enemyVolleys_;
            // Without a recorder in the scene the count stays at the 0 that Begin set.
            if (const auto* recorder = engine::FindObjectOfType<game::StatisticsRecorder>()) {
                record_.archersLost = recorder->levelFigures().archersLost;
            }
            record_.nextPrice = CheapestNextUpgrade(assets_.upgradeSo);
        }
        // Stays true until the next Begin, so the caller must remember that it has counted the
        // level.
        return ended_;
    }
    // Time before the start and after the result does not count; startTime_ belongs to this level
    // only once started_ is set.
    bool stuck() const {
        return started_ && !ended_ && engine::Time::timeAsDouble() - startTime_ > kStuckSeconds;
    }
    const LevelRecord& record() const { return record_; }

private:
    game::GameAssets& assets_;
    LevelRecord record_;
    bool started_ = false;
    bool ended_ = false;
    double startTime_ = 0.0;
    int shotsAtStart_ = 0;
    int enemyVolleys_ = 0;
    game::PlayTurn lastTurn_ = game::PlayTurn::PlayerTurn;
};

// Where the volley's projectiles are, when some never came back.
std::string InFlight(const game::GameReferenceManager& registry) {
    const auto& thrown = registry.levelManager->thrownArrows;
    if (thrown.empty()) {
        return "";
    }
    std::ostringstream where;
    where << ", " << thrown.size() << " projectile(s) still listed";
    // The first Ref may be empty; then only the count is told, since there is no position to read.
    if (thrown.front()) {
        const engine::Vector3 at = thrown.front()->transform().position();
        where << ", the first at (" << at.x << ", " << at.y << ", " << at.z << ")"
              << (thrown.front()->gameObject().activeSelf() ? "" : " switched off");
    }
    return where.str();
}

// "2 player archer(s) left at x -14.2 -12.9": where a stalled duel stands.
std::string ArchersLeft(const char* side,
                        const std::vector<engine::Ref<game::CharacterBehavior>>& archers) {
    std::ostringstream where;
    where << ", " << archers.size() << " " << side << " archer(s) left";
    if (!archers.empty()) {
        where << " at x";
    }
    where.precision(3);
    // Three significant digits: -14.237 prints as -14.2. An empty Ref is part of the count above
    // but gives no position.
    for (const engine::Ref<game::CharacterBehavior>& archer : archers) {
        if (archer) {
            where << " " << archer->transform().position().x;
        }
    }
    return where.str();
}

// The statistics stored in the bot's data folder, over every run on it.
nlohmann::ordered_json StatisticsJson(const game::StatisticsInfo& figures) {
    return {
        {"levels_won", figures.levelsWon},
        {"levels_lost", figures.levelsLost},
        {"volleys", figures.volleys},
        {"arrows_shot", figures.arrowsShot},
        {"hits", figures.hits},
        {"accuracy_percent", figures.AccuracyPercent()},
        {"archers_lost", figures.archersLost},
        {"archers_killed", figures.archersKilled},
        {"coins_earned", figures.coinsEarned},
        {"best_level", figures.bestLevel},
        {"seconds_played", figures.secondsPlayed},
    };
}

}  // namespace

// options.level is not read here: the caller has put that layout in place before the call. Losses
// do not change the exit code.
int RunAutoplay(Startup& startup, const AutoplayOptions& options) {
    // Seeded before the session is built, so whatever the scene draws from this source while
    // loading follows the seed as well.
    engine::Random::InitState(options.seed);
    engine::Screen::SetSize(1280, 720);
    const auto wallStart = std::chrono::steady_clock::now();
    game::GameAssets& assets = startup.assets();
    if (options.difficulty) {
        // Checked on the command line, so the table has the row.
        const int chosen = *assets.difficultySo.IndexOf(*options.difficulty);
        // Stored for later runs and applied to the loaded assets for this one, before the session
        // is built on them.
        assets.difficultySo.StoreIndex(chosen);
        assets.ApplyDifficulty(chosen);
    }
    SteppedSession stepped(assets);
    if (!stepped.session().loaded()) {
        std::cerr << "quellmoor: the game scene does not load\n";
        return 1;
    }
    stepped.session().SetUnattended();
    AutoplayBot bot(stepped.session(), options.skill, options.seed);
    std::optional<ProgressBar> bar;
    // Asks about stderr, where the bar is drawn; stdout may be redirected without losing it.
    if (options.levels >= kLongRun && isatty(STDERR_FILENO) == 1) {
        bar.emplace(options.levels);
        bar->Draw(0);
    }
    // A line of the run takes the bar's place; the bar is drawn again after it.
    auto say = [&bar](std::ostream& out, const std::string& line) {
        if (bar) {
            bar->Clear();
        }
        out << line << "\n" << std::flush;
    };
    LevelWatch watch(assets);
    int wins = 0, losses = 0, volleys = 0, coinsEarned = 0;
    nlohmann::ordered_json levelResults = nlohmann::ordered_json::array();
    // A Ref, not a pointer: a reloaded scene's registry may reuse the old one's memory.
    engine::Ref<game::GameReferenceManager> scene;
    bool counted = false;
    int done = 0;
    int framesAfterTheLast = 0;
    for (;;) {
        const engine::Ref<game::GameReferenceManager>& now = game::GameReferenceManager::Instance;
        if (now && !scene) {
            if (done == options.levels) {
                break;  // the last result was taken up: Continue or Restart stored it
            }
            scene = now;  // a level begins with its scene
            counted = false;
            // A levelCount of 0 is reported as level 1.
            watch.Begin(assets.levelInformationSo.levelCount + 1);
        }
        // The way out when no new scene follows the last result.
        if (done == options.levels && ++framesAfterTheLast > kFramesToLeave) {
            break;
        }
        // Events go in first, so that the frame stepped next can see them.
        bot.BeforeFrame();
        stepped.Step();
        // Levels whose progress cannot be stored are not worth playing on.
        if (startup.prefs().writeFailed()) {
            say(std::cerr, "quellmoor: " + startup.prefs().firstWriteFailure());
            return 1;
        }
        if (bar) {
            bar->Redraw();  // after a log line that took its place
        }
        // Asked after the step, which may have torn the scene down; below this line the registry
        // is live.
        if (!scene) {
            continue;  // between two scenes
        }
        // Once counted is set, Observe is no longer called, though the result screen may stay up
        // for more frames.
        if (!counted && watch.Observe(*scene, bot.shotsFired())) {
            counted = true;
            const LevelRecord& level = watch.record();
            say(std::cout, Describe(level));
            (level.won ? wins : losses) += 1;
            volleys += level.volleys;
            coinsEarned += level.coins;
            if (options.json) {
                levelResults.push_back(LevelJson(level));
            }
            ++done;
            if (bar) {
                bar->Draw(done);
            }
        }
        if (watch.stuck()) {
            if (bar) {
                bar->Clear();
            }
            std::cerr << "quellmoor: level " << watch.record().number << " ("
                      << watch.record().layout << ") is stuck: no result after "
                      << static_cast<int>(kStuckSeconds) << " s of game time, on the "
                      << (scene->inputSystemManager->playTurn == game::PlayTurn::PlayerTurn
                              ? "player's"
                              : "enemy's")
                      << " turn"
                      << ArchersLeft("player", scene->playerCastleManager->characterBehaviors)
                      << ArchersLeft("enemy", scene->enemyCastleManager->characterBehaviors)
                      << InFlight(*scene) << "\n";
            return 1;
        }
    }
    const double simSeconds = engine::Time::timeAsDouble();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (options.json) {
        // The wins, losses and volleys are this run's; the statistics come from the store and may
        // include earlier runs in the same folder.
        const nlohmann::ordered_json summary{
            {"levels", done},
            {"wins", wins},
            {"losses", losses},
            {"volleys", volleys},
            {"sim_seconds", ToMilliseconds(simSeconds)},
            {"wall_seconds", ToMilliseconds(wallSeconds)},
            {"coins", assets.coinSo.totalNumberOfCoin},
            {"coins_earned", coinsEarned},
            {"level_count", assets.levelInformationSo.StoredLevelCount()},
            {"statistics", StatisticsJson(game::StatisticsStore::Load())},
            {"level_results", levelResults},
        };
        std::cout << summary.dump() << "\n";
    }
    return 0;
}

}  // namespace app
