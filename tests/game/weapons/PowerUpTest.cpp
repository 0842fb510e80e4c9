// Power-ups in the game scene, as the player meets them: a chest's award claimed from its
// pop-up onto the bar, presses of the bar's buttons loading the archers one by one, the button
// of a type done for the turn once nobody is free, and a loaded bomb fired and exploding. Plus
// the bar's authored starting counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/JsonReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/aiming/AimingSceneFixture.h"
#include "game/castle/CharacterBehavior.h"
#include "game/services/UniversalPoolAble.h"
#include "game/weapons/BowWeaponManager.h"
#include "game/weapons/DamageAble.h"
#include "game/weapons/NormalArrow.h"
#include "game/weapons/PlayerPowerUpManager.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/PowerUpSettings.h"
#include "game/weapons/PowerUpsButtonManager.h"
#include "game/weapons/WeaponsConfigReader.h"

namespace {

using game::PowerUpType;
using Load = std::optional<PowerUpType>;  // what a bow carries, if anything

constexpr float kAimDegrees = 30.0f;
constexpr float kForceToTheEnemy = 17.2f;  // about the distance between the castles at 30 degrees
constexpr float kForceHalfWay = 8.0f;      // lands on the field between the castles

// The scene name of the button, as needed for a tap; the registry accessors in the fixture give
// the component instead.
std::string ButtonName(PowerUpType type) {
    return type == PowerUpType::Hammer ? "HammerPowerUp" : "BombPowerUp";
}

// Fixture that plays the power-up bar through taps and reads back what the player would see. An
// award goes from the pop-up to a button's count, a press moves one from the count to an archer's
// bow, and a shot spends the load. The helpers look everything up again on each call, so they also
// work after the scene has been replaced.
class PowerUpTest : public aiming_support::AimingSceneFixture {
protected:
    // Fetched anew each time: after a reload, a reference kept from before would belong to the old
    // scene.
    static game::PlayerCastleManager& castle() { return *game::PlayerCastleManager::Instance; }
    // The live list and not a copy, so it gets shorter as archers die.
    static std::vector<engine::Ref<game::CharacterBehavior>>& archers() {
        return castle().characterBehaviors;
    }
    static game::PowerUpsButtonManager& button(PowerUpType type) {
        return type == PowerUpType::Hammer ? *registry().hammerPowerUp : *registry().bombPowerUp;
    }
    // What the player sees on the button: its count, and whether it looks and acts usable.
    static std::string Count(PowerUpType type) {
        const std::string name = type == PowerUpType::Hammer ? "HammerCount" : "BombCount";
        engine::Transform* label = button(type).transform().Find(name);
        // A missing label gives an empty string, which matches none of the expected numbers, so
        // the test fails with a readable message instead of crashing.
        return label != nullptr ? label->gameObject().GetComponent<engine::Text>()->text() : "";
    }
    // Besides returning the state, it checks that the sprite agrees with it, so any test that asks
    // also catches a button that looks different from how it acts.
    static bool IsUsable(PowerUpType type) {
        const engine::GameObject& object = button(type).gameObject();
        const bool pressable = object.GetComponent<engine::Button>()->interactable;
        const std::string& sprite = object.GetComponent<engine::Image>()->sprite;
        EXPECT_EQ(sprite, pressable ? registry().activeSprite : registry().deactivateSprite)
            << "the picture follows the state";
        return pressable;
    }
    // A snapshot in the order of the archer list, one entry per listed archer. Dead archers have
    // left the list, so the result is shorter after kills and empty when nobody lives.
    static std::vector<Load> Loads() {
        std::vector<Load> loads;
        for (const auto& archer : archers()) {
            const game::BowWeaponManager& bow = *archer->bowWeaponManager;
            // The type is read only while the bow is loaded; otherwise a type left over from an
            // earlier load would look like a difference.
            loads.push_back(bow.isPowerUp ? Load(bow.currentPowerUpType) : std::nullopt);
        }
        return loads;
    }

