/*
 * Builds a session by registering the game scene under its name and then loading it by that name,
 * and steps a manually clocked session frame by frame.
 */
#include "app/GameSession.h"

#include <string>

#include "game/GameScene.h"

namespace app {

GameSession::GameSession(engine::Clock& clock, game::GameAssets& assets)
    : host_(clock),
      prefsCommit_(host_),
      physics_(host_),
      audio_(host_),
      input_(host_),
      uiInput_(host_, input_),
      navigator_(host_, input_) {
    game::GameScene::Register(host_, assets);
    loaded_ = host_.LoadSceneImmediately(std::string(game::GameScene::kName));
}

void GameSession::SetUnattended() {
    host_.SetDrawn(false);
    navigator_.SetEnabled(false);
}

void SteppedSession::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the frame runs, so Step(30) advances the game by half a second.
        clock_.Advance(kFrameSeconds);
        session_.RunFrame();
    }
}

}  // namespace app
