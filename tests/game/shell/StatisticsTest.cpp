// The statistics of levels played through the screen: what the store holds after a level
// matches what the test saw happen, the result screen shows the level's own line, the figures
// outlive the program and a damaged store, and the end of the authored levels is told once.
//
// The first layout, Meadow, has neither balloons nor chests and the test loads no power-up,
// so every health point its enemy archers lose is one plain arrow's hit.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Text.h"
#include "game/LogCapture.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/economy/CoinManager.h"
#include "game/match/LevelInformationSo.h"
#include "game/presentation/UiManager.h"
#include "game/shell/EndlessModeNotice.h"
#include "game/shell/StatisticsFixture.h"
#include "game/shell/StatisticsPage.h"
#include "game/shell/StatisticsStore.h"
#include "game/shell/StatisticsView.h"
#include "game/weapons/DamageAble.h"
#include "game/weapons/PowerUpManager.h"

namespace {

using game::StatisticsInfo;
using game::StatisticsStore;
using statistics_support::GameRun;

// What the test saw of one level, counted from the screen and the armies.
struct Witness {
    int volleys = 0;  // releases after which the turn passed to the enemy
    int arrows = 0;   // the player's archers alive at those releases, one arrow each
    int healthTaken = 0;
    int killed = 0;
    int lost = 0;
    double seconds = 0.0;  // real time from Play to the result, or to the last volley's end
    bool ended = false;
    bool won = false;
};

// Steps until `done`, claiming a chest's reward whenever its pop-up holds the game still.
template <class Condition>
void WaitClaimingChests(GameRun& run, Condition done) {
    const auto chestShown = [] { return GameRun::Shown(*GameRun::registry().chestPopView); };
    for (int claims = 0; claims < 5; ++claims) {
        ASSERT_TRUE(run.StepUntil([&] { return done() || chestShown(); }, 90.0)) << "it never came";
        if (!chestShown()) {
            return;
        }
        run.Tap("ClaimButton");
    }
}

void WaitForTheTurn(GameRun& run) {
    WaitClaimingChests(run, [] { return GameRun::PlayerMayAim() || GameRun::LevelOver(); });
}

// Wins the level now being played: the enemy's archers fall, and a volley ends the turn.
void WinTheLevel(GameRun& run) {
    ASSERT_NO_FATAL_FAILURE(run.LeaveTheTitle());
    run.Step(70);
    ASSERT_TRUE(run.Tap("PlayButton"));
    ASSERT_TRUE(run.ReachTheAim(20.0));
    ASSERT_NO_FATAL_FAILURE(run.CloseTheFirstRunHelp());
    for (const auto& archer :
         std::vector(GameRun::registry().enemyCastleManager->characterBehaviors)) {
        archer->damageAble->GetDamageMax();
    }
    run.Shoot(15.0f, GameRun::registry().trajectoryManager->maxForce * 0.85f);
    ASSERT_NO_FATAL_FAILURE(WaitClaimingChests(run, GameRun::LevelOver));
    ASSERT_TRUE(GameRun::Shown(*GameRun::registry().winView));
}

// The notice's title can be seen: its banner was switched on, on a result screen.
bool NoticeShown(GameRun& run) {
    std::vector<engine::Text*> texts;
    run.host().FindObjectsOfType(texts, true);
    for (const engine::Text* text : texts) {
        if (text->gameObject().name == "EndlessNoticeTitle") {
            return text->gameObject().activeInHierarchy();
        }
    }
    ADD_FAILURE() << "no notice in the scene";
    return false;
}

class StatisticsTest : public statistics_support::StatisticsFixture {
protected:
    using Army = std::vector<std::pair<engine::Ref<game::CharacterBehavior>, int>>;

