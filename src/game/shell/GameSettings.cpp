/*
 * Holds the settings in an array indexed by Setting and keeps it in step with the preference
 * store. Set is the usual path for a change: fit to the range, compare, Store, Apply, then
 * announce through `changed`. Window width and height can also change as a pair through
 * SetWindowSize. Difficulty has no row in the table, so each method that needs a row handles it
 * apart and goes to the difficulty asset instead. Without assets, difficulty falls back to index 0
 * of a single choice.
 */
#include "game/shell/GameSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/SceneHost.h"
#include "engine/prefs/Prefs.h"
#include "game/GameAssets.h"
#include "game/shell/SettingsHotkeys.h"

namespace game {
namespace {

constexpr int kLargestWindowSide = 16384;

// Difficulty is last and kept by the difficulty table, so its row is not here.
constexpr std::array<SettingRow, kSettingCount - 1> kRows{{
    {Setting::MasterVolume, "quellmoor_setting_masterVolume", 0, 100, 80, 10},
    {Setting::EffectsVolume, "quellmoor_setting_effectsVolume", 0, 100, 100, 10},
    {Setting::AmbienceVolume, "quellmoor_setting_ambienceVolume", 0, 100, 60, 10},
    {Setting::Mute, "quellmoor_setting_mute", 0, 1, 0, 1},
    {Setting::Fullscreen, "quellmoor_setting_fullscreen", 0, 1, 0, 1},
    {Setting::WindowWidth, "quellmoor_setting_windowWidth", 1, kLargestWindowSide, 1280, 0},
    {Setting::WindowHeight, "quellmoor_setting_windowHeight", 1, kLargestWindowSide, 720, 0},
    {Setting::Vsync, "quellmoor_setting_vsync", 0, 1, 1, 1},
    {Setting::UiScale, "quellmoor_setting_uiScale", 75, 200, 100, 25},
    {Setting::ReduceCameraShake, "quellmoor_setting_reduceCameraShake", 0, 1, 0, 1},
}};

constexpr engine::DisplaySize kCommonWindowSizes[] = {{1280, 720}, {1600, 900}, {1920, 1080}};

long long Area(engine::DisplaySize size) {
    // Widened before multiplying, since a desktop size does not pass through the table's limits.
    return static_cast<long long>(size.width) * size.height;
}

// RowOf uses the enum value as an index into kRows, so a row out of place would give one setting
// another's key and range.
bool SpecsFollowTheEnum() {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (static_cast<std::size_t>(kRows[i].setting) != i) {
            return false;
        }
    }
    return true;
}

}  // namespace

engine::Ref<GameSettings> GameSettings::Instance;

const std::array<SettingRow, kSettingCount - 1>& GameSettings::Rows() {
    return kRows;
}

const SettingRow& GameSettings::RowOf(Setting setting) {
    // The order is checked once, on the first call, and the result kept.
    static const bool ordered = SpecsFollowTheEnum();
    if (!ordered || setting == Setting::Difficulty) {
        std::abort();  // a programming error: the table and the enum disagree
    }
    return kRows[Index(setting)];
}

int GameSettings::ReadStored(Setting setting) {
    const SettingRow& row = RowOf(setting);
    // A missing key is normal on a first run, so it takes the default here without reaching the
    // range guard.
    if (!engine::Prefs::HasKey(row.key)) {
        return row.defaultValue;
    }
    return engine::Prefs::GetInt(row.key,
                                 engine::IntRange(row.min, row.max).Otherwise(row.defaultValue));
}

GameSettings& GameSettings::Ensure(engine::SceneHost& host, GameAssets& assets) {
    // An Instance that belongs to another host is not reused; a new object is made for this host
    // and takes its place.
    if (Instance && Instance->gameObject().host() == &host) {
        return *Instance;
    }
    engine::GameObject& object = host.CreateObject("GameSettings");
    host.DontDestroyOnLoad(object);
    GameSettings& settings = object.AddComponent<GameSettings>();
    // The assets must be set before Load, or StoredDifficulty would read 0 whatever was stored.
    settings.SetAssets(assets);
    settings.Load();
    Instance = settings;
    object.AddComponent<SettingsHotkeys>();
    return settings;
}

std::vector<engine::DisplaySize> GameSettings::WindowSizeChoices() {
    std::vector<engine::DisplaySize> choices(std::begin(kCommonWindowSizes),
                                             std::end(kCommonWindowSizes));
    const std::optional<engine::DisplaySize> desktop = engine::Display::desktopSize();
    // The desktop size is added only when it is known, positive and not already one of the common
    // sizes, so that no choice appears twice.
    if (desktop && desktop->width > 0 && desktop->height > 0 &&
        std::find(choices.begin(), choices.end(), *desktop) == choices.end()) {
        choices.push_back(*desktop);
    }
    std::stable_sort(
        choices.begin(), choices.end(),
        [](engine::DisplaySize a, engine::DisplaySize b) { return Area(a) < Area(b); });
    return choices;
}

void GameSettings::Load() {
    for (const SettingRow& row : kRows) {
        values_[Index(row.setting)] = ReadStored(row.setting);
    }
    values_[Index(Setting::Difficulty)] = StoredDifficulty();
}

int GameSettings::StoredDifficulty() const {
    return assets_ != nullptr ? assets_->difficultySo.StoredIndex() : 0;
}

int GameSettings::difficultyCount() const {
    return assets_ != nullptr ? static_cast<int>(assets_->difficultySo.difficulties.size()) : 1;
}

