// Pausing a level: Esc, P, the HUD's pause button and the window losing focus each open the
// pause menu and stop the game; a long pause changes nothing of the level (poses, health,
// coins, game time, the level clock); Resume, Esc or P go on from where it stood, with the time
// scale that was set before (a chest pop-up's 0, a slow motion's 0.3). Restart level asks
// first and then plays the same level again; Quit to title goes back to the title. The title
// itself cannot be paused.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Key.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinSo.h"
#include "game/match/LevelInformationSo.h"
#include "game/match/LevelTimeCalculator.h"
#include "game/presentation/UiManager.h"
#include "game/shell/ConfirmView.h"
#include "game/shell/PauseView.h"
#include "game/shell/SettingsView.h"
#include "game/shell/TitleView.h"
#include "game/weapons/DamageAble.h"

namespace {

using engine::Key;

// What a pause must leave as it was.
struct LevelState {
    // Keyed by object address, so two states compare only within one loaded scene. An object
    // created or destroyed between two snapshots changes the set of keys and makes the states
    // unequal even when nothing moved.
    std::map<const engine::GameObject*, std::pair<engine::Vector3, engine::Quaternion>> poses;
    // One entry per archer, the player's side first and then the enemy's. Values match by
    // position, so an archer added or removed also shows as a difference.
    std::vector<int> health;
    int coins = 0;
    int collected = 0;
    double gameTime = 0.0;
    int clock = 0;
    std::size_t arrowsInFlight = 0;

