/*
 * Plays one layout in the editor's window and returns whether that window is still open. Run swaps
 * in the layout and a temporary shell state, and Play makes a session on the shared clock and
 * loops over events, window size, frame and swap. Escape, a quit request or a result that has
 * stayed up long enough ends the loop with true; a closed window ends it with false. Run puts the
 * shell state back in both cases.
 */
#include "app/EditorTestPlay.h"

#include <memory>
#include <string>

#include "app/DrawHook.h"
#include "app/GameSession.h"
#include "app/SdlAudioOutput.h"
#include "app/SdlEventRouter.h"
#include "app/SingleLayoutPlay.h"
#include "app/WindowLoop.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/ui/UIView.h"
#include "game/GameAssets.h"
#include "game/match/GameReferenceManager.h"
#include "render/FrameRenderer.h"
#include "render/GlWindow.h"

namespace app {
namespace {

constexpr const char* kNotice = "Test-play: Esc returns to the editor";

bool Shown(const engine::Ref<engine::UIView>& view) {
    return view && view->state() != engine::UIViewState::NotVisible;
}

bool ResultShown() {
    const game::GameReferenceManager* registry = game::GameReferenceManager::Instance.Get();
    return registry != nullptr && (Shown(registry->winView) || Shown(registry->lostView));
}

}  // namespace

bool EditorTestPlay::Run(const game::LevelLayout& layout) {
    std::string error;
    // Outlives the session, which is local to Play and so is gone before this object is destroyed.
    SingleLayoutPlay play(assets_);
    if (!play.Begin(layout, &error)) {
        engine::Log::Error("test-play: " + error);
        // The window is still open, so a layout that cannot begin is only logged and the editor
        // goes on.
        return true;
    }
    // Straight to the level's upgrade panel: no title, no first run's help.
    const game::ShellState shell = assets_.shellState;
    assets_.shellState = game::ShellState{false, false, true};
    const bool open = Play();
    // Put back only after Play has returned, when its session no longer exists.
    assets_.shellState = shell;
    return open;
}

bool EditorTestPlay::Play() {
    GameSession session(clock_, assets_);
    if (!session.loaded()) {
        return true;
    }
    SdlAudioOutput sound(session.audio());
    DrawHook draw(session.host(), [&] {
        renderer_.Draw(session.host(), engine::Screen::width(), engine::Screen::height(),
                       session.host().time().unscaledDeltaTime, kNotice);
    });
    SdlEventRouter router(session.input());
    // Negative means no result has been seen yet. The first frame that shows one stores its time:
    // seen at 10.0 s, the loop ends on the first frame later than 13.0 s.
    double resultSince = -1.0;
    while (!session.host().quitRequested()) {
        if (!PumpWindowEvents(router)) {
            return false;
        }
        FollowWindowSize(window_, router);
        session.RunFrame();
        window_.Swap();
        if (session.input().keyDownThisFrame(engine::Key::Escape)) {
            break;
        }
        const double now = session.host().time().unscaledTime;
        if (ResultShown()) {
            resultSince = resultSince < 0.0 ? now : resultSince;
            if (now - resultSince > kResultSeconds) {
                break;
            }
        }
    }
    return true;
}

}  // namespace app