    // A chest's award taken as the player takes it: time stops under the pop-up until Claim.
    void Claim(int number, PowerUpType type) {
        registry().powerUpManager->ActivePowerUp(number, type);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // Game time stands still here, so the steps are there for the pop-up's animation, which
        // must bring the claim button in before the tap.
        Step(30);  // the pop-up comes in on real time
        Tap("ClaimButton");
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
    // This overload hides the base fixture's Press that takes a screen point, so a test that wants
    // that one has to name AimingSceneFixture.
    void Press(PowerUpType type) { Tap(ButtonName(type)); }

    // The loop ends because a kill takes the archer off the list at once. Killing from the back
    // leaves the front archers, which are loaded first, in their places. If no more than the
    // wanted number are alive, nobody is killed.
    void KillPlayerArchersDownTo(std::size_t living) {
        while (archers().size() > living) {
            archers().back()->damageAble->GetDamageMax();
        }
        Step();
    }
    // Counts by the name of the pooled object, since the effects share one component type.
    int ActiveEffects(const std::string& objectName) {
        std::vector<game::UniversalPoolAble*> members;
        host.FindObjectsOfType(members);
        return static_cast<int>(std::count_if(members.begin(), members.end(), [&](auto* member) {
            return member->objectName == objectName;
        }));
    }
};

TEST_F(PowerUpTest, ClaimOfTwoBombsShowsTheBombButtonUsableWithTwo) {
    // Taken before the award, these checks show that the later values come from the claim and not
    // from the starting state.
    ASSERT_FALSE(button(PowerUpType::Bomb).gameObject().activeSelf()) << "no award yet";
    EXPECT_EQ(Count(PowerUpType::Bomb), "0");
    EXPECT_FALSE(IsUsable(PowerUpType::Bomb));
    Claim(2, PowerUpType::Bomb);
    EXPECT_TRUE(button(PowerUpType::Bomb).gameObject().activeSelf());
    EXPECT_EQ(Count(PowerUpType::Bomb), "2");
    EXPECT_TRUE(IsUsable(PowerUpType::Bomb));
    EXPECT_FALSE(button(PowerUpType::Hammer).gameObject().activeSelf()) << "not the other type";
}

// Five bombs for three archers leave 2 after three presses. The button must therefore stop because
// nobody is free, not because it ran out.
TEST_F(PowerUpTest, ThreePressesLoadThreeArchersInOrderAndTheThirdEndsTheButtonsTurn) {
    KillPlayerArchersDownTo(3);
    ASSERT_EQ(archers().size(), 3u);
    Claim(5, PowerUpType::Bomb);
    Claim(1, PowerUpType::Hammer);
    const Load bomb = PowerUpType::Bomb;
    Press(PowerUpType::Bomb);
    EXPECT_EQ(Loads(), (std::vector<Load>{bomb, std::nullopt, std::nullopt}));
    Press(PowerUpType::Bomb);
    EXPECT_EQ(Loads(), (std::vector<Load>{bomb, bomb, std::nullopt}));
    EXPECT_TRUE(IsUsable(PowerUpType::Bomb)) << "one archer is still free";
    Press(PowerUpType::Bomb);
    EXPECT_EQ(Loads(), (std::vector<Load>{bomb, bomb, bomb}));
    EXPECT_EQ(Count(PowerUpType::Bomb), "2");
    EXPECT_FALSE(IsUsable(PowerUpType::Bomb)) << "everyone carries one";
    EXPECT_TRUE(IsUsable(PowerUpType::Hammer)) << "the other type's button is not touched";

    // A short shot spends the loads; the enemy answers; the player's next turn frees the button.
    Shoot(kAimDegrees, kForceHalfWay);
    // Waits for the turn to leave the player first; otherwise the next wait could be satisfied by
    // the turn that has just been played.
    ASSERT_TRUE(StepUntil([] { return !PlayerMayAim(); }, 2.0));
    ASSERT_TRUE(StepUntil(PlayerMayAim, 40.0)) << "the player's next turn";
    EXPECT_EQ(Count(PowerUpType::Bomb), "2");
    EXPECT_TRUE(IsUsable(PowerUpType::Bomb));
    for (const Load& load : Loads()) {
        EXPECT_FALSE(load.has_value()) << "the shot spent every load";
    }
}

// The bar goes when the player starts to aim; a dropped aim keeps the turn, so the bar comes
// back as it was: the loads stay on the bows and a button done for the turn stays unusable.
TEST_F(PowerUpTest, ADroppedAimBringsTheBarBackAsItWas) {
    // Two archers take two of the four bombs. The 2 that remain show that the button is unusable
    // because both bows are loaded.
    KillPlayerArchersDownTo(2);
    Claim(4, PowerUpType::Bomb);
    Claim(2, PowerUpType::Hammer);
    Press(PowerUpType::Bomb);
    Press(PowerUpType::Bomb);
    ASSERT_FALSE(IsUsable(PowerUpType::Bomb)) << "both archers carry a bomb";
    const std::vector<Load> loaded = Loads();
    const engine::UIView& bar = *registry().powerUpView;
    ASSERT_TRUE(bar.takesInput());

    const engine::Vector2 start{900.0f, 420.0f};
    const engine::Vector2 pulled = PullEnd(start, kAimDegrees, kForceHalfWay);
    // Two ways to give up an aim: pulling back to the starting point before letting go, and
    // pressing the right button while the left is held. In the second, the later release of the
    // left button must not fire either.
    const std::vector<std::pair<const char*, std::function<void()>>> drops = {
        {"released where it was pressed",
         [&] {
             MoveTo(pulled, start);
             Release(start);
         }},
        {"the right button",
         [&] {
             input.PushSecondaryDown();
             Step();
             input.PushSecondaryUp();
             Step();
             Release(pulled);
         }},
    };
    // Both drops run in the same turn, so the second aim can start only if the first left the turn
    // with the player.
    for (const auto& [how, drop] : drops) {
        SCOPED_TRACE(how);
        AimingSceneFixture::Press(start);
        MoveTo(start, pulled);
        // Shows that the aim really hid the bar; without it, a pull that never began would pass
        // the checks after the drop.
        ASSERT_FALSE(bar.takesInput()) << "aiming hides the bar";
        drop();
        Step(30);  // the bar's fade
        EXPECT_EQ(bar.state(), engine::UIViewState::Visible);
        EXPECT_TRUE(PlayerMayAim()) << "the turn is still the player's";
        // Compared with the loads taken before the first drop, so a load lost in either round is
        // noticed.
        EXPECT_EQ(Loads(), loaded);
        EXPECT_FALSE(IsUsable(PowerUpType::Bomb));
        EXPECT_TRUE(IsUsable(PowerUpType::Hammer));
        EXPECT_EQ(Count(PowerUpType::Bomb), "2");
    }
}

// A press when nobody is free still spends one, loads nothing and ends that button's turn.
struct NobodyFreeCase {
    const char* name;
    // Chooses which of two reasons leaves nobody free; both must lead to the same result.
    bool everyArcherDead;  // else every archer already carries a bomb
    PowerUpType pressed;
};

class PowerUpNobodyFreeTest : public PowerUpTest,
                              public ::testing::WithParamInterface<NobodyFreeCase> {};

// The counts follow from the claims: a bomb press takes 10 to 9 and a hammer press takes 3 to 2.
// The other type's count and state must stay as they were.
TEST_P(PowerUpNobodyFreeTest, PressSpendsOneLoadsNothingAndDisablesOnlyItsButton) {
    const NobodyFreeCase& c = GetParam();
    const PowerUpType other =
        c.pressed == PowerUpType::Bomb ? PowerUpType::Hammer : PowerUpType::Bomb;
    Claim(10, PowerUpType::Bomb);
    Claim(3, PowerUpType::Hammer);
    if (c.everyArcherDead) {
        KillPlayerArchersDownTo(0);
    } else {
        for (auto& archer : archers()) {
            // Loads the bows directly and not through the button, so the bomb count stays at 10
            // and the button has not ended its turn.
            archer->bowWeaponManager->ShowPowerUp(PowerUpType::Bomb);
        }
    }
    const std::vector<Load> before = Loads();
    const std::string otherCount = Count(other);
    // The button is still usable although nobody can take a load; it finds that out when pressed.
    ASSERT_TRUE(IsUsable(c.pressed));
    Press(c.pressed);
    EXPECT_EQ(Count(c.pressed), c.pressed == PowerUpType::Bomb ? "9" : "2");
    // With every archer dead, both lists are empty and compare equal; otherwise every entry must
    // still be the bomb it held before.
    EXPECT_EQ(Loads(), before) << "nobody was free";
    EXPECT_FALSE(IsUsable(c.pressed));
    EXPECT_TRUE(IsUsable(other));
    EXPECT_EQ(Count(other), otherCount);
}

INSTANTIATE_TEST_SUITE_P(
    PowerUp, PowerUpNobodyFreeTest,
    ::testing::Values(NobodyFreeCase{"HammerPressWithEveryArcherCarryingABomb", false,
                                     PowerUpType::Hammer},
                      NobodyFreeCase{"BombPressWithNoArcherLeft", true, PowerUpType::Bomb}),
    [](const ::testing::TestParamInfo<NobodyFreeCase>& info) { return info.param.name; });

// The last power-up of a type, for both types.
class PowerUpLastOneTest : public PowerUpTest, public ::testing::WithParamInterface<PowerUpType> {};

// The count reaches 0 in the same press that loads the bow, so the load must not be refused
// because the count is now empty.
TEST_P(PowerUpLastOneTest, PressFromOneToZeroStillLoadsAndTheButtonStaysDoneNextTurn) {
    const PowerUpType type = GetParam();
    Claim(1, type);
    Press(type);
    EXPECT_EQ(Count(type), "0");
    EXPECT_FALSE(IsUsable(type));
    ASSERT_FALSE(archers().empty());
    EXPECT_EQ(Loads().front(), Load(type)) << "the last one is still loaded";

    // A turn's reset leaves a button with nothing in it unusable, and a tap on it does nothing.
    registry().uiManager->ActivePowerUpView();
    // A turn reset frees a button that still has something to give, as the three-press test shows;
    // with a count of 0 it must not.
    EXPECT_FALSE(IsUsable(type));
    const std::vector<Load> before = Loads();
    // The count stays at "0" and does not fall below it, and the bows keep what they carried.
    Press(type);
    EXPECT_EQ(Count(type), "0");
    EXPECT_EQ(Loads(), before);
}

INSTANTIATE_TEST_SUITE_P(PowerUp, PowerUpLastOneTest,
                         ::testing::Values(PowerUpType::Bomb, PowerUpType::Hammer),
                         [](const ::testing::TestParamInfo<PowerUpType>& info) {
                             // The parameter is an enum without a printable name, so the test's
                             // suffix is spelled out here.
                             return info.param == PowerUpType::Bomb ? "Bomb" : "Hammer";
                         });

// Follows one bomb through its whole life: loaded on the bow, carried by a projectile, exploding,
// and returned to the pool as a plain arrow.
TEST_F(PowerUpTest, LoadedBombFliesAsABombExplodesAndSlowsTime) {
    Claim(1, PowerUpType::Bomb);
    Press(PowerUpType::Bomb);
    ASSERT_TRUE(archers().front()->bowWeaponManager->bombMesh->activeSelf());
    EXPECT_EQ(registry().powerUpView->state(), engine::UIViewState::Visible);

    Shoot(kAimDegrees, kForceToTheEnemy);
    EXPECT_NE(registry().powerUpView->state(), engine::UIViewState::Visible)
        << "the bar goes once the player aims";
    std::vector<engine::Ref<game::NormalArrow>> bombs;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The search collects while it looks and stops waiting in the pass that finds
            // something, so a volley in which two projectiles carried the bomb would show in the
            // size check below.
            for (const auto& arrow : registry().levelManager->thrownArrows) {
                if (arrow->isPowerUp && arrow->isBomb) {
                    bombs.push_back(arrow);
                }
            }
            return !bombs.empty();
        },
        1.0))
        << "one projectile carries the bomb";
    EXPECT_EQ(bombs.size(), 1u);
    EXPECT_FALSE(archers().front()->bowWeaponManager->isPowerUp) << "spent by the shot";

    ASSERT_TRUE(StepUntil([&] { return ActiveEffects("arrowBomb") > 0; }, 5.0))
        << "the bomb explodes where it lands";
    // Read as soon as the effect appears, before the time scale has had a chance to climb back.
    EXPECT_LT(engine::Time::timeScale(), 0.5f) << "the explosion slows the game";
    // An exact comparison on purpose: the scale has to return to precisely 1, not just close to
    // it.
    ASSERT_TRUE(StepUntil([] { return engine::Time::timeScale() == 1.0f; }, 10.0));
    EXPECT_TRUE(StepUntil([&] { return !bombs.front()->gameObject().activeSelf(); }, 10.0));
    // The flag must be cleared on return, or the next volley to reuse this projectile would
    // explode without a power-up having been spent.
    EXPECT_FALSE(bombs.front()->isPowerUp) << "back in the pool as a plain arrow";
}

