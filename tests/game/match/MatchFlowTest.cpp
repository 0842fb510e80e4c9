/*
 * Runs the match flow in the fixture's scene and checks it by the recorded calls and the public
 * state of the managers. The smaller tests start a turn, a volley or the clock and step the frames
 * around the moment something is due; the last group plays matches through to the result. A turn
 * goes from StartBowTurn through a one-second wait and a game-over test to one side's SpawnArrows,
 * and an enemy volley goes on through StartEnemyTurn to LaunchWeapons. Since no arrow is really
 * shot, the tests change the armies and start the next turn by hand.
 */
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/match/MatchFixture.h"
#include "game/services/AnalyticsService.h"
#include "game/weapons/DamageAble.h"

namespace {

using match_doubles::Calls;
using match_doubles::MatchFixture;

// Compares whole entries, arguments included: a search for ui.UpdateLevelText 0 does not count
// ui.UpdateLevelText 1.
int Count(const Calls& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

class MatchFlowTest : public MatchFixture {};

TEST_F(MatchFlowTest, FirstFrameAsksForArchersAndShowsLevelOne) {
    EXPECT_EQ(Count(calls, "player.GenerateCharacters"), 1);
    EXPECT_EQ(Count(calls, "ui.UpdateLevelText 0"), 1);
    EXPECT_FALSE(driver().isPlayerInput);
    EXPECT_EQ(registry().inputSystemManager->playTurn, game::PlayTurn::PlayerTurn);
}

TEST_F(MatchFlowTest, ReloadLeavesOneGameManagerAndANewRegistry) {
    // A Ref turns false once its object is gone, so these two tell after the reload which object
    // survived.
    engine::Ref<game::GameManager> first = game::GameManager::Instance;
    engine::Ref<game::GameReferenceManager> firstRegistry = game::GameReferenceManager::Instance;
    // Overwritten with a value other than 60, so that finding 60 after the reload proves it was
    // set again.
    host.targetFrameRate = -1;
    first->GameOver();
    Step();
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(first);
    EXPECT_TRUE(game::GameManager::Instance == first);
    EXPECT_FALSE(firstRegistry);
    ASSERT_TRUE(game::GameReferenceManager::Instance);
    EXPECT_EQ(host.targetFrameRate, 60) << "the duplicate applies the frame rate again";
    // The copy that came with the reload marked itself during creation, before any frame.
    std::vector<game::GameManager*> managers;
    host.FindObjectsOfType(managers, true);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first.Get());
    EXPECT_EQ(Count(calls, "player.DestroyCharacters"), 1);
    EXPECT_EQ(first->gameState, game::GameState::PreGame);
}

// One pair of army sizes and its outcome; resultCall is empty when the level goes on. With both
// armies at 0 the player loses, so an empty player's army outweighs an empty enemy's.
struct ArmyCase {
    const char* name;
    int players;
    int enemies;
    bool over;
    const char* resultCall;  // the screen that opens, if any
};

class GameOverTest : public MatchFixture, public ::testing::WithParamInterface<ArmyCase> {};

TEST_P(GameOverTest, EmptyArmyEndsTheLevel) {
    SetArmies(GetParam().players, GetParam().enemies);
    EXPECT_EQ(driver().IsGameOver(), GetParam().over);
    // The std::string makes this a comparison of text; == on two const char* would compare
    // addresses. An empty resultCall gives false here and zero expected calls for both screens.
    const bool won = std::string(GetParam().resultCall) == "ui.OnGameWinResponse";
    EXPECT_EQ(Count(calls, "ui.OnGameWinResponse"), won ? 1 : 0);
    EXPECT_EQ(Count(calls, "ui.OnGameLostResponse"),
              std::string(GetParam().resultCall) == "ui.OnGameLostResponse" ? 1 : 0);
    EXPECT_EQ(Count(calls, "sky.IncreaseBackgroundCount"), won ? 1 : 0) << "only wins count";
    EXPECT_EQ(Count(calls, "coins.GameOverResponse"), GetParam().over ? 1 : 0);
    EXPECT_EQ(game::GameManager::Instance->isPlayerWin, won);
}

INSTANTIATE_TEST_SUITE_P(
    Armies, GameOverTest,
    ::testing::Values(ArmyCase{"BothLeft", 2, 3, false, ""},
                      ArmyCase{"EnemyEmpty", 2, 0, true, "ui.OnGameWinResponse"},
                      ArmyCase{"PlayerEmpty", 0, 3, true, "ui.OnGameLostResponse"},
                      ArmyCase{"BothEmptyEnemyWins", 0, 0, true, "ui.OnGameLostResponse"}),
    [](const auto& info) { return std::string(info.param.name); });

// The volleys of a level, one character each: '.' hurts nobody, 'h' takes a point from an
// enemy archer, 'd' kills one without taking a point (as a burst balloon does), 'p' takes a
// point from a player's archer. `ends`: the turn start after the last volley ends the level,
// and none before it does.
struct StandoffCase {
    const char* name;
    // How many volleys in a row without harm to the enemy end the level; 0 switches the rule off.
    int standoffVolleys;
    std::string volleys;
    bool ends;
};

class StandoffTest : public MatchFixture, public ::testing::WithParamInterface<StandoffCase> {};

// In "....h......" the hit clears a count of 4, and the six volleys after it bring the count to 6
// and end the level; with only five after it the level goes on.
TEST_P(StandoffTest, VolleysThatHurtNoEnemyEndTheLevelForTheEnemy) {
    const StandoffCase& c = GetParam();
    // Three enemies, so that a 'd' leaves some standing and the level cannot end as a win.
    SetArmies(2, 3);
    Step();  // the archers take their health
    driver().standoffVolleys = c.standoffVolleys;
    driver().OnGameStartResponse();
    const auto over = [this] {
        return game::GameManager::Instance->gameState == game::GameState::GameOver;
    };
    for (std::size_t i = 0; i < c.volleys.size(); ++i) {
        // Tested before each volley, so an end that comes too early fails even in the cases that
        // expect one.
        ASSERT_FALSE(over()) << "ended after volley " << i;
        auto& enemies = enemy().characterBehaviors;
        if (c.volleys[i] == 'h') {
            enemies.front()->damageAble->healthInfo -= 1;
        } else if (c.volleys[i] == 'd') {
            enemies.pop_back();
        } else if (c.volleys[i] == 'p') {
            player().characterBehaviors.front()->damageAble->healthInfo -= 1;
        }
        turns().StartBowTurn();
        // Longer than the one-second wait, so this turn's count is taken before the next volley
        // changes anything.
        StepSeconds(1.1);  // the turn start and its game-over test
    }
    EXPECT_EQ(over(), c.ends);
    EXPECT_EQ(Count(calls, "ui.OnGameLostResponse"), c.ends ? 1 : 0);
    EXPECT_EQ(Count(calls, "ui.OnGameWinResponse"), 0);
    EXPECT_FALSE(game::GameManager::Instance->isPlayerWin);
}

INSTANTIATE_TEST_SUITE_P(
    Volleys, StandoffTest,
    ::testing::Values(StandoffCase{"QuietVolleysUpToTheLimit", 6, "......", true},
                      StandoffCase{"OneShortOfTheLimit", 6, ".....", false},
                      StandoffCase{"AHitStartsTheCountAgain", 6, "....h.....", false},
                      StandoffCase{"AndTheCountGoesOnFromIt", 6, "....h......", true},
                      StandoffCase{"ADeathWithoutAHitCountsAsOne", 6, "....d.....", false},
                      // The enemy out of reach of the player's last archers and now and then
                      // hitting the nearer ones: the player's misses still end it.
                      StandoffCase{"TheEnemysHitsDoNotCount", 6, "..p..p", true},
                      StandoffCase{"NoLimitPlaysOn", 0, std::string(200, '.'), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchFlowTest, LastProjectileOutOfPlayMovesTheCameraOnce) {
    engine::GameObject& holder = host.CreateObject("projectiles");
    game::NormalArrow& first = holder.CreateChild("a").AddComponent<game::NormalArrow>();
    game::NormalArrow& second = holder.CreateChild("b").AddComponent<game::NormalArrow>();
    // Never added to the list, so taking it out must leave the other two alone.
    game::NormalArrow& stranger = holder.CreateChild("c").AddComponent<game::NormalArrow>();
    driver().AddToThrownArrows(first);
    driver().AddToThrownArrows(second);
    driver().RemoveFromThrownArrows(stranger);
    EXPECT_EQ(driver().thrownArrows.size(), 2u);
    driver().RemoveFromThrownArrows(first);
    EXPECT_EQ(Count(calls, "camera.CheckIfCameraReset"), 0);
    driver().RemoveFromThrownArrows(second);
    // The second removal of the same projectile finds an empty list and must not move the camera
    // again.
    driver().RemoveFromThrownArrows(second);
    EXPECT_EQ(Count(calls, "camera.CheckIfCameraReset"), 1);
    driver().AddToThrownArrows(first);
    driver().RemoveAllArrows();
    driver().RemoveFromThrownArrows(first);
    EXPECT_EQ(Count(calls, "camera.CheckIfCameraReset"), 1) << "a cleared list changes nothing";
}

TEST_F(MatchFlowTest, TwoTurnStartsWithinTheWaitGiveOneTurnAfterTheSecond) {
    SetArmies(2, 2);
    // The first start alone would give a turn at 1.0 s. The second, at 0.6 s, puts it off to 1.6
    // s: still nothing at 1.58 s, one volley at 1.62 s, and no late one from the first start.
    turns().StartBowTurn();
    StepSeconds(0.6);
    turns().StartBowTurn();
    StepSeconds(0.98);
    EXPECT_EQ(Count(calls, "player.SpawnArrows"), 0);
    StepSeconds(0.04);
    EXPECT_EQ(Count(calls, "player.SpawnArrows"), 1);
    StepSeconds(2.0);
    EXPECT_EQ(Count(calls, "player.SpawnArrows"), 1);
}

TEST_F(MatchFlowTest, EnemyTurnAimsThenFiresOneSecondLater) {
    SetArmies(2, 2);
    registry().inputSystemManager->playTurn = game::PlayTurn::EnemyTurn;
    turns().StartBowTurn();
    StepSeconds(1.02);
    ASSERT_EQ(Count(calls, "enemy.SpawnArrows"), 1);
    // The castle double has no hook in this test, so the step from the readied volley to the aim
    // is made here.
    turns().StartEnemyTurn();
    EXPECT_GE(enemy().lastAngle, 20.0f);
    EXPECT_LE(enemy().lastAngle, 40.0f);
    StepSeconds(0.98);
    EXPECT_EQ(Count(calls, "enemy.LaunchWeapons"), 0);
    StepSeconds(0.04);
    EXPECT_EQ(Count(calls, "enemy.LaunchWeapons"), 1);
    EXPECT_EQ(Count(calls, "camera.ActivateCameraFollow"), 1);
    EXPECT_EQ(registry().inputSystemManager->playTurn, game::PlayTurn::PlayerTurn);
    EXPECT_FLOAT_EQ(enemy().lastForce, 40.0f * turns().forceValuePercentage / 100.0f);
}

// Percent bounds for the draw and the forces they must give. 120 to 150 percent of 40 is 48 to 60,
// above maxForce, which shows that nothing is cut off at 100 percent.
struct ForceCase {
    float minPercent;
    float maxPercent;
    float lowestForce;  // with maxForce 40
    float highestForce;
};

class EnemyForceTest : public MatchFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(EnemyForceTest, ForcesFollowThePercentRangeUnclamped) {
    turns().minThrowForce = GetParam().minPercent;
    turns().maxThrowForce = GetParam().maxPercent;
    // Equal bounds leave the angle no room, so each volley must give 30 whatever is drawn.
    turns().minAngle = turns().maxAngle = 30.0f;
    engine::Random::InitState(3);
    for (int volley = 0; volley < 50; ++volley) {
        turns().StartEnemyTurn();
        EXPECT_FLOAT_EQ(enemy().lastAngle, 30.0f);
        EXPECT_GE(turns().forceValue, GetParam().lowestForce);
        EXPECT_LE(turns().forceValue, GetParam().highestForce);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, EnemyForceTest,
                         ::testing::Values(ForceCase{60, 60, 24, 24}, ForceCase{0, 100, 0, 40},
                                           ForceCase{120, 150, 48, 60}));

TEST_F(MatchFlowTest, GameOverTestAtTurnStartStopsTheCycle) {
    // The enemy is empty although its turn is next, so the game-over test has to come before the
    // volley: the level is won and no enemy arrows are readied.
    SetArmies(1, 0);
    registry().inputSystemManager->playTurn = game::PlayTurn::EnemyTurn;
    turns().StartBowTurn();
    StepSeconds(1.1);
    EXPECT_EQ(Count(calls, "enemy.SpawnArrows"), 0);
    EXPECT_EQ(Count(calls, "ui.OnGameWinResponse"), 1);
    EXPECT_EQ(game::GameManager::Instance->gameState, game::GameState::GameOver);
}

struct ClockCase {
    float timeScale;
};

class LevelClockTest : public MatchFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(LevelClockTest, CountsRealSecondsWhateverTheTimeScale) {
    game::LevelTimeCalculator& clock = *driver().levelTimeCalculator;
    clock.GameStartResponse();
    engine::Time::SetTimeScale(GetParam().timeScale);
    // These are real seconds. Stopping half a second past a tick keeps the check away from the
    // moment the count changes. At scale 0.3 a scaled clock would have reached only 1.05 s, and at
    // 0 it would stand still.
    StepSeconds(3.5);
    EXPECT_EQ(clock.timeCount, 3);
    clock.GameStartResponse();  // a second start restarts the count, with one tick pending
    // The old tick falls due half a second in. If it went on beside the new one, the count after
    // 2.5 s would be higher than 2.
    StepSeconds(2.5);
    EXPECT_EQ(clock.timeCount, 2);
    clock.GameOverResponse();
    StepSeconds(3.0);
    EXPECT_EQ(clock.timeCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Scales, LevelClockTest,
                         ::testing::Values(ClockCase{1.0f}, ClockCase{0.3f}, ClockCase{0.0f}));

// A file that cannot be opened reads as an empty string, so the searches for events then fail.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ReportCase {
    const char* name;
    int players;  // the armies when the result is decided
    int enemies;
    const char* result;
};

class LevelReportTest : public MatchFixture, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(LevelReportTest, PlayedLevelReportsItsStartAndItsResultWithTheClockSeconds) {
    game::AnalyticsService::InstallJsonLinesServices(folder.path());
    game::GameManager& gameManager = *game::GameManager::Instance;
    driver().levelTimeCalculator->GameStartResponse();
    gameManager.GameStart();
    EXPECT_EQ(Count(calls, "player.SpawnArrows"), 1) << "the player gets the first volley";
    // In slow motion the 2.5 real seconds are 0.75 scaled ones, so a reported time of 2 can only
    // come from real seconds.
    engine::Time::SetTimeScale(0.3f);
    StepSeconds(2.5);
    SetArmies(GetParam().players, GetParam().enemies);
    ASSERT_TRUE(driver().IsGameOver());
    game::AnalyticsService::UninstallServices();

    const std::string events = ReadAll(folder.path() / "analytics" / "events.jsonl");
    const std::size_t start = events.find(R"("event":"level_start")");
    const std::size_t finish = events.find(R"("event":"level_finish")");
    ASSERT_NE(start, std::string::npos) << events;
    ASSERT_NE(finish, std::string::npos) << events;
    EXPECT_LT(start, finish);
    EXPECT_NE(events.find(R"("level_name":"0_Level")"), std::string::npos) << events;
    // Searched from the finish event on, so that text in the start event cannot satisfy it.
    EXPECT_NE(events.find(std::string(R"("result":")") + GetParam().result + '"', finish),
              std::string::npos)
        << events;
    EXPECT_NE(events.find(R"("time":2)", finish), std::string::npos) << "real seconds: " << events;
    EXPECT_EQ(gameManager.isPlayerWin, std::string(GetParam().result) == "win");
}

INSTANTIATE_TEST_SUITE_P(Results, LevelReportTest,
                         ::testing::Values(ReportCase{"Win", 1, 0, "win"},
                                           ReportCase{"Loss", 0, 2, "lose"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MatchCase {
    const char* name;
    int playerVolleysToWin;  // the player's volley that empties the enemy; 0: never
    int enemyVolleysToWin;   // the enemy's volley that empties the player; 0: never
    const char* result;
};

class WholeMatchTest : public MatchFixture, public ::testing::WithParamInterface<MatchCase> {
protected:
    // What the aiming, weapons and camera subsystems do between the calls of the match flow:
    // a volley flies for a second, may empty the other army, and the camera comes back.
    void FlyVolley(bool byPlayer, int volley) {
        StepSeconds(1.0);
        // Volleys are counted from 1, so a 0 in the case never matches and that side never wins.
        if (byPlayer && volley == GetParam().playerVolleysToWin) {
            match_doubles::SetArmy(enemy().characterBehaviors, enemy().gameObject(), 0);
        }
        if (!byPlayer && volley == GetParam().enemyVolleysToWin) {
            match_doubles::SetArmy(player().characterBehaviors, player().gameObject(), 0);
        }
        turns().StartBowTurn();  // the camera is back on a castle
    }
};

TEST_P(WholeMatchTest, TurnsAlternateUntilAnArmyIsEmpty) {
    SetArmies(3, 2);
    // Without this hook the enemy would ready its arrows and the match would stay there until the
    // step limit.
    enemy().onSpawnArrows = [this] { turns().StartEnemyTurn(); };
    // Runs while both armies are whole: the HUD entries and the percentage checked at the end
    // refer to these sizes, 3 and 2.
    driver().OnGameStartResponse();
    game::GameManager::Instance->GameStart();
    int playerVolleys = 0;
    int enemyVolleys = 0;
    // Each step flies one volley or waits half a second. The bound of 40 ends a match that gets
    // stuck, and the state check after the loop then fails.
    for (int step = 0;
         step < 40 && game::GameManager::Instance->gameState != game::GameState::GameOver; ++step) {
        // The log holds the volleys so far and the counter those already flown, so each recorded
        // volley is flown once.
        if (Count(calls, "player.SpawnArrows") > playerVolleys) {
            // The player releases the drag: the enemy's volley comes next.
            registry().inputSystemManager->playTurn = game::PlayTurn::EnemyTurn;
            FlyVolley(true, ++playerVolleys);
        } else if (Count(calls, "enemy.LaunchWeapons") > enemyVolleys) {
            FlyVolley(false, ++enemyVolleys);
        } else {
            StepSeconds(0.5);
        }
    }
    EXPECT_EQ(game::GameManager::Instance->gameState, game::GameState::GameOver);
    EXPECT_EQ(Count(calls, GetParam().result), 1);
    // The player shoots first, so when the enemy wins with its second volley the player has fired
    // two as well. When the player wins with the third, the enemy has had only two.
    EXPECT_EQ(playerVolleys, GetParam().playerVolleysToWin > 0 ? GetParam().playerVolleysToWin
                                                               : GetParam().enemyVolleysToWin);
    EXPECT_EQ(Count(calls, "ui.UpdatePlayerAmountInfo 3"), 1);
    EXPECT_EQ(Count(calls, "ui.UpdateEnemyAmountInfo 2"), 1);
    // Still measured against the two enemies the level began with, even after the army has been
    // emptied: 1 of 2 is 0.5.
    EXPECT_FLOAT_EQ(driver().GetEnemyPercentage(1), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Results, WholeMatchTest,
    ::testing::Values(MatchCase{"PlayerWinsWithTheThirdVolley", 3, 0, "ui.OnGameWinResponse"},
                      MatchCase{"EnemyWinsWithItsSecondVolley", 0, 2, "ui.OnGameLostResponse"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
