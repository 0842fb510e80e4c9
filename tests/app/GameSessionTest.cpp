// The session's frame: what a tap on a button writes to the preference store is committed with
// the rest of the frame's writes, once, at the frame's end.

#include <gtest/gtest.h>

#include <vector>

#include "app/GameSession.h"
#include "app/PlayButton.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIView.h"
#include "game/match/GameReferenceManager.h"
#include "support/ButtonNamed.h"
#include "support/ShippedGame.h"

namespace {

// Counts the preference store's commits around a single frame in which a button is tapped. The
// session is stepped until the upgrade panel is up, a handler that writes three keys is added to
// the Play button, and the tap is queued and then delivered by one step. Writes made while the
// frame runs must be gathered into one commit.
constexpr int kFramesToThePanel = 60 * 5;

engine::Button* FindButton(engine::SceneHost& host, const std::string& name) {
    return testing_support::ButtonNamed(host, name);
}

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    testing_support::ShippedAssets shipped;
};

TEST_F(GameSessionTest, ATapsWritesAreCommittedOnceWithItsFrame) {
    ASSERT_NE(shipped.assets, nullptr);
    app::SteppedSession stepped(*shipped.assets);
    ASSERT_TRUE(stepped.session().loaded());
    // At most 300 frames, 5 seconds at 60 a second; the loop ends as soon as the panel is fully
    // visible.
    for (int frame = 0; frame < kFramesToThePanel; ++frame) {
        stepped.Step();
        const auto& registry = game::GameReferenceManager::Instance;
        if (registry && registry->upgradeView &&
            registry->upgradeView->state() == engine::UIViewState::Visible) {
            break;
        }
    }
    engine::Button* play = FindButton(stepped.session().host(), std::string(app::kPlayButtonName));
    ASSERT_NE(play, nullptr);
    // Three keys, as many as Continue or an upgrade writes.
    play->onClick.Subscribe(this, [] {
        engine::Prefs::SetInt("tapFirst", 1);
        engine::Prefs::SetInt("tapSecond", 2);
        engine::Prefs::SetInt("tapThird", 3);
    });
    // Taken after the frames above, whose own commits must not count.
    const int before = shipped.store.commits();

    ASSERT_TRUE(app::TapButton(stepped.session(), app::kPlayButtonName));
    // Exactly one step lies between the two counts, since a second frame could add a commit of its
    // own.
    stepped.Step();

    EXPECT_EQ(engine::Prefs::GetInt("tapThird"), 3) << "the tap was delivered";
    // A commit for each key would give before + 3.
    EXPECT_EQ(shipped.store.commits(), before + 1) << "one commit for the frame";
    EXPECT_FALSE(shipped.store.writeFailed());
}

}  // namespace
