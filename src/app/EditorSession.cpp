/*
 * Builds the editor's host and input, then loads its scene at once.
 */
#include "app/EditorSession.h"

#include <string>

#include "game/editor/EditorScene.h"

namespace app {

EditorSession::EditorSession(engine::Clock& clock, game::EditorSetup& setup)
    : host_(clock), input_(host_), uiInput_(host_, input_) {
    // Must precede the load, which asks for the scene by name.
    game::EditorScene::Register(host_, setup);
    loaded_ = host_.LoadSceneImmediately(std::string(game::EditorScene::kName));
}

void SteppedEditorSession::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_.Advance(kFrameSeconds);
        session_.RunFrame();
    }
}

}  // namespace app
