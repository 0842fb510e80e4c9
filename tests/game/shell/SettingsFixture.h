#pragma once
// The game scene on a preference store in a data folder of the test's own, with pointer and
// keyboard input as the window feeds them and a display that records what it is asked. A
// restart is a new session (store, host, input) on the same folder.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Display.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiNavigator.h"
#include "game/GameAssets.h"
#include "game/GameScene.h"
#include "game/shell/GameSettings.h"
#include "game/shell/SettingsView.h"
#include "game/shell/ShellManager.h"
#include "game/shell/ShellState.h"
#include "support/ButtonNamed.h"
#include "support/DebugLogCapture.h"
#include "support/TempFolder.h"

namespace settings_support {

using engine::Vector2;

// What the game asked of the window, in order.
class RecordingDisplay final : public engine::DisplayRequests {
public:
    RecordingDisplay() { engine::Display::Install(this); }
    ~RecordingDisplay() override { engine::Display::Install(nullptr); }
    RecordingDisplay(const RecordingDisplay&) = delete;
    RecordingDisplay& operator=(const RecordingDisplay&) = delete;

    void SetFullscreen(bool on) override { requests.push_back(on ? "fullscreen" : "windowed"); }
    void SetWindowSize(engine::DisplaySize size) override {
        requests.push_back("size " + std::to_string(size.width) + "x" +
                           std::to_string(size.height));
    }
    void SetVsync(bool on) override { requests.push_back(on ? "vsync on" : "vsync off"); }
    std::optional<engine::DisplaySize> DesktopSize() const override { return desktop; }

    std::vector<std::string> requests;
    std::optional<engine::DisplaySize> desktop;
};

// One run of the game: its store on the folder, its host with input, the scene loaded.
class Session {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kSettleFrames = 20;

    Session(const std::filesystem::path& folder, game::GameAssets& assets)
        : store(folder / "prefs.sqlite3"), installed(store) {
        game::GameScene::Register(host, assets);
        loaded = host.LoadSceneImmediately(std::string(game::GameScene::kName));
        Step(kSettleFrames);  // the title shows
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(kFrame);
            host.RunFrame();
        }
    }
    // A key pressed and let go, and the frames a page takes to open or close.
    void Key(engine::Key key) {
        input.PushKeyDown(key);
        Step();
        input.PushKeyUp(key);
        Step(kSettleFrames);
    }
    void TapAt(Vector2 at) {
        input.PushPointerDown(at.x, at.y);
        Step();
        input.PushPointerUp(at.x, at.y);
        Step(kSettleFrames);
    }
    engine::Button* FindButton(const std::string& name) {
        return testing_support::ButtonNamed(host, name);
    }
    // The rectangle a button is drawn in, in screen pixels.
    static engine::Rect ScreenRect(const engine::Button& button) {
        const auto& rect = *button.GetComponent<engine::RectTransform>();
        const auto& canvas = *rect.GetComponentInParent<engine::Canvas>();
        return canvas.CanvasToScreen(rect.worldRect());
    }
    // A tap at the centre of the named button, as a player makes it.
    void Tap(const std::string& name) {
        engine::Button* button = FindButton(name);
        ASSERT_NE(button, nullptr) << "no active button " << name;
        const engine::Rect screen = ScreenRect(*button);
        TapAt(screen.min() + screen.size() * 0.5f);
    }

    game::GameSettings& settings() const { return *game::GameSettings::Instance; }
    game::ShellManager& shell() const { return *host.FindObjectOfType<game::ShellManager>(); }
    bool SettingsPageShown() const {
        const game::SettingsView* page = shell().settingsView.Get();
        return page != nullptr && page->isShown();
    }
    // The page's text of a setting's value.
    std::string ValueShown(game::Setting setting) const {
        const auto& text = shell().settingsView->valueTexts[static_cast<std::size_t>(setting)];
        return text ? text->text() : "(none)";
    }

    // Installed for the whole life of the host, whose teardown may still read it.
    struct InstalledStore {
        explicit InstalledStore(engine::PreferenceStore& store) { engine::Prefs::Install(&store); }
        ~InstalledStore() { engine::Prefs::Install(nullptr); }
    };

    engine::PreferenceStore store;
    InstalledStore installed;
    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::PhysicsWorld physics{host};
    engine::InputSystem input{host};
    engine::UiInput uiInput{host, input};
    engine::UiNavigator navigator{host, input};  // after the UI input, as the window
    bool loaded = false;
};

class SettingsFixture : public ::testing::Test {
protected:
    static constexpr int kMostTaps = 20;

    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        std::vector<std::string> problems;
        assets = game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
        ASSERT_NE(assets, nullptr) << (problems.empty() ? "" : problems.front());
        assets->physicsSettings->Apply();
        Start();
    }
    void TearDown() override { session.reset(); }

    // A new run on the same data folder; the old one ends first, as a quit does.
    void Start() {
        session.reset();
        assets->shellState = game::ShellState{};  // a run's start: the title first
        session = std::make_unique<Session>(folder.path(), *assets);
        ASSERT_TRUE(session->loaded);
    }
    game::GameSettings& settings() const { return session->settings(); }
    // The settings page, opened from the title as a player opens it.
    void OpenSettings() {
        if (!session->SettingsPageShown()) {
            session->Tap("TitleSettingsButton");
        }
        ASSERT_TRUE(session->SettingsPageShown());
    }
    // Changes a setting as the player does: taps on its row's - and + until it shows `value`,
    // or on its switch.
    void ChangeSetting(game::Setting setting, int value) {
        OpenSettings();
        const std::string row = RowName(setting);
        for (int taps = 0; taps < kMostTaps && settings().Get(setting) != value; ++taps) {
            if (IsSwitch(setting)) {
                session->Tap(row + "Toggle");
            } else {
                session->Tap(row + (value > settings().Get(setting) ? "Up" : "Down"));
            }
        }
        ASSERT_EQ(settings().Get(setting), value) << row;
    }
    static bool IsSwitch(game::Setting setting) {
        return setting != game::Setting::Difficulty && setting != game::Setting::WindowWidth &&
               setting != game::Setting::WindowHeight &&
               game::GameSettings::RowOf(setting).max == 1;
    }
    // The names of the page's rows, by setting.
    static std::string RowName(game::Setting setting) {
        static const char* const kRows[game::kSettingCount] = {
            "MasterVolume", "EffectsVolume",     "AmbienceVolume", "Mute",
            "Fullscreen",   "WindowSize",        "WindowSize",     "Vsync",
            "UiScale",      "ReduceCameraShake", "Difficulty"};
        return kRows[static_cast<std::size_t>(setting)];
    }
    int Stored(game::Setting setting) const {
        return session->store.GetInt(game::GameSettings::RowOf(setting).key);
    }

    testing_support::DebugLogCapture log;  // before the store: it logs as it opens
    RecordingDisplay display;
    testing_support::TempFolder folder;
    std::unique_ptr<game::GameAssets> assets;
    std::unique_ptr<Session> session;
};

}  // namespace settings_support