    // Presses Play and shoots at the enemy castle at each turn until the result, or until
    // `mostVolleys` have flown and come down.
    void PlayLevel(GameRun& run, Witness& seen, int mostVolleys = 40) {
        ASSERT_NO_FATAL_FAILURE(run.LeaveTheTitle());
        run.Step(70);
        ASSERT_TRUE(run.Tap("PlayButton"));
        const double start = run.unscaledSeconds();
        ASSERT_TRUE(run.ReachTheAim(20.0)) << "the pan ends in a turn";
        ASSERT_NO_FATAL_FAILURE(run.CloseTheFirstRunHelp());
        const Army enemies = ArmyOf(registry().enemyCastleManager->characterBehaviors);
        const std::size_t players = registry().playerCastleManager->characterBehaviors.size();
        while (seen.volleys < mostVolleys && !GameRun::LevelOver()) {
            ASSERT_NO_FATAL_FAILURE(WaitForTheTurn(run));
            if (GameRun::LevelOver()) {
                break;
            }
            const int living =
                static_cast<int>(registry().playerCastleManager->characterBehaviors.size());
            run.Shoot(15.0f, registry().trajectoryManager->maxForce * 0.85f);
            if (registry().inputSystemManager->playTurn == game::PlayTurn::EnemyTurn) {
                ++seen.volleys;
                seen.arrows += living;
            }
        }
        ASSERT_NO_FATAL_FAILURE(WaitForTheTurn(run));
        seen.seconds = run.unscaledSeconds() - start;
        seen.ended = GameRun::LevelOver();
        seen.won = GameRun::Shown(*registry().winView);
        for (const auto& [archer, health] : enemies) {
            ASSERT_TRUE(archer) << "a dead archer stays in the scene";
            seen.healthTaken += health - std::max(archer->damageAble->healthInfo, 0);
        }
        seen.killed = static_cast<int>(enemies.size() -
                                       registry().enemyCastleManager->characterBehaviors.size());
        seen.lost =
            static_cast<int>(players - registry().playerCastleManager->characterBehaviors.size());
    }

    static Army ArmyOf(const std::vector<engine::Ref<game::CharacterBehavior>>& archers) {
        Army army;
        for (const auto& archer : archers) {
            army.emplace_back(archer, archer->damageAble->healthInfo);
        }
        return army;
    }

    // What the level the test saw adds to the statistics; its seconds are checked apart.
    static StatisticsInfo Expected(const Witness& seen) {
        StatisticsInfo figures;
        figures.levelsWon = seen.ended && seen.won ? 1 : 0;
        figures.levelsLost = seen.ended && !seen.won ? 1 : 0;
        figures.volleys = seen.volleys;
        figures.arrowsShot = seen.arrows;
        figures.hits = seen.healthTaken;
        figures.archersKilled = seen.killed;
        figures.archersLost = seen.lost;
        figures.coinsEarned = seen.ended ? seen.killed * game::CoinManager::kCoinsPerKill : 0;
        figures.bestLevel = seen.ended && seen.won ? 1 : 0;
        return figures;
    }

    // The stored figures are `expected`, with whole seconds that the real time allows.
    static void ExpectStored(const StatisticsInfo& stored, StatisticsInfo expected,
                             double seconds) {
        const int whole = static_cast<int>(std::floor(seconds));
        EXPECT_GE(stored.secondsPlayed, whole - 1) << seconds << " s";
        EXPECT_LE(stored.secondsPlayed, whole) << seconds << " s";
        expected.secondsPlayed = stored.secondsPlayed;
        EXPECT_EQ(stored, expected);
    }

    static game::GameReferenceManager& registry() { return GameRun::registry(); }