    // Compares every member exactly, floating point included: there is no tolerance, so the
    // smallest drift of a pose or of the game time counts as a change.
    bool operator==(const LevelState&) const = default;
};

class ShellPauseTest : public shell_support::ShellFixture {
protected:
    // Reads the running scene without stepping it, so two calls with no frame between them give
    // equal states.
    LevelState Snapshot() {
        LevelState state;
        std::vector<engine::Component*> components;
        // Searching for the base type finds objects through their components. An object with
        // several components is visited several times and just writes the same pose again.
        host.FindObjectsOfType(components);
        for (const engine::Component* component : components) {
            const engine::GameObject& object = component->gameObject();
            // Objects with a RectTransform belong to the UI and are left out, so menu layout and
            // its animation cannot make two snapshots differ.
            if (object.GetComponent<engine::RectTransform>() == nullptr) {
                state.poses[&object] = {object.transform().position(),
                                        object.transform().rotation()};
            }
        }
        for (const auto* side : {&registry().playerCastleManager->characterBehaviors,
                                 &registry().enemyCastleManager->characterBehaviors}) {
            for (const auto& archer : *side) {
                state.health.push_back(archer->damageAble->healthInfo);
            }
        }
        state.coins = registry().uiManager->coinSo->totalNumberOfCoin;
        state.collected = registry().coinManager->collectedCoin;
        state.gameTime = engine::Time::timeAsDouble();
        state.clock = registry().levelManager->levelTimeCalculator->timeCount;
        state.arrowsInFlight = registry().levelManager->thrownArrows.size();
        return state;
    }
};

// The function takes the base ShellPauseTest because ShellPauseWayTest is declared further down
// and itself needs PauseWay as its parameter type. A plain function pointer is enough as long as
// the lambdas capture nothing.
struct PauseWay {
    const char* name;
    void (*pause)(ShellPauseTest& test, engine::InputSystem& input);
};

void PrintTo(const PauseWay& way, std::ostream* os) {
    *os << way.name;
}

class ShellPauseWayTest : public ShellPauseTest, public ::testing::WithParamInterface<PauseWay> {
public:
    // The lambdas in the instantiation below are not members of the class, so they reach the
    // fixture's input helpers through these public forwarders.
    void PublicTap(const char* name) { Tap(name); }
    void PublicPress(Key key) { Press(key); }
    void PublicStep(int frames) { Step(frames); }
};

// Mid-volley, with arrows in the air: the most that could move.
TEST_P(ShellPauseWayTest, StopsTheLevelUntilResumeAndGoesOnFromThere) {
    PlayToTheFirstAim();
    ShootAVolley();
    ASSERT_TRUE(StepUntil([] { return !registry().levelManager->thrownArrows.empty(); }, 5.0));
    Step(10);
    StepSeconds(1.2);  // a second or so of the level clock has run
    GetParam().pause(*this, input);
    ASSERT_TRUE(shell().paused()) << GetParam().name;
    ASSERT_TRUE(Shown(shell().pauseView.Get()));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Taken once the pause holds, so the frames spent on pausing (40 of them in the FocusLost
    // case) are not counted as a change.
    const LevelState before = Snapshot();
    StepSeconds(40.0);
    const LevelState after = Snapshot();
    EXPECT_TRUE(before == after) << "a pause of 40 s changed the level";
    // The comparison of whole states only reports true or false; comparing the clocks again prints
    // both values when they are what differs.
    EXPECT_EQ(before.clock, after.clock) << "the level clock stood still";
    // Guards the test itself: with no arrow in the air, unchanged poses would prove much less.
    EXPECT_GT(before.arrowsInFlight, 0u);

    Tap("ResumeButton");
    EXPECT_FALSE(shell().paused());
    EXPECT_FALSE(Shown(shell().pauseView.Get()));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    StepSeconds(2.0);
    // One differing member is enough here, and game time alone provides it once the scale is 1
    // again.
    EXPECT_FALSE(Snapshot() == after) << "the level goes on";
    // The bounds leave room for where in a second the pause fell. With the clock at 7 when paused,
    // two seconds later 8, 9 or 10 pass, while 40 paused seconds leaking in would give about 49.
    EXPECT_GE(registry().levelManager->levelTimeCalculator->timeCount, before.clock + 1);
    EXPECT_LE(registry().levelManager->levelTimeCalculator->timeCount, before.clock + 3);
}

// The names given here become part of the test names, so each must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, ShellPauseWayTest,
    ::testing::Values(PauseWay{"Escape",
                               [](ShellPauseTest& t, engine::InputSystem&) {
                                   // The downcast holds because the only caller is the TEST_P
                                   // body, which passes its own ShellPauseWayTest. Calling a way
                                   // from a plain ShellPauseTest would be undefined behaviour.
                                   static_cast<ShellPauseWayTest&>(t).PublicPress(Key::Escape);
                               }},
                      PauseWay{"P",
                               [](ShellPauseTest& t, engine::InputSystem&) {
                                   static_cast<ShellPauseWayTest&>(t).PublicPress(Key::P);
                               }},
                      PauseWay{"HudButton",
                               [](ShellPauseTest& t, engine::InputSystem&) {
                                   static_cast<ShellPauseWayTest&>(t).PublicTap("PauseButton");
                               }},
                      PauseWay{"FocusLost",
                               [](ShellPauseTest& t, engine::InputSystem& input) {
                                   input.PushFocus(false);
                                   // The frames between the two focus events let the loss take
                                   // effect before the return arrives.
                                   static_cast<ShellPauseWayTest&>(t).PublicStep(20);
                                   input.PushFocus(true);  // coming back does not resume by itself
                                   static_cast<ShellPauseWayTest&>(t).PublicStep(20);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellPauseTest, EscAndPResumeAsTheMenusResumeDoes) {
    PlayToTheFirstAim();
    // The second round also shows that a level resumed once can be paused again.
    for (const Key key : {Key::Escape, Key::P}) {
        Press(key);
        ASSERT_TRUE(shell().paused());
        Press(key);
        EXPECT_FALSE(shell().paused()) << engine::KeyName(key);
        EXPECT_FALSE(Shown(shell().pauseView.Get()));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(ShellPauseTest, TheScaleSetBeforeThePauseComesBack) {
    PlayToTheFirstAim();
    // A slow motion's scale, then the chest pop-up's.
    engine::Time::SetTimeScale(0.3f);
    Press(Key::P);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Tap("ResumeButton");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    // Resuming brought back 0.3, so normal speed is set by hand before the chest part begins.
    engine::Time::SetTimeScale(1.0f);

    registry().uiManager->ShowChestPowerUp(game::PowerUpType::Bomb);
    Step(20);
    Press(Key::Escape);
    // The chest already holds the scale at 0, so the scale cannot tell whether Esc paused; only
    // the shell's own flag can.
    ASSERT_TRUE(shell().paused());
    Press(Key::Escape);
    // The scale saved at this pause was 0. A resume that simply wrote 1 would pass the earlier
    // tests but set the game running under the open pop-up.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the chest still holds the game";
    EXPECT_EQ(registry().chestPopView->state(), engine::UIViewState::Visible);
    Tap("ClaimButton");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ShellPauseTest, PagesOpenedFromThePauseGoBackToItAndTheGameStaysPaused) {
    PlayToTheFirstAim();
    Press(Key::Escape);
    Tap("PauseSettingsButton");
    EXPECT_TRUE(Shown(shell().settingsView.Get()));
    // Esc closes the top page only: from the settings it leads back to the pause menu, and a
    // second press would be needed to resume.
    Press(Key::Escape);
    EXPECT_TRUE(Shown(shell().pauseView.Get()));
    Tap("PauseHelpButton");
    EXPECT_TRUE(Shown(shell().helpView.Get()));
    Tap("HelpBackButton");
    EXPECT_TRUE(Shown(shell().pauseView.Get()));
    EXPECT_TRUE(shell().paused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ShellPauseTest, RestartLevelAsksThenPlaysTheSameLevelAgain) {
    PlayToTheFirstAim();
    ShootAVolley();
    // Read before the restart, because the check at the end compares it with the level number
    // after the scene has been loaded again.
    const int level = shipped.assets->levelInformationSo.currentLevel;
    Press(Key::Escape);
    Tap("RestartLevelButton");
    ASSERT_TRUE(Shown(shell().confirmView.Get()));
    Tap("ConfirmNoButton");
    EXPECT_TRUE(Shown(shell().pauseView.Get())) << "No changes nothing";
    Tap("RestartLevelButton");
    // A Ref, not an address: the new scene's shell may be made where the old one was.
    const engine::Ref<game::ShellManager> before = shell();
    // From here shell() finds the new scene's manager, while the Ref to the old one turns empty
    // when that object is destroyed.
    Tap("ConfirmYesButton");
    EXPECT_FALSE(before) << "the scene was loaded again";
    EXPECT_FALSE(shell().paused());
    EXPECT_EQ(shell().Top(), nullptr) << "no title: the level starts again";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The restarted level begins at the upgrade panel, before Play, and not at the aim where it
    // was paused.
    EXPECT_EQ(registry().upgradeView->state(), engine::UIViewState::Visible);
    EXPECT_EQ(shipped.assets->levelInformationSo.currentLevel, level);
}

TEST_F(ShellPauseTest, QuitToTitleGoesBackToTheTitleWithTheLevelToContinue) {
    PlayToTheFirstAim();
    Press(Key::Escape);
    Tap("QuitToTitleButton");
    EXPECT_TRUE(Shown(shell().titleView.Get()));
    // The pause had set the scale to 0; leaving through the menu has to undo that as a resume
    // does, or the title's scene would stand still.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(shell().paused());
    Press(Key::Escape);
    Press(Key::P);
    EXPECT_FALSE(shell().paused()) << "the title is not paused";
    Tap("TitleContinueButton");
    EXPECT_EQ(registry().upgradeView->state(), engine::UIViewState::Visible);
}

// The window that the bot plays (play --autoplay) does not stop when a person looks away;
// the keys still pause it.
TEST_F(ShellPauseTest, ABotsWindowGoesOnWithoutFocus) {
    // Turned off before the level is played, so it already applies when the focus event arrives.
    shipped.assets->shellState.pauseOnFocusLoss = false;
    PlayToTheFirstAim();
    input.PushFocus(false);
    Step(5);
    EXPECT_FALSE(shell().paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The window is still without focus here, so the key alone causes this pause.
    Press(Key::P);
    EXPECT_TRUE(shell().paused());
}

TEST_F(ShellPauseTest, TheTitleCannotBePaused) {
    Step(20);
    for (const Key key : {Key::Escape, Key::P}) {
        Press(key);
        EXPECT_FALSE(shell().paused()) << engine::KeyName(key);
    }
    // The focus flag keeps the fixture's setting, under which a running level does pause (the
    // FocusLost case), so here it is the title that prevents it.
    input.PushFocus(false);
    Step(20);
    EXPECT_FALSE(shell().paused());
    EXPECT_TRUE(Shown(shell().titleView.Get()));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
