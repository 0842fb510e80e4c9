#pragma once
// The level clock: whole seconds of real time from Play to the result. Slow motion and the
// paused chest pop-up do not stretch it.

#include "engine/core/Component.h"

namespace game {

class LevelTimeCalculator : public engine::Component {
public:
    int timeCount = 0;
    bool isTimerStop = false;

    void GameStartResponse();
    void GameOverResponse();

private:
    engine::Coroutine TickCo();

    engine::CoroutineId _tick = 0;
};

}  // namespace game