    // The title's Statistics button opens the page with every figure of `figures` beside its
    // label, and Back returns to the title.
    static void ExpectThePageShows(GameRun& run, const StatisticsInfo& figures) {
        ASSERT_TRUE(run.shell().titleView->isShown());
        ASSERT_TRUE(run.Tap("TitleStatisticsButton"));
        run.Step(30);
        ASSERT_TRUE(run.shell().statisticsView->isShown());
        EXPECT_FALSE(run.shell().titleView->isShown());
        for (const game::StatisticsLine& line : game::StatisticsPage::Lines(figures)) {
            EXPECT_EQ(TextOf(run, line.element), line.value) << line.element;
        }
        ASSERT_TRUE(run.Tap("StatisticsBackButton"));
        run.Step(30);
        EXPECT_FALSE(run.shell().statisticsView->isShown());
        EXPECT_TRUE(run.shell().titleView->isShown());
    }

    static std::string TextOf(GameRun& run, const std::string& elementName) {
        std::vector<engine::Text*> texts;
        run.host().FindObjectsOfType(texts, true);
        for (const engine::Text* text : texts) {
            if (text->gameObject().name == elementName) {
                return text->text();
            }
        }
        ADD_FAILURE() << "no text " << elementName;
        return "";
    }

    // Writes the preference `key` into the data folder's store before a run, as an earlier
    // run or another tool left it. `literal` is SQL.
    void StoreBeforeTheRun(const std::string& key, const std::string& literal) {
        const std::filesystem::path file = dataFolder() / "prefs.sqlite3";
        { engine::PreferenceStore make(file); }  // the file with its table
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string sql =
            "INSERT OR REPLACE INTO prefs VALUES('" + key + "', " + literal + ")";
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << sql;
    }
};

TEST_F(StatisticsTest, ALevelIsCountedAsItWasPlayedShownOnItsResultAndKeptForTheNextRun) {
    GameRun& run = StartRun();
    Witness seen;
    ASSERT_NO_FATAL_FAILURE(PlayLevel(run, seen));
    ASSERT_TRUE(seen.ended) << "no result after 40 volleys";
    ASSERT_GT(seen.arrows, seen.volleys);
    ASSERT_GT(seen.healthTaken, 0) << "the volleys were meant to hit";
    const StatisticsInfo stored = StatisticsStore::Load();
    ExpectStored(stored, Expected(seen), seen.seconds);
    EXPECT_EQ(stored.coinsEarned, registry().coinManager->collectedCoin);

    const std::string line = "Accuracy " + std::to_string(seen.healthTaken * 100 / seen.arrows) +
                             " %  Kills " + std::to_string(seen.killed);
    EXPECT_EQ(TextOf(run, seen.won ? "WinLevelLine" : "LostLevelLine"), line);
    EXPECT_FALSE(NoticeShown(run)) << "the first level is not the last";
    run.Step(60);
    ASSERT_TRUE(run.Tap(seen.won ? "ContinueButton" : "RestartButton"));
    run.Step(3);
    EXPECT_EQ(StatisticsStore::Load(), stored) << "the next level's scene adds nothing of this one";

    // A new start of the program, and a new game on Meadow on top of the first level.
    EndRun();
    ASSERT_NO_FATAL_FAILURE(StoreBeforeTheRun("quellmoor_level", "0"));
    ASSERT_NO_FATAL_FAILURE(StoreBeforeTheRun("quellmoor_levelCount", "0"));
    GameRun& next = StartRun();
    EXPECT_EQ(StatisticsStore::Load(), stored);
    ASSERT_NO_FATAL_FAILURE(ExpectThePageShows(next, stored));
    Witness second;
    ASSERT_NO_FATAL_FAILURE(PlayLevel(next, second));
    ASSERT_TRUE(second.ended);
    StatisticsInfo more = Expected(second);

    StatisticsInfo both = stored;
    both.Add(more);
    StatisticsInfo grown = StatisticsStore::Load();
    EXPECT_EQ(grown.bestLevel, std::max(stored.bestLevel, more.bestLevel));
    // The second level's own seconds, beside the first level's.
    grown.secondsPlayed -= stored.secondsPlayed;
    both.secondsPlayed = 0;
    ExpectStored(grown, both, second.seconds);
}

// The program ends in the middle of a level, as closing the window ends it: what the level had
// counted is kept, with no result, and nothing was written before.
TEST_F(StatisticsTest, ALevelLeftBeforeItsResultKeepsWhatItCounted) {
    GameRun& run = StartRun();
    Witness seen;
    ASSERT_NO_FATAL_FAILURE(PlayLevel(run, seen, 1));
    ASSERT_FALSE(seen.ended) << "one volley was meant to leave the level open";
    ASSERT_EQ(seen.volleys, 1);
    ASSERT_GT(seen.killed, 0);
    EXPECT_TRUE(StatisticsStore::Load().IsEmpty()) << "nothing is written per event";
    EndRun();
    StartRun();
    ExpectStored(StatisticsStore::Load(), Expected(seen), seen.seconds);
}

// Pause, ten seconds on the pause menu, and Quit to title: the level so far is kept, without
// the paused seconds, and the title's Statistics page shows it at once.
TEST_F(StatisticsTest, QuitToTitleKeepsTheLevelSoFarWithoutThePause) {
    GameRun& run = StartRun();
    Witness seen;
    ASSERT_NO_FATAL_FAILURE(PlayLevel(run, seen, 1));
    ASSERT_FALSE(seen.ended);
    ASSERT_TRUE(run.Tap("PauseButton"));
    run.Step(600);
    ASSERT_TRUE(run.shell().paused());
    ASSERT_TRUE(run.Tap("QuitToTitleButton"));
    run.Step(3);
    const StatisticsInfo stored = StatisticsStore::Load();
    ExpectStored(stored, Expected(seen), seen.seconds);
    ASSERT_NO_FATAL_FAILURE(ExpectThePageShows(run, stored));
}

// A figure that another tool spoiled reads as 0 with one line; the level is added to the other
// figures and the spoiled one starts again from the level's own.
TEST_F(StatisticsTest, ADamagedFigureStartsAgainAndTheOthersGoOn) {
    ASSERT_NO_FATAL_FAILURE(StoreBeforeTheRun("quellmoor_stat_volleys", "100"));
    ASSERT_NO_FATAL_FAILURE(StoreBeforeTheRun("quellmoor_stat_hits", "'a lot'"));
    std::vector<std::string> errors;
    Witness seen;
    {
        game::LogCapture capture(errors);
        GameRun& run = StartRun();
        ASSERT_NO_FATAL_FAILURE(PlayLevel(run, seen));
    }
    ASSERT_TRUE(seen.ended);
    const StatisticsInfo stored = StatisticsStore::Load();
    EXPECT_EQ(stored.volleys, 100 + seen.volleys);
    EXPECT_EQ(stored.hits, seen.healthTaken);
    std::vector<std::string> aboutHits;
    for (const std::string& error : errors) {
        if (error.find("quellmoor_stat_hits") != std::string::npos) {
            aboutHits.push_back(error);
        }
    }
    EXPECT_EQ(aboutHits.size(), 1u) << "one line, however often it is read";
}

// A store file that is not a database at all is moved aside: the statistics start from none.
TEST_F(StatisticsTest, ADamagedStoreFileStartsTheStatisticsAgain) {
    {
        GameRun& run = StartRun();
        Witness seen;
        ASSERT_NO_FATAL_FAILURE(PlayLevel(run, seen, 1));
        EndRun();
    }
    std::ofstream(dataFolder() / "prefs.sqlite3", std::ios::trunc) << "not a database";
    std::vector<std::string> errors;
    game::LogCapture capture(errors);
    GameRun& run = StartRun();
    EXPECT_TRUE(StatisticsStore::Load().IsEmpty());
    ASSERT_NO_FATAL_FAILURE(ExpectThePageShows(run, StatisticsInfo{}));
    bool movedAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder())) {
        movedAside =
            movedAside || entry.path().filename().string().starts_with("prefs.sqlite3.damaged-");
    }
    EXPECT_TRUE(movedAside);
}

