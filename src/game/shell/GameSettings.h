#pragma once
// The player's settings: kept in the preference store under keys of their own (apart from the
// progress, so a new game keeps them), read through the store's guard, changed here and
// announced by `changed` once a new value is stored.
//
// Applied at once where they are applied: fullscreen, window size and vsync are requests to
// the display (ignored where there is no window); the UI scale is read by every canvas's
// UiScaleFollower (a canvas grows only while its layout still fits the screen); reduce camera shake
// by the camera shaker at each shake; the difficulty remakes the enemy's aim and health growth,
// which the level takes when it is built, so it counts from the next level. The volumes and mute
// are only stored and offered here: the sound reads them.
//
// A missing key reads as its default; a stored value outside the setting's range, or not a
// whole number, reads as the default with one error line (the guard's), and the store keeps
// it until the setting is next changed.
//
// One per scene host, on a persistent object that the game scene makes at its first load, so
// it loads once per run and keeps its values across level reloads.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/Display.h"
#include "engine/prefs/IntRange.h"

namespace engine {
class SceneHost;
}

namespace game {

class GameAssets;

enum class Setting {
    MasterVolume,
    EffectsVolume,
    AmbienceVolume,
    Mute,
    Fullscreen,
    WindowWidth,
    WindowHeight,
    Vsync,
    UiScale,
    ReduceCameraShake,
    Difficulty,
};
inline constexpr int kSettingCount = static_cast<int>(Setting::Difficulty) + 1;

// One setting as the store keeps it. Difficulty's key and rows come from the difficulty table.
struct SettingRow {
    Setting setting;
    std::string_view key;
    int min;
    int max;
    int defaultValue;
    int step;  // one press of - or +
};

class GameSettings : public engine::Component {
public:
    static engine::Ref<GameSettings> Instance;

    static constexpr std::string_view kKeyPrefix = "quellmoor_setting_";

    // The settings kept by this class's own keys, in the order of Setting (without Difficulty).
    static const std::array<SettingRow, kSettingCount - 1>& Rows();
    static const SettingRow& RowOf(Setting setting);
    // The stored value of a setting kept by its own key, as the game reads it.
    static int ReadStored(Setting setting);
    // The persistent settings object of the host, made on the first call.
    static GameSettings& Ensure(engine::SceneHost& host, GameAssets& assets);

    // The window sizes offered, smallest first: three common ones and the desktop's when it is
    // another.
    static std::vector<engine::DisplaySize> WindowSizeChoices();

    engine::Event<Setting> changed;

    int Get(Setting setting) const { return values_[Index(setting)]; }
    bool IsOn(Setting setting) const { return Get(setting) != 0; }
    // Brought into the setting's range; stored, applied and announced when it differs.
    void Set(Setting setting, int value);
    void Toggle(Setting setting) { Set(setting, IsOn(setting) ? 0 : 1); }
    // By `steps` presses: the setting's step, a row of the difficulty table, or one window
    // size of the choices.
    void Step(Setting setting, int steps);
    void SetWindowSize(engine::DisplaySize size);
    engine::DisplaySize windowSize() const;
    int difficultyCount() const;

    // The value as the settings page shows it: "80 %", "On", "1280x720", "Normal".
    std::string ValueText(Setting setting) const;

    float uiScaleFactor() const { return static_cast<float>(Get(Setting::UiScale)) / 100.0f; }

    // Reads every setting from the store again; for the game's first frame and tests.
    void Load();
    void SetAssets(GameAssets& assets) { assets_ = &assets; }

private:
    static std::size_t Index(Setting setting) { return static_cast<std::size_t>(setting); }
    engine::IntRange RangeOf(Setting setting) const;
    int StoredDifficulty() const;
    void Store(Setting setting, int value);
    void Apply(Setting setting);
    void StepWindowSize(int steps);

    GameAssets* assets_ = nullptr;
    std::array<int, kSettingCount> values_{};
};

}  // namespace game
