#pragma once
// One running game: a scene host on the given clock with its physics world, pointer input, UI
// input, the menu keys and one preference transaction per frame, the game scene registered
// with the loaded assets and loaded.
//
// The window passes the real clock; the screenshot command and tests pass a manual clock and
// step frames of a fixed length. The session keeps its own render environment, so every
// session starts from the default sky and light.

#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceFrameCommit.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiNavigator.h"

namespace game {
class GameAssets;
}

namespace app {

class GameSession {
public:
    // The assets must outlive the session. Screen size is read by the scene's layout, so set
    // it before making a session.
    GameSession(engine::Clock& clock, game::GameAssets& assets);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False (and a log line) when the game scene does not load.
    bool loaded() const { return loaded_; }
    engine::SceneHost& host() { return host_; }
    engine::InputSystem& input() { return input_; }
    // Closed (silent) until a device or a recording pulls the mix.
    engine::AudioSystem& audio() { return audio_; }
    // Nothing will draw this session and no keyboard drives it (the bot's runs): what only
    // feeds the picture or the menu keys is left out. The game plays the same.
    void SetUnattended();
    void RunFrame() { host_.RunFrame(); }

private:
    engine::RenderEnvironment environment_;
    engine::SceneHost host_;
    // The preference writes of a frame are one transaction, committed at its end. The first of
    // the host's systems, so the batch is open before the UI input delivers the frame's taps
    // (Continue and the upgrades write several keys each).
    engine::PreferenceFrameCommit prefsCommit_;
    // Made before any scene object and destroyed before the host, as the world asks.
    engine::PhysicsWorld physics_;
    engine::AudioSystem audio_;  // before the scene's objects, which start sounds
    engine::InputSystem input_;
    engine::UiInput uiInput_;
    engine::UiNavigator navigator_;  // after the UI input: a frame's taps come before its keys
    bool loaded_ = false;
};

// Steps a session on a manual clock in frames of a fixed length.
class SteppedSession {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit SteppedSession(game::GameAssets& assets) : session_(clock_, assets) {}

    GameSession& session() { return session_; }
    void Step(int frames = 1);

private:
    engine::ManualClock clock_;  // declared first: the session's host reads it
    GameSession session_;
};

}  // namespace app
