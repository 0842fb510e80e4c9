// The player's settings: stored under their own keys, kept across a restart, read back as
// defaults from a damaged store, applied at once, and switched by F11 and M anywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/ui/UIView.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/CameraShaker.h"
#include "game/shell/GameSettings.h"
#include "game/shell/SettingsFixture.h"

namespace {

using game::Setting;
using settings_support::Session;
using settings_support::SettingsFixture;

constexpr int kNormal = 1;

using engine::Vector2;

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
    for (const game::SettingRow& row : game::GameSettings::Rows()) {
        EXPECT_FALSE(session->store.HasKey(row.key)) << row.key;
        EXPECT_TRUE(row.key.starts_with(game::GameSettings::kKeyPrefix)) << row.key;
    }
    EXPECT_TRUE(display.requests.empty()) << "nothing to change at start";
}

// Each setting away from its default, as a player leaves it, then the game quit and started.
struct Changed {
    Setting setting;
    int value;
};
const Changed kChanged[] = {
    {Setting::MasterVolume, 30}, {Setting::EffectsVolume, 0},     {Setting::AmbienceVolume, 100},
    {Setting::Mute, 1},          {Setting::Fullscreen, 1},        {Setting::Vsync, 0},
    {Setting::UiScale, 175},     {Setting::ReduceCameraShake, 1}, {Setting::Difficulty, 2},
};

TEST_F(SettingsTest, EverySettingChangesIsStoredAndSurvivesARestart) {
    const float normalAngles =
        assets->inputTurnSettings.maxAngle - assets->inputTurnSettings.minAngle;
    for (const Changed& c : kChanged) {
        ChangeSetting(c.setting, c.value);
        EXPECT_EQ(settings().Get(c.setting), c.value);
    }
    EXPECT_LT(assets->inputTurnSettings.maxAngle - assets->inputTurnSettings.minAngle, normalAngles)
        << "Hard narrows the enemy's aim for the next level";
    ChangeSetting(Setting::WindowWidth, 1600);
    EXPECT_EQ(display.requests,
              (std::vector<std::string>{"fullscreen", "vsync off", "size 1600x900"}));
    Start();
    for (const Changed& c : kChanged) {
        EXPECT_EQ(settings().Get(c.setting), c.value) << "setting " << static_cast<int>(c.setting);
    }
    EXPECT_EQ(settings().windowSize(), (engine::DisplaySize{1600, 900}));
    EXPECT_EQ(session->store.GetInt(assets->difficultySo.settingKey), 2);
    EXPECT_FALSE(log.Has(engine::LogSeverity::Error, "stored preference"));
}

// A store that is not a database is moved aside as ever: the settings are the defaults, with
// the store's one line, and nothing else is said about them.
TEST_F(SettingsTest, ADamagedStoreGivesTheDefaultsWithOneLine) {
    ChangeSetting(Setting::UiScale, 150);
    session.reset();
    std::ofstream(folder.path() / "prefs.sqlite3", std::ios::trunc) << "not a database at all";
    log.Clear();
    Start();
    EXPECT_EQ(settings().Get(Setting::UiScale), 100);
    EXPECT_EQ(settings().Get(Setting::Difficulty), kNormal);
    EXPECT_EQ(log.Count(engine::LogSeverity::Error, ""), 1);
    EXPECT_TRUE(log.Has(engine::LogSeverity::Error, "was damaged"));
}

// A value another tool left outside a setting's range reads as its default, with one line
// naming the key; the next change stores a good value again.
TEST_F(SettingsTest, AStoredValueOutOfRangeReadsAsTheDefaultWithOneLine) {
    session.reset();
    {
        engine::PreferenceStore store(folder.path() / "prefs.sqlite3");
        for (const game::SettingRow& row : game::GameSettings::Rows()) {
            store.SetInt(row.key, row.max + 1);
        }
        store.SetInt(assets->difficultySo.settingKey, 7);
    }
    log.Clear();
    Start();
    for (const game::SettingRow& row : game::GameSettings::Rows()) {
        EXPECT_EQ(settings().Get(row.setting), row.defaultValue) << row.key;
        EXPECT_EQ(log.Count(engine::LogSeverity::Error, "\"" + std::string(row.key) + "\""), 1)
            << row.key;
    }
    EXPECT_EQ(settings().Get(Setting::Difficulty), kNormal);
    ChangeSetting(Setting::UiScale, 125);
    EXPECT_EQ(Stored(Setting::UiScale), 125);
}