TEST_F(PowerUpTest, AfterAReloadTheCastleKeepsOneLoaderAndTheButtonsStartAgain) {
    Claim(3, PowerUpType::Bomb);
    // Ends the level so that the scene is built again. Nothing fetched before this point is kept;
    // the checks below go through the accessors.
    game::GameManager::Instance->GameOver();
    Step(2);
    Step(70);
    registry().uiManager->OnPlayButtonClicked();
    ASSERT_TRUE(StepUntil(PlayerMayAim, 20.0)) << "the player's turn of the new scene";
    std::vector<game::PlayerPowerUpManager*> loaders;
    castle().gameObject().GetComponents(loaders);
    // A second loader on the castle would answer the same press twice.
    EXPECT_EQ(loaders.size(), 1u);
    EXPECT_EQ(Count(PowerUpType::Bomb), "0") << "counts live as long as their scene";
    EXPECT_FALSE(IsUsable(PowerUpType::Bomb));

    // One bomb claimed and one pressed brings the count to 0, so the button turns unusable only if
    // the new scene's button and bows are the ones that respond.
    Claim(1, PowerUpType::Bomb);
    Press(PowerUpType::Bomb);
    EXPECT_EQ(Loads().front(), Load(PowerUpType::Bomb));
    EXPECT_FALSE(IsUsable(PowerUpType::Bomb)) << "through the new scene's HUD";
}