engine::IntRange GameSettings::RangeOf(Setting setting) const {
    if (setting == Setting::Difficulty) {
        // The difficulty range depends on how many rows the asset has, so it is worked out on each
        // call.
        return engine::IntRange::Index(static_cast<std::size_t>(difficultyCount()));
    }
    const SettingRow& row = RowOf(setting);
    return {row.min, row.max};
}

void GameSettings::Set(Setting setting, int value) {
    const int fitted = RangeOf(setting).Fit(value);
    // Compared after fitting, so pressing + at the top of a range stores and announces nothing.
    if (fitted == Get(setting)) {
        return;
    }
    // Store comes first because Apply reads the new value back through Get, and listeners of
    // `changed` may do the same.
    Store(setting, fitted);
    Apply(setting);
    changed.Invoke(setting);
}

void GameSettings::Step(Setting setting, int steps) {
    // The window rows have a step of 0, because width and height move together through the list of
    // choices.
    if (setting == Setting::WindowWidth || setting == Setting::WindowHeight) {
        StepWindowSize(steps);
        return;
    }
    // Difficulty must not reach RowOf, which aborts for it. For the others the table's step
    // counts: UiScale at 100 with steps -1 asks for 75.
    const int step = setting == Setting::Difficulty ? 1 : RowOf(setting).step;
    Set(setting, Get(setting) + steps * step);
}

engine::DisplaySize GameSettings::windowSize() const {
    return {Get(Setting::WindowWidth), Get(Setting::WindowHeight)};
}

void GameSettings::SetWindowSize(engine::DisplaySize size) {
    const int width = RangeOf(Setting::WindowWidth).Fit(size.width);
    const int height = RangeOf(Setting::WindowHeight).Fit(size.height);
    if (width == Get(Setting::WindowWidth) && height == Get(Setting::WindowHeight)) {
        return;
    }
    // Both sides are stored before the one Apply, which requests the whole windowSize(). Calling
    // Set for each side would first request a mix of the new width and the old height.
    Store(Setting::WindowWidth, width);
    Store(Setting::WindowHeight, height);
    Apply(Setting::WindowWidth);
    changed.Invoke(Setting::WindowWidth);
    changed.Invoke(Setting::WindowHeight);
}

// From the current size to the choice `steps` away; a size that is not a choice (set on the
// command line) moves to the nearest choice larger or smaller than it.
void GameSettings::StepWindowSize(int steps) {
    const std::vector<engine::DisplaySize> choices = WindowSizeChoices();
    const engine::DisplaySize now = windowSize();
    const auto found = std::find(choices.begin(), choices.end(), now);
    int target = 0;
    if (found != choices.end()) {
        target = static_cast<int>(found - choices.begin()) + steps;
    } else {
        // `smaller` is also the index of the first choice that is not smaller. For 1500x800 with
        // the three common sizes it is 1: one step up gives 1 + 1 - 1 = 1, which is 1600x900, and
        // one step down gives 0, which is 1280x720.
        const auto smaller = static_cast<int>(
            std::count_if(choices.begin(), choices.end(),
                          [&](engine::DisplaySize s) { return Area(s) < Area(now); }));
        target = steps > 0 ? smaller + steps - 1 : smaller + steps;
    }
    // Steps past either end stay on the first or last choice instead of wrapping round.
    target = std::clamp(target, 0, static_cast<int>(choices.size()) - 1);
    SetWindowSize(choices[static_cast<std::size_t>(target)]);
}

std::string GameSettings::ValueText(Setting setting) const {
    switch (setting) {
        case Setting::MasterVolume:
        case Setting::EffectsVolume:
        case Setting::AmbienceVolume:
        case Setting::UiScale:
            return std::to_string(Get(setting)) + " %";
        case Setting::WindowWidth:
        // Either side shows the full size, so one row on a page can stand for both.
        case Setting::WindowHeight:
            return std::to_string(Get(Setting::WindowWidth)) + "x" +
                   std::to_string(Get(Setting::WindowHeight));
        case Setting::Difficulty: {
            if (assets_ == nullptr) {
                return "Normal";
            }
            // A copy, so the capital letter below does not change the asset. `at` throws if the
            // held index is past the table.
            std::string name =
                assets_->difficultySo.difficulties.at(static_cast<std::size_t>(Get(setting))).name;
            if (!name.empty()) {
                // std::toupper is undefined for negative values other than EOF, hence the cast to
                // unsigned char first.
                name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
            }
            return name;
        }
        default:
            // Reached by the on/off settings: Mute, Fullscreen, Vsync and ReduceCameraShake.
            return IsOn(setting) ? "On" : "Off";
    }
}

void GameSettings::Store(Setting setting, int value) {
    values_[Index(setting)] = value;
    // The difficulty asset stores its own index; without assets the value lives only in this
    // object.
    if (setting == Setting::Difficulty) {
        if (assets_ != nullptr) {
            assets_->difficultySo.StoreIndex(value);
        }
        return;
    }
    engine::Prefs::SetInt(RowOf(setting).key, value);
}

void GameSettings::Apply(Setting setting) {
    switch (setting) {
        case Setting::Fullscreen:
            engine::Display::RequestFullscreen(IsOn(Setting::Fullscreen));
            break;
        case Setting::WindowWidth:
        case Setting::WindowHeight:
            // Both sides share this branch, since the display takes a whole size and not a single
            // side.
            engine::Display::RequestWindowSize(windowSize());
            break;
        case Setting::Vsync:
            engine::Display::RequestVsync(IsOn(Setting::Vsync));
            break;
        case Setting::Difficulty:
            if (assets_ != nullptr) {
                // Passes on the index that Store has just put into values_.
                assets_->ApplyDifficulty(Get(Setting::Difficulty));
            }
            break;
        default:
            break;  // read where they are used
    }
}

}  // namespace game
