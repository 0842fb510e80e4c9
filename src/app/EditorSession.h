#pragma once
// The level editor running: a scene host on the given clock with pointer and UI input and the
// editor scene loaded from its setup. As GameSession, the window passes the real clock and the
// screenshot command and tests a manual one.

#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/ui/UiInput.h"

namespace game {
struct EditorSetup;
}

namespace app {

class EditorSession {
public:
    // The setup must outlive the session; set the screen size first.
    EditorSession(engine::Clock& clock, game::EditorSetup& setup);
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    bool loaded() const { return loaded_; }
    engine::SceneHost& host() { return host_; }
    engine::InputSystem& input() { return input_; }
    void RunFrame() { host_.RunFrame(); }

private:
    engine::RenderEnvironment environment_;
    engine::SceneHost host_;
    engine::InputSystem input_;
    engine::UiInput uiInput_;
    bool loaded_ = false;
};

// Steps an editor session on a manual clock in frames of 1/60 s.
class SteppedEditorSession {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit SteppedEditorSession(game::EditorSetup& setup) : session_(clock_, setup) {}

    EditorSession& session() { return session_; }
    void Step(int frames = 1);

private:
    engine::ManualClock clock_;
    EditorSession session_;
};

}  // namespace app