TEST_F(SettingsTest, ThePageShowsEachValueInItsOwnWords) {
    OpenSettings();
    EXPECT_EQ(session->ValueShown(Setting::MasterVolume), "80 %");
    EXPECT_EQ(session->ValueShown(Setting::Mute), "Off");
    EXPECT_EQ(session->ValueShown(Setting::WindowWidth), "1280x720");
    EXPECT_EQ(session->ValueShown(Setting::Difficulty), "Normal");
    ChangeSetting(Setting::AmbienceVolume, 40);
    ChangeSetting(Setting::Vsync, 0);
    ChangeSetting(Setting::Difficulty, 0);
    ChangeSetting(Setting::WindowWidth, 1600);
    ChangeSetting(Setting::UiScale, 75);
    EXPECT_EQ(session->ValueShown(Setting::AmbienceVolume), "40 %");
    EXPECT_EQ(session->ValueShown(Setting::UiScale), "75 %");
    EXPECT_EQ(session->ValueShown(Setting::Vsync), "Off");
    EXPECT_EQ(session->ValueShown(Setting::ReduceCameraShake), "Off");
    EXPECT_EQ(session->ValueShown(Setting::WindowWidth), "1600x900");
    EXPECT_EQ(session->ValueShown(Setting::Difficulty), "Easy");
    session->Tap("DifficultyDown");
    EXPECT_EQ(session->ValueShown(Setting::Difficulty), "Easy") << "the first row is the end";
    session->Tap("UiScaleDown");
    EXPECT_EQ(settings().Get(Setting::UiScale), 75) << "75 % is the least";
}

// The page works from the keyboard alone: the arrows move the highlight between its buttons
// in reading order and Enter or Space presses the highlighted one.
TEST_F(SettingsTest, TheKeyboardAloneWorksThePage) {
    session->Key(engine::Key::Down);
    session->Key(engine::Key::Down);
    session->Key(engine::Key::Down);
    session->Key(engine::Key::Enter);  // the title's Settings
    ASSERT_TRUE(session->SettingsPageShown());
    EXPECT_EQ(session->navigator.highlighted(), session->FindButton("MasterVolumeDown"));
    session->Key(engine::Key::Enter);
    EXPECT_EQ(settings().Get(Setting::MasterVolume), 70);
    constexpr int kToUiScaleUp = 12;  // the buttons before it: three - + pairs, two switches, ...
    for (int i = 0; i < kToUiScaleUp; ++i) {
        session->Key(engine::Key::Down);
    }
    EXPECT_EQ(session->navigator.highlighted(), session->FindButton("UiScaleUp"));
    session->Key(engine::Key::Space);
    EXPECT_EQ(settings().Get(Setting::UiScale), 125);
    EXPECT_EQ(Stored(Setting::UiScale), 125);
    session->Key(engine::Key::Up);
    session->Key(engine::Key::Up);
    session->Key(engine::Key::Enter);
    EXPECT_FALSE(settings().IsOn(Setting::Vsync));
    EXPECT_EQ(session->ValueShown(Setting::Vsync), "Off");
}

// The window sizes offered are the common ones and the desktop's, smallest first; a step goes
// to the next and stops at the ends.
TEST_F(SettingsTest, WindowSizesStepThroughTheCommonOnesAndTheDesktop) {
    display.desktop = engine::DisplaySize{1920, 1080};
    EXPECT_EQ(game::GameSettings::WindowSizeChoices().size(), 3u) << "the desktop is one of them";
    display.desktop = engine::DisplaySize{1366, 768};
    const std::vector<engine::DisplaySize> expected{
        {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}};
    EXPECT_EQ(game::GameSettings::WindowSizeChoices(), expected);
    OpenSettings();
    for (std::size_t i = 1; i <= expected.size(); ++i) {
        session->Tap("WindowSizeUp");
        EXPECT_EQ(settings().windowSize(), expected[std::min(i, expected.size() - 1)]);
    }
    session->Tap("WindowSizeDown");
    session->Tap("WindowSizeDown");
    EXPECT_EQ(settings().windowSize(), expected[1]);
    EXPECT_EQ(display.requests.back(), "size 1366x768");
}