TEST_F(StatisticsTest, TheEndOfTheAuthoredLevelsIsToldOnceAndTheTitleGoesOnCounting) {
    // The last authored layout, as a player who has won the nineteen before it.
    ASSERT_NO_FATAL_FAILURE(StoreBeforeTheRun("quellmoor_level", "19"));
    ASSERT_NO_FATAL_FAILURE(StoreBeforeTheRun("quellmoor_levelCount", "19"));
    GameRun& run = StartRun();
    ASSERT_EQ(run.assets().levelInformationSo.levelReferences.size(), 20u);
    EXPECT_EQ(registry().uiManager->levelCountText->text(), "20 LEVEL");
    EXPECT_FALSE(NoticeShown(run)) << "not before the win";
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(run));
    EXPECT_TRUE(NoticeShown(run));
    EXPECT_EQ(run.store().GetInt(game::EndlessModeNotice::kShownKey), 1);
    EXPECT_EQ(StatisticsStore::Load().bestLevel, 20);
    run.Step(60);
    ASSERT_TRUE(run.Tap("ContinueButton"));
    run.Step(3);
    EXPECT_TRUE(run.assets().levelInformationSo.isChooseRandomLevel) << "endless mode";
    EXPECT_EQ(registry().uiManager->levelCountText->text(), "21 LEVEL");
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(run));
    EXPECT_FALSE(NoticeShown(run)) << "a random level's win says nothing";
    EXPECT_EQ(StatisticsStore::Load().bestLevel, 21);

    // The authored list again, as after a new game, in a new run: told already.
    EndRun();
    ASSERT_NO_FATAL_FAILURE(StoreBeforeTheRun("quellmoor_randomLevel", "0"));
    ASSERT_NO_FATAL_FAILURE(StoreBeforeTheRun("quellmoor_level", "19"));
    GameRun& again = StartRun();
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(again));
    EXPECT_FALSE(NoticeShown(again)) << "once for the player";
}