// The authored starting counts.
struct ReadCounts {
    // The reader reports into this list while it runs, so the list sits in the result next to the
    // settings and goes back to the test with them.
    std::vector<std::string> problems;
    game::PowerUpSettings settings;
};

// The document is written out and parsed again, so the settings are read from text by the same
// path as a real file.
ReadCounts ReadPowerUps(const nlohmann::json& document) {
    ReadCounts read;
    engine::JsonReader reader("weapons.json", read.problems);
    EXPECT_TRUE(reader.Parse(document.dump()));
    read.settings = game::WeaponsConfigReader(reader).ReadPowerUpSettings();
    return read;
}

// The second document pairs -1 with 0, and exactly one problem is expected: zero is a valid
// starting count and only the negative one is reported.
TEST(PowerUpConfigTest, StartingCountsAreReadAndANegativeOneIsOneProblemLine) {
    const ReadCounts good =
        ReadPowerUps({{"powerUps", {{"bombPowerUpNumber", 2}, {"hammerPowerUpNumber", 1}}}});
    EXPECT_TRUE(good.problems.empty());
    EXPECT_EQ(good.settings.bombPowerUpNumber, 2);
    EXPECT_EQ(good.settings.hammerPowerUpNumber, 1);

    const ReadCounts bad =
        ReadPowerUps({{"powerUps", {{"bombPowerUpNumber", -1}, {"hammerPowerUpNumber", 0}}}});
    // Must hold before front() is called on the list.
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_NE(bad.problems.front().find("bombPowerUpNumber"), std::string::npos)
        << bad.problems.front();
}

}  // namespace