// F11 and M work wherever the player is, also while the game stands still, and are stored.
TEST_F(SettingsTest, F11SwitchesFullscreenAndMSwitchesMuteAndBothAreStored) {
    OpenSettings();
    session->Key(engine::Key::F11);
    EXPECT_EQ(session->ValueShown(Setting::Fullscreen), "On") << "the open page follows";
    EXPECT_TRUE(settings().IsOn(Setting::Fullscreen));
    EXPECT_EQ(Stored(Setting::Fullscreen), 1);
    session->Key(engine::Key::M);
    EXPECT_TRUE(settings().IsOn(Setting::Mute));
    EXPECT_EQ(Stored(Setting::Mute), 1);

    session->host.time().timeScale = 0.0f;  // as a pause stops the game
    session->Key(engine::Key::F11);
    session->Key(engine::Key::M);
    EXPECT_FALSE(settings().IsOn(Setting::Fullscreen));
    EXPECT_FALSE(settings().IsOn(Setting::Mute));
    EXPECT_EQ(Stored(Setting::Mute), 0);
    EXPECT_EQ(display.requests, (std::vector<std::string>{"fullscreen", "windowed"}));

    session->Key(engine::Key::M);
    Start();
    EXPECT_TRUE(settings().IsOn(Setting::Mute)) << "kept across a restart";
    EXPECT_FALSE(settings().IsOn(Setting::Fullscreen));

    session->Tap("TitleContinueButton");
    session->Tap("PlayButton");
    session->Key(engine::Key::F11);
    session->Key(engine::Key::M);
    EXPECT_TRUE(settings().IsOn(Setting::Fullscreen)) << "in the match too";
    EXPECT_FALSE(settings().IsOn(Setting::Mute));
    EXPECT_EQ(Stored(Setting::Fullscreen), 1);
}

// The castle view's noise is the hurt shake. In the match, with reduce shake turned on from the
// pause menu's settings, it stays at rest, and a shake under way when it was turned on stops.
TEST_F(SettingsTest, ReduceCameraShakeRemovesTheShake) {
    session->Tap("TitleContinueButton");
    session->Tap("PlayButton");
    const game::GameReferenceManager& registry = *game::GameReferenceManager::Instance;
    const engine::CameraNoise& noise = registry.platformVirtualCameraPlatform->noise();
    game::CameraShaker& shaker = *registry.cameraShaker;
    shaker.shakeTime = 4.0f;  // long enough to outlast the taps on the way back from the menu
    shaker.ShakeCamera();     // what a hurt does
    session->Step(6);
    ASSERT_GT(noise.amplitudeGain, 0.0f) << "a shake shakes by default";

    session->Key(engine::Key::Escape);
    session->Tap("PauseSettingsButton");
    ASSERT_TRUE(session->SettingsPageShown());
    ChangeSetting(Setting::ReduceCameraShake, 1);
    session->Tap("SettingsBackButton");
    session->Tap("ResumeButton");
    ASSERT_FALSE(session->shell().paused());
    EXPECT_EQ(noise.amplitudeGain, 0.0f) << "the shake under way stopped";
    float most = 0.0f;
    shaker.ShakeCamera();
    for (int frame = 0; frame < 40; ++frame) {
        session->Step();
        most = std::max(most, noise.amplitudeGain);
    }
    EXPECT_EQ(most, 0.0f);
}

// What the renderer draws at a UI scale is where the pointer hits: at a larger UI the HUD's
// Play button catches a tap beside the place it covered at 100 %, and no longer one at its old
// edge. The HUD grows as far as its layout still fits the screen (1.2 times at 1280x720), and
// the menus, which fill the screen already, keep their size.
TEST_F(SettingsTest, TheUiScaleChangesWhatThePointerHits) {
    engine::Button* play = session->FindButton("PlayButton");
    engine::Button* back = session->FindButton("SettingsBackButton");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(back, nullptr);
    const engine::Rect normal = Session::ScreenRect(*play);
    const engine::Rect menuButton = Session::ScreenRect(*back);
    ChangeSetting(Setting::UiScale, 150);
    EXPECT_FLOAT_EQ(Session::ScreenRect(*back).width, menuButton.width);
    session->Tap("SettingsBackButton");
    session->Tap("TitleContinueButton");

    const engine::Rect larger = Session::ScreenRect(*play);
    EXPECT_NEAR(larger.width, normal.width * 1.2f, 0.01f);
    const Vector2 beside{larger.x + 4.0f, larger.y + 4.0f};
    ASSERT_FALSE(normal.Contains(beside));
    EXPECT_EQ(session->uiInput.Raycast(beside).button, play);
    int oldCornersLeft = 0;
    for (const Vector2 corner : {normal.min() + Vector2(2.0f), normal.max() - Vector2(2.0f)}) {
        if (!larger.Contains(corner)) {
            ++oldCornersLeft;
            EXPECT_NE(session->uiInput.Raycast(corner).button, play);
        }
    }
    EXPECT_GT(oldCornersLeft, 0) << "the button moved off a corner it covered";
    session->TapAt(beside);
    const game::GameReferenceManager& registry = *game::GameReferenceManager::Instance;
    EXPECT_NE(registry.upgradeView->state(), engine::UIViewState::Visible) << "Play pressed";
    EXPECT_EQ(Stored(Setting::UiScale), 150);
}

}  // namespace