// A bomb that a chest gave, loaded on the one archer left and shot at Meadow's storey: its
// explosion hurts more than one enemy archer and still counts as one arrow that hit.
TEST_F(StatisticsTest, ABombThatHurtsSeveralArchersIsOneArrowThatHit) {
    GameRun& run = StartRun();
    ASSERT_NO_FATAL_FAILURE(run.LeaveTheTitle());
    run.Step(70);
    ASSERT_TRUE(run.Tap("PlayButton"));
    ASSERT_TRUE(run.ReachTheAim(20.0));
    ASSERT_NO_FATAL_FAILURE(run.CloseTheFirstRunHelp());
    registry().powerUpManager->ActivePowerUp(1, game::PowerUpType::Bomb);  // as a chest does
    run.Step(30);
    ASSERT_TRUE(run.Tap("ClaimButton"));
    auto& players = registry().playerCastleManager->characterBehaviors;
    while (players.size() > 1) {
        players.back()->damageAble->GetDamageMax();
    }
    run.Step();
    ASSERT_TRUE(run.Tap("BombPowerUp"));
    const Army enemies = ArmyOf(registry().enemyCastleManager->characterBehaviors);
    run.Shoot(15.0f, registry().trajectoryManager->maxForce * 0.85f);
    ASSERT_NO_FATAL_FAILURE(WaitForTheTurn(run));
    int hurt = 0;
    for (const auto& [archer, health] : enemies) {
        hurt += archer->damageAble->healthInfo < health ? 1 : 0;
    }
    ASSERT_GE(hurt, 2) << "the bomb was meant to reach more than one archer";
    EndRun();
    StartRun();
    const StatisticsInfo stored = StatisticsStore::Load();
    EXPECT_EQ(stored.volleys, 1);
    EXPECT_EQ(stored.arrowsShot, 1);
    EXPECT_EQ(stored.hits, 1);
    EXPECT_EQ(stored.AccuracyPercent(), 100);
}

}  // namespace
