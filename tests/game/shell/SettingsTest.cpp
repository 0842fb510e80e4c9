// The player's settings: stored under their own keys, kept across a restart, read back as
// defaults from a damaged store, applied at once, and switched by F11 and M anywhere.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/CameraShaker.h"
#include "game/shell/GameSettings.h"
#include "game/shell/SettingsFixture.h"

namespace {

using game::Setting;
using settings_support::Session;
using settings_support::SettingsFixture;

constexpr int kNormal = 1;

class SettingsTest : public SettingsFixture {};

TEST_F(SettingsTest, AFirstRunPlaysWithTheDefaultsAndStoresNothing) {
    const game::GameSettings& s = settings();
    EXPECT_EQ(s.Get(Setting::MasterVolume), 80);
    EXPECT_EQ(s.Get(Setting::EffectsVolume), 100);
    EXPECT_EQ(s.Get(Setting::AmbienceVolume), 60);
    EXPECT_FALSE(s.IsOn(Setting::Mute));
    EXPECT_FALSE(s.IsOn(Setting::Fullscreen));
    EXPECT_EQ(s.windowSize(), (engine::DisplaySize{1280, 720}));
    EXPECT_TRUE(s.IsOn(Setting::Vsync));
    EXPECT_EQ(s.Get(Setting::UiScale), 100);
    EXPECT_FALSE(s.IsOn(Setting::ReduceCameraShake));
    EXPECT_EQ(s.Get(Setting::Difficulty), kNormal);
    for (const game::SettingSpec& spec : game::GameSettings::Specs()) {
        EXPECT_FALSE(session->store.HasKey(spec.key)) << spec.key;
        EXPECT_TRUE(spec.key.starts_with(game::GameSettings::kKeyPrefix)) << spec.key;
    }
    EXPECT_TRUE(display.requests.empty()) << "nothing to change at start";
}

}  // namespace
